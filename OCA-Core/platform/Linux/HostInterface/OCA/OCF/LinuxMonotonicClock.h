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
    // A condition whose timed waits use CLOCK_MONOTONIC; the pthread result.
    static int InitCondition(pthread_cond_t &condition);
};
