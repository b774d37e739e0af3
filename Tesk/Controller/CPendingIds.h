#pragma once

// CPendingIds: the ids waiting for a coalesced refresh, in the order they were queued, each
// at most once, with a membership test that does not walk the queue.

#include <QList>
#include <QSet>

namespace P7742::Controller {

class CPendingIds
{
public:
    bool contains(quint64 id) const { return m_queued.contains(id); }
    bool isEmpty() const { return m_order.isEmpty(); }
    // The id queued first; the queue must not be empty.
    quint64 first() const { return m_order.first(); }
    // Queues id last, unless it is queued already; whether it was queued now.
    bool append(quint64 id)
    {
        if (m_queued.contains(id))
            return false;
        m_queued.insert(id);
        m_order.append(id);
        return true;
    }
    // Takes id off the queue when it is queued (the first one without a walk of the queue).
    void remove(quint64 id)
    {
        if (!m_queued.remove(id))
            return;
        if (m_order.first() == id)
            m_order.removeFirst();
        else
            m_order.removeOne(id);
    }

private:
    QList<quint64> m_order;
    QSet<quint64> m_queued;
};

} // namespace P7742::Controller
