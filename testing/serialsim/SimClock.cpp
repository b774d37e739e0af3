// Virtual time for the serial simulators.
#include "SimClock.h"

#include <QElapsedTimer>
#include <mutex>

using quorvel::CoreLib::ComPort::CSerialClock;

namespace serialsim {

VirtualClock::VirtualClock(const QDateTime &startUtc, const QTimeZone &zone)
    : m_startUtc(startUtc.toUTC())
    , m_zone(zone)
{
}

qint64 VirtualClock::elapsedMs()
{
    return nowUs() / 1000;
}

void VirtualClock::sleepMs(ulong ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowUs += qint64(ms) * 1000;
    m_sleptMs += qint64(ms);
}

QDateTime VirtualClock::currentDateTime()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_startUtc.addMSecs(m_nowUs / 1000).toTimeZone(m_zone);
}

qint64 VirtualClock::nowUs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nowUs;
}

void VirtualClock::advanceUs(qint64 us)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowUs += us;
}

void VirtualClock::setTimeZone(const QTimeZone &zone)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zone = zone;
}

qint64 VirtualClock::sleptMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sleptMs;
}

VirtualClockScope::VirtualClockScope(VirtualClock &clock)
    : m_previous(CSerialClock::installed())
{
    CSerialClock::install(&clock);
}

VirtualClockScope::~VirtualClockScope()
{
    CSerialClock::install(m_previous);
}

qint64 simNowUs()
{
    if (auto *virtualClock = dynamic_cast<VirtualClock *>(CSerialClock::installed()))
        return virtualClock->nowUs();
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.nsecsElapsed() / 1000;
}

} // namespace serialsim
