#pragma once

#include "astrel_global.h"

#include <cstdint>

class ASTREL_EXPORT IOcfTimer
{
public:
    // Called on the timer's own thread with the context given to Start.
    class ASTREL_EXPORT IOcfTimerElapse
    {
    public:
        virtual ~IOcfTimerElapse() = default;
        virtual void OnTimerElapsed(void *context) = 0;
    };

    virtual ~IOcfTimer() = default;

    virtual bool Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler) = 0;
    virtual void Terminate() = 0;
    virtual bool Start(void *context) = 0;
    virtual bool Stop() = 0;
    // For timers that need polling by the host interface.
    virtual void Run() = 0;
    virtual bool IsRunning() const = 0;

    // Milliseconds since the first call in the process (wraps after about 49.7 days).
    static std::uint32_t GetTimerTickCount();
    // Milliseconds from tick `since` to tick `now`, right across the wrap: every age and
    // timeout is measured with it, never by comparing two ticks.
    static constexpr std::uint32_t TicksBetween(std::uint32_t since, std::uint32_t now)
    {
        return static_cast<std::uint32_t>(now - since);
    }
    static std::uint32_t TicksSince(std::uint32_t since)
    {
        return TicksBetween(since, GetTimerTickCount());
    }
};
