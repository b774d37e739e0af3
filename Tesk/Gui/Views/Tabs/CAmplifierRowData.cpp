// The row value of the amplifier-columns tables: contributors and difference flags.
#include "Gui/Views/Tabs/CAmplifierRowData.h"

namespace P7742::GUI::Views::Tabs {

bool CAmplifierRowData::addAmplifier(const QString &amplifierId)
{
    if (m_amplifiers.contains(amplifierId))
        return false;
    m_amplifiers.insert(amplifierId);
    return true;
}

bool CAmplifierRowData::isDifferentValue(int index) const
{
    return index >= 0 && index < m_different.count() && m_different.at(index);
}

void CAmplifierRowData::setDifferentValue(int index, bool different)
{
    if (index < 0 || index >= m_different.count() || m_different.at(index) == different)
        return;
    m_different[index] = different;
    m_differentCount += different ? 1 : -1;
}

void CAmplifierRowData::clearDifferentValue()
{
    if (m_differentCount == 0)
        return;
    m_different.fill(false);
    m_differentCount = 0;
}

void CAmplifierRowData::insertColumns(int position, int count)
{
    position = qBound(0, position, m_different.count());
    m_different.insert(position, qMax(0, count), false);
}

void CAmplifierRowData::removeColumns(int position, int count)
{
    if (position < 0 || position >= m_different.count() || count <= 0)
        return;
    count = qMin(count, m_different.count() - position);
    for (int i = position; i < position + count; ++i)
        m_differentCount -= m_different.at(i) ? 1 : 0;
    m_different.remove(position, count);
}

} // namespace P7742::GUI::Views::Tabs
