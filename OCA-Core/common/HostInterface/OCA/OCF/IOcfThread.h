#pragma once

#include "astrel_global.h"

#include <cstdint>

class ASTREL_EXPORT IOcfThread
{
public:
    // The body a thread runs once started.
    class ASTREL_EXPORT IOcfThreadStart
    {
    public:
        virtual ~IOcfThreadStart() = default;
        virtual void OnThreadExecute() = 0;
        // The name the thread runs under (as ps and debuggers show it), at most 15 characters;
        // nullptr keeps the process's name.
        virtual const char *GetThreadName() const { return nullptr; }
    };

    virtual ~IOcfThread() = default;

    // Creates the OS thread, parked until Start.
    virtual bool Initialize(IOcfThreadStart &body) = 0;
    virtual void Terminate() = 0;
    virtual bool Start() = 0;
    // Time-out in ms, -1 without limit. True when the thread ended and was joined.
    virtual bool Join(std::int32_t timeoutMs) = 0;

    // Sleeps ms milliseconds; -1 sleeps for ever, other negative values return at once.
    static void ThreadSleep(std::int32_t ms);
};
