// The installed clock and the real one (monotonic time, QTimer).
#include "CClock.h"

#include "ATimer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>

namespace quorvel::Carnit {

namespace {

class CRealTimer final : public ATimer
{
public:
    explicit CRealTimer(QObject *parent)
        : ATimer(parent)
        , m_timer(this)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ATimer::timeout);
    }

    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

class CRealClock final : public CClock
{
public:
    CRealClock() { m_epoch.start(); }
    qint64 nowMs() const override { return m_epoch.elapsed(); }
    ATimer *createTimer(QObject *parent) override { return new CRealTimer(parent); }

private:
    QElapsedTimer m_epoch;
};

CRealClock &realClock()
{
    static CRealClock clock;
    return clock;
}

std::atomic<CClock *> g_installed{nullptr};

} // namespace

CClock::~CClock() = default;

qint64 CClock::realMsUntil(qint64 dueMs) const
{
    // Compared first: a due time far in the past (the earliest time there is) cannot be
    // subtracted from.
    const qint64 now = nowMs();
    return dueMs <= now ? 0 : dueMs - now;
}

CClock *CClock::current()
{
    CClock *clock = g_installed.load(std::memory_order_acquire);
    return clock ? clock : &realClock();
}

void CClock::install(CClock *clock)
{
    g_installed.store(clock, std::memory_order_release);
}

} // namespace quorvel::Carnit
