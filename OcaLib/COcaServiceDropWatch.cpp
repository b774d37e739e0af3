// The watch for services the DNS-SD daemon drops while their amplifiers still answer.
#include "COcaServiceDropWatch.h"

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

COcaServiceDropWatch::COcaServiceDropWatch()
    : COcaServiceDropWatch(Limits())
{ }

COcaServiceDropWatch::COcaServiceDropWatch(Limits limits)
    : m_limits(limits)
{ }

void COcaServiceDropWatch::sessionHeard(OcaLibSessionId session, qint64 nowMs)
{
    if (session != 0) {
        m_heard.insert(session, nowMs);
    }
}

void COcaServiceDropWatch::sessionEnded(OcaLibSessionId session)
{
    m_heard.remove(session);
}

bool COcaServiceDropWatch::answering(OcaLibSessionId session, qint64 nowMs) const
{
    const auto heard = m_heard.constFind(session);
    return session != 0 && heard != m_heard.constEnd() && nowMs - *heard <= m_limits.answeredWithinMs;
}

void COcaServiceDropWatch::expire(qint64 nowMs)
{
    while (!m_window.empty() && nowMs - m_window.front().atMs > m_limits.windowMs) {
        m_window.pop_front();
    }
}

COcaServiceDropWatch::Change COcaServiceDropWatch::serviceFound(quint32 addressKey, int count)
{
    if (count > m_high) {
        // The daemon holds more than it ever did: what was lost before does not tell a full
        // cache.
        m_high = count;
        m_window.clear();
        m_dropped.clear();
        m_pending = false;
        if (m_raised) {
            m_raised = false;
            return Change::Lowered;
        }
        return Change::None;
    }
    // A service that comes back was not dropped for good (a re-registration, a short outage).
    m_window.erase(std::remove_if(m_window.begin(), m_window.end(),
                                  [addressKey](const Loss &loss) {
                                      return loss.addressKey == addressKey;
                                  }),
                   m_window.end());
    if (m_pending && int(m_window.size()) < m_limits.losses) {
        m_pending = false;
    }
    if (!m_dropped.remove(addressKey) || !m_raised) {
        return Change::None;
    }
    if (m_dropped.isEmpty()) {
        // Every dropped service is back: the daemon holds them again.
        m_window.clear();
        m_raised = false;
        return Change::Lowered;
    }
    return Change::Counted;
}

COcaServiceDropWatch::Change COcaServiceDropWatch::serviceLost(quint32 addressKey,
                                                               OcaLibSessionId session, int count,
                                                               qint64 nowMs)
{
    const bool answered = answering(session, nowMs);
    sessionEnded(session);
    m_high = std::max(m_high, count);
    if (!answered) {
        return Change::None;
    }
    expire(nowMs);
    m_window.push_back({ addressKey, nowMs });
    const bool added = !m_dropped.contains(addressKey);
    m_dropped.insert(addressKey);
    if (!m_raised && int(m_window.size()) >= m_limits.losses) {
        if (m_pending) {
            return Change::None;
        }
        m_pending = true;
        return Change::Pending;
    }
    return m_raised && added ? Change::Counted : Change::None;
}

COcaServiceDropWatch::Change COcaServiceDropWatch::check()
{
    if (!m_pending) {
        return Change::None;
    }
    m_pending = false;
    // Enough of them still gone: not an outage that passed.
    if (int(m_window.size()) < m_limits.losses) {
        return Change::None;
    }
    m_raised = true;
    return Change::Raised;
}

void COcaServiceDropWatch::reset()
{
    m_heard.clear();
    m_window.clear();
    m_dropped.clear();
    m_high = 0;
    m_raised = false;
    m_pending = false;
}

} // namespace quorvel::RemLib::OcaLib
