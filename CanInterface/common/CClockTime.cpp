// Time marks on the installed clock.
#include "CClockTime.h"

#include "CClock.h"

namespace quorvel::Carnit {

void CClockTime::start()
{
    m_startMs = CClock::now();
    m_started = true;
}

qint64 CClockTime::elapsed() const
{
    return m_started ? CClock::now() - m_startMs : 0;
}

qint64 CClockTime::restart()
{
    const qint64 ms = elapsed();
    start();
    return ms;
}

} // namespace quorvel::Carnit
