#pragma once

#include "comPort/CSerialClock.h"

#include <QDateTime>
#include <mutex>
#include <QTimeZone>

namespace serialsim {

// A virtual clock for the serial service: sleeping advances it at once, the millisecond
// clock and "now" read it. Thread-safe. Install it with VirtualClockScope; without it the
// service and the simulators run on real time.
class VirtualClock : public quorvel::CoreLib::ComPort::ASerialClock
{
public:
    // Wall-clock start (UTC) and the zone currentDateTime() answers in.
    explicit VirtualClock(const QDateTime &startUtc = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC),
                          const QTimeZone &zone = QTimeZone::utc());

    qint64 elapsedMs() override;
    void sleepMs(ulong ms) override;
    QDateTime currentDateTime() override;

    qint64 nowUs() const;
    void advanceUs(qint64 us);
    void setTimeZone(const QTimeZone &zone);
    // Total time slept through sleepMs.
    qint64 sleptMs() const;

private:
    mutable std::mutex m_mutex;
    qint64 m_nowUs = 0;
    qint64 m_sleptMs = 0;
    QDateTime m_startUtc;
    QTimeZone m_zone;
};

// Installs a clock for its lifetime (process-wide).
class VirtualClockScope
{
public:
    explicit VirtualClockScope(VirtualClock &clock);
    ~VirtualClockScope();
    VirtualClockScope(const VirtualClockScope &) = delete;
    VirtualClockScope &operator=(const VirtualClockScope &) = delete;

private:
    quorvel::CoreLib::ComPort::ASerialClock *m_previous;
};

// Microseconds on the installed virtual clock, else on a real monotonic clock.
qint64 simNowUs();

} // namespace serialsim
