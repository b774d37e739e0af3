#pragma once

#include "carnit_global.h"

#include <QtGlobal>

class QObject;

namespace quorvel::Carnit {

class ATimer;

// The millisecond clock behind every elapsed-time comparison and every timer of the CAN
// stack (this module and the CAN device layer make their timers through newTimer). The real
// clock (monotonic, QTimer) is installed by default; tests install a virtual one
// (testing/canbus/VirtualClock), which fires the timers as it is advanced.
class CARNIT_EXPORT CClock
{
public:
    virtual ~CClock();

    // Milliseconds on this clock's monotonic scale.
    virtual qint64 nowMs() const = 0;
    // A new stopped timer; the parent owns it.
    virtual ATimer *createTimer(QObject *parent) = 0;
    // Real milliseconds a thread may sleep before this clock reaches dueMs: 0 once it has. A
    // clock whose time moves otherwise than real time answers less, so that a sleeper looks
    // again in time (the virtual clock: at most 1, as its time moves only when advanced).
    virtual qint64 realMsUntil(qint64 dueMs) const;

    // The installed clock; the real clock unless a test installed another.
    static CClock *current();
    // Installs a clock (null restores the real one). The caller keeps ownership and
    // installs null before destroying it; timers made earlier keep their clock.
    static void install(CClock *clock);

    static qint64 now() { return current()->nowMs(); }
    static ATimer *newTimer(QObject *parent) { return current()->createTimer(parent); }
};

} // namespace quorvel::Carnit
