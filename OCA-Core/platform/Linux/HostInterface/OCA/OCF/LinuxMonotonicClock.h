#pragma once

#include <cstdint>

#include <pthread.h>
#include <time.h>

// Deadlines on CLOCK_MONOTONIC, so that setting the wall clock cannot stretch a wait.
class LinuxMonotonicClock
{
public:
    static timespec Now();
    static timespec After(std::uint32_t ms);
    static bool Reached(const timespec &deadline);
    static void Advance(timespec &deadline, std::uint32_t ms);
    // The next slot of a schedule of ms steps that is still ahead; slots already
    // passed are skipped, so the schedule keeps its phase and does not burst.
    static void AdvanceToNextSlot(timespec &deadline, std::uint32_t ms);
    // A condition whose timed waits use CLOCK_MONOTONIC; the pthread result.
    static int InitCondition(pthread_cond_t &condition);
};
