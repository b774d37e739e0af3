#pragma once

#include "CClock.h"

#include <QObject>

#include <atomic>
#include <map>
#include <set>

namespace quorvel::Testing {

// A virtual millisecond clock for the CAN stack's tests. While installed, every mark and
// every timer the CAN module makes runs on it: time moves only by advance(), which fires
// the due timers in time order (in the calling thread). Install it before the objects
// under test are made; it uninstalls itself when destroyed.
class VirtualClock final : public Carnit::CClock
{
public:
    explicit VirtualClock(qint64 startMs = 1000000);
    ~VirtualClock() override;

    qint64 nowMs() const override { return m_now.load(); }
    Carnit::ATimer *createTimer(QObject *parent) override;
    // Time moves only by advance(): a sleeper looks again every real millisecond.
    qint64 realMsUntil(qint64 dueMs) const override { return dueMs <= m_now.load() ? 0 : 1; }

    // Moves time forward by ms, firing every timer that comes due on the way.
    void advance(qint64 ms);
    // Also the transcripts and delayed delivery of the virtual CAN bus.
    void driveVirtualCanBus();

private:
    class Timer;
    friend class Timer;

    void arm(Timer *timer, qint64 dueMs);
    void disarm(Timer *timer);

    std::atomic<qint64> m_now;
    std::multimap<qint64, Timer *> m_due;
    std::set<Timer *> m_timers;
};

} // namespace quorvel::Testing
