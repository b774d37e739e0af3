#pragma once

// ISliceClock: the monotonic milliseconds by which a CSlicedWorkQueue times its turns and the
// loop's own work between them.

#include <QtGlobal>

namespace P7742::Controller {

class ISliceClock
{
public:
    virtual ~ISliceClock() = default;
    // Milliseconds of a monotonic clock (any origin).
    virtual qint64 nowMs() const = 0;
};

} // namespace P7742::Controller
