// Real time, or the installed clock.
#include "comPort/CSerialClock.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

namespace quorvel::CoreLib::ComPort {

namespace {
std::atomic<ASerialClock *> g_clock{nullptr};

qint64 realElapsedMs()
{
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}
} // namespace

ASerialClock::~ASerialClock() = default;

void CSerialClock::install(ASerialClock *clock)
{
    g_clock.store(clock);
}

ASerialClock *CSerialClock::installed()
{
    return g_clock.load();
}

qint64 CSerialClock::elapsedMs()
{
    if (ASerialClock *clock = g_clock.load())
        return clock->elapsedMs();
    return realElapsedMs();
}

void CSerialClock::sleepMs(ulong ms)
{
    if (ASerialClock *clock = g_clock.load())
        clock->sleepMs(ms);
    else
        QThread::msleep(ms);
}

QDateTime CSerialClock::currentDateTime()
{
    if (ASerialClock *clock = g_clock.load())
        return clock->currentDateTime();
    return QDateTime::currentDateTime();
}

} // namespace quorvel::CoreLib::ComPort
