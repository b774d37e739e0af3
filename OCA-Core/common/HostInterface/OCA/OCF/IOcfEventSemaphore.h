#pragma once

#include "astrel_global.h"

#include <cstdint>

// An auto-reset event: each successful Wait consumes the signal.
class ASTREL_EXPORT IOcfEventSemaphore
{
public:
    virtual ~IOcfEventSemaphore() = default;

    // Time-out in ms, -1 without limit. True when signalled.
    virtual bool Wait(std::int32_t timeoutMs) = 0;
    virtual bool Signal() = 0;
};
