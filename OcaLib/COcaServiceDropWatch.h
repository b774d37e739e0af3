#pragma once

#include "OcaLibTypes.h"
#include "tolvar_global.h"

#include <QHash>
#include <QSet>

#include <deque>

namespace quorvel::RemLib::OcaLib {

// Tells from what the layer sees that the DNS-SD daemon drops services it cannot hold: the
// daemon says nothing about its record cache, and a service that no longer fits reaches the
// browse as an ordinary removal, while the amplifier behind it still answers on its session
// (one that leaves stops answering). The watch counts the services lost while their session
// answered; when enough of them fall within the window while the number of services found has
// not grown past its high since the first of them, it asks to be checked after a grace period
// and raises once if they are still gone then (a short outage of the network, after which
// the daemon finds them all again, raises nothing). It lowers, and may raise again, only when
// that number grows past its high (the daemon holds more than before), when every dropped
// service is found again, or at reset. Times are milliseconds of one monotonic clock, given by the caller. Not
// thread-safe: the layer calls it holding its mutex.
class TOLVAR_EXPORT COcaServiceDropWatch
{
public:
    struct Limits
    {
        // The span in which the losses must fall.
        qint64 windowMs = 60000;
        // The losses within the span that raise the watch.
        int losses = 5;
        // How recently a session must have been heard to count as answering.
        qint64 answeredWithinMs = 10000;
    };

    enum class Change {
        None,
        // Enough losses: call check() after the grace period.
        Pending,
        // The watch raised: log it and show it.
        Raised,
        // Raised already, the number of services dropped changed.
        Counted,
        // The number of services found grew past its high, or every dropped service came
        // back: the note goes.
        Lowered,
    };

    COcaServiceDropWatch();
    explicit COcaServiceDropWatch(Limits limits);

    // Something came on the session: its start, a keep-alive, a reply or a notification.
    void sessionHeard(OcaLibSessionId session, qint64 nowMs);
    // The session ended; a loss of its service no longer counts as answering.
    void sessionEnded(OcaLibSessionId session);

    // A service was found (or found again); count: the number of services found now.
    Change serviceFound(quint32 addressKey, int count);
    // A service was reported gone; session: that of the device listed under it (0 for none),
    // count: the number of services found now. The session counts as ended afterwards.
    Change serviceLost(quint32 addressKey, OcaLibSessionId session, int count, qint64 nowMs);
    // After the grace period that Pending asked for: Raised when enough of the losses are
    // still gone, else None (also when nothing is pending any more).
    Change check();
    // Forgets everything (the stack stopped or the interface closed).
    void reset();

    bool isRaised() const { return m_raised; }
    // The services lost while their session answered and not found again, since the number of
    // services found last grew past its high.
    int dropped() const { return m_dropped.size(); }
    int high() const { return m_high; }

private:
    bool answering(OcaLibSessionId session, qint64 nowMs) const;
    // Drops the losses that fell out of the window at nowMs.
    void expire(qint64 nowMs);

    struct Loss
    {
        quint32 addressKey;
        qint64 atMs;
    };

    Limits m_limits;
    QHash<OcaLibSessionId, qint64> m_heard;
    std::deque<Loss> m_window;
    QSet<quint32> m_dropped;
    int m_high = 0;
    bool m_raised = false;
    bool m_pending = false;
};

} // namespace quorvel::RemLib::OcaLib
