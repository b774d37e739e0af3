// A preset slot row's value.
#include "CAmplifierPresetData.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

namespace PresetDataParts {
constexpr int kFirstAlarmSlot = 10;
constexpr int kFirstBackupSlot = 13;
constexpr int kLastBackupSlot = 15;
} // namespace PresetDataParts

bool CAmplifierPresetData::addAmplifier(const QString &amplifierId)
{
    if (m_amplifiers.contains(amplifierId))
        return false;
    m_amplifiers.insert(amplifierId);
    return true;
}

bool CAmplifierPresetData::isDifferentValue(int index) const
{
    return index >= 0 && index < m_different.count() && m_different.at(index);
}

void CAmplifierPresetData::setDifferentValue(int index, bool different)
{
    if (index < 0 || index >= m_different.count() || m_different.at(index) == different)
        return;
    m_different[index] = different;
    m_differentCount += different ? 1 : -1;
}

void CAmplifierPresetData::clearDifferentValue()
{
    if (m_differentCount == 0)
        return;
    m_different.fill(false);
    m_differentCount = 0;
}

void CAmplifierPresetData::insertColumns(int position, int count)
{
    position = qBound(0, position, m_different.count());
    m_different.insert(position, qMax(0, count), false);
}

void CAmplifierPresetData::removeColumns(int position, int count)
{
    if (position < 0 || position >= m_different.count() || count <= 0)
        return;
    count = qMin(count, m_different.count() - position);
    for (int i = position; i < position + count; ++i)
        m_differentCount -= m_different.at(i) ? 1 : 0;
    m_different.remove(position, count);
}

QString CAmplifierPresetData::slotName(int record)
{
    using namespace PresetDataParts;
    const QString number = QStringLiteral("%1").arg(record, 2, 10, QLatin1Char('0'));
    if (record >= kFirstAlarmSlot && record < kFirstBackupSlot)
        return number + QStringLiteral(" (Alarm)");
    if (record >= kFirstBackupSlot && record <= kLastBackupSlot)
        return number + QStringLiteral(" (Backup)");
    return number + QStringLiteral(" (User)");
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
