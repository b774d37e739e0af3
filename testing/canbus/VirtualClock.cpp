// Virtual time for the CAN stack's tests.
#include "VirtualClock.h"

#include "ATimer.h"
#include "VirtualCanBus.h"

namespace quorvel::Testing {

class VirtualClock::Timer final : public Carnit::ATimer
{
public:
    Timer(VirtualClock *clock, QObject *parent)
        : ATimer(parent)
        , m_clock(clock)
    {
        m_clock->m_timers.insert(this);
    }
    ~Timer() override
    {
        if (m_clock) {
            m_clock->disarm(this);
            m_clock->m_timers.erase(this);
        }
    }

    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        if (m_clock)
            m_clock->arm(this, m_clock->nowMs() + intervalMs);
    }
    void stop() override
    {
        if (m_clock)
            m_clock->disarm(this);
        m_active = false;
    }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    VirtualClock *m_clock;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
};

VirtualClock::VirtualClock(qint64 startMs)
    : m_now(startMs)
{
    Carnit::CClock::install(this);
}

VirtualClock::~VirtualClock()
{
    Carnit::CClock::install(nullptr);
    VirtualCanBus::setTimeSource(nullptr);
    for (Timer *timer : m_timers)
        timer->m_clock = nullptr;
}

Carnit::ATimer *VirtualClock::createTimer(QObject *parent)
{
    return new Timer(this, parent);
}

void VirtualClock::driveVirtualCanBus()
{
    VirtualCanBus::setTimeSource([this] { return m_now.load(); });
}

void VirtualClock::arm(Timer *timer, qint64 dueMs)
{
    disarm(timer);
    m_due.emplace(dueMs, timer);
    timer->m_active = true;
}

void VirtualClock::disarm(Timer *timer)
{
    for (auto it = m_due.begin(); it != m_due.end(); ++it) {
        if (it->second == timer) {
            m_due.erase(it);
            break;
        }
    }
    timer->m_active = false;
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 target = m_now.load() + ms;
    while (!m_due.empty() && m_due.begin()->first <= target) {
        auto first = m_due.begin();
        const qint64 due = first->first;
        Timer *timer = first->second;
        m_due.erase(first);
        m_now.store(due);
        if (timer->m_singleShot)
            timer->m_active = false;
        else
            m_due.emplace(due + qMax(timer->m_interval, 1), timer);
        emit timer->timeout();
    }
    m_now.store(target);
}

} // namespace quorvel::Testing
