#pragma once

#include "carnit_global.h"

#include <QtGlobal>

namespace quorvel::Carnit {

// A time mark on the installed clock. A mark that was never started counts as 0 ms elapsed.
class CARNIT_EXPORT CClockTime
{
public:
    void start();
    void invalidate() { m_started = false; }
    bool isValid() const { return m_started; }
    // Milliseconds since start(); 0 when never started.
    qint64 elapsed() const;
    // The clock's time at start(); 0 when never started.
    qint64 startMs() const { return m_started ? m_startMs : 0; }
    // elapsed(), then start().
    qint64 restart();

private:
    qint64 m_startMs = 0;
    bool m_started = false;
};

} // namespace quorvel::Carnit
