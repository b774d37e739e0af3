// The count of devices per remote id, moved entry by entry.
#include "CRemIdTally.h"

#include <QMutexLocker>

namespace quorvel::CoreLib::Tools {

CRemIdTally::Entry::~Entry()
{
    set(nullptr, NoRemId);
}

void CRemIdTally::Entry::set(CRemIdTally *tally, int remId)
{
    if (tally == nullptr)
        remId = NoRemId;
    if (tally == m_tally) {
        if (m_tally != nullptr)
            m_tally->move(m_remId, remId);
    } else {
        if (m_tally != nullptr)
            m_tally->move(m_remId, NoRemId);
        if (tally != nullptr)
            tally->move(NoRemId, remId);
    }
    m_tally = tally;
    m_remId = remId;
}

int CRemIdTally::sharedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_shared;
}

QHash<quint16, int> CRemIdTally::counts() const
{
    QMutexLocker lock(&m_mutex);
    return m_counts;
}

void CRemIdTally::move(int from, int to)
{
    if (from == to)
        return;
    QMutexLocker lock(&m_mutex);
    if (from != NoRemId)
        add(quint16(from), -1);
    if (to != NoRemId)
        add(quint16(to), 1);
}

void CRemIdTally::add(quint16 remId, int delta)
{
    const auto it = m_counts.find(remId);
    if (it == m_counts.end()) {
        // An entry leaves only a remote id it was entered under.
        if (delta > 0)
            m_counts.insert(remId, delta);
        return;
    }
    const int before = it.value();
    const int after = before + delta;
    if (after <= 0)
        m_counts.erase(it);
    else
        it.value() = after;
    m_shared += int(after >= 2) - int(before >= 2);
}

} // namespace quorvel::CoreLib::Tools
