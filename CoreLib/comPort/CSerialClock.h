#pragma once

#include "strund_global.h"

#include <QDateTime>

namespace quorvel::CoreLib::ComPort {

// A clock the serial service waits on and reads. Tests install a virtual one.
class STRUND_EXPORT ASerialClock
{
public:
    virtual ~ASerialClock();
    virtual qint64 elapsedMs() = 0;
    virtual void sleepMs(ulong ms) = 0;
    virtual QDateTime currentDateTime() = 0;
};

// Process-wide access to the serial service's clock: real time unless a clock is
// installed. Thread-safe; the installed clock is not owned and must outlive its use.
class STRUND_EXPORT CSerialClock
{
public:
    static void install(ASerialClock *clock);
    static ASerialClock *installed();
    // Milliseconds on a monotonic clock (any origin).
    static qint64 elapsedMs();
    static void sleepMs(ulong ms);
    static QDateTime currentDateTime();
};

} // namespace quorvel::CoreLib::ComPort
