#pragma once

#include "kessen_global.h"

namespace quorvel::RemLib::CanLib {

// A time of day in milliseconds since midnight, taken from the installed CAN clock (so tests
// run it in virtual time). Elapsed times wrap over midnight; a mark never started counts as
// 0 ms elapsed.
class KESSEN_EXPORT CTimeOfDay
{
public:
    static constexpr qint64 DayMs = 24LL * 3600 * 1000;

    static int nowMs();

    void start() { m_ms = nowMs(); }
    void invalidate() { m_ms = -1; }
    bool isValid() const { return m_ms >= 0; }
    int ms() const { return m_ms; }
    int hour() const { return m_ms < 0 ? -1 : m_ms / 3600000; }
    // Milliseconds since start(), wrapped over midnight; 0 when never started.
    int elapsed() const;

private:
    int m_ms = -1;
};

} // namespace quorvel::RemLib::CanLib
