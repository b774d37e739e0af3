// Times of day on the installed CAN clock.
#include "CTimeOfDay.h"

#include "CClock.h"

namespace quorvel::RemLib::CanLib {

int CTimeOfDay::nowMs()
{
    return int(Carnit::CClock::now() % DayMs);
}

int CTimeOfDay::elapsed() const
{
    if (m_ms < 0)
        return 0;
    const int diff = nowMs() - m_ms;
    return diff < 0 ? int(diff + DayMs) : diff;
}

} // namespace quorvel::RemLib::CanLib
