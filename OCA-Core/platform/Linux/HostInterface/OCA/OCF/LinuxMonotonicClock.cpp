#include "LinuxMonotonicClock.h"

timespec LinuxMonotonicClock::Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

timespec LinuxMonotonicClock::After(std::uint32_t ms)
{
    timespec deadline = Now();
    deadline.tv_sec += static_cast<time_t>(ms / 1000);
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
    return deadline;
}

bool LinuxMonotonicClock::Reached(const timespec &deadline)
{
    const timespec now = Now();
    return now.tv_sec > deadline.tv_sec ||
        (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

int LinuxMonotonicClock::InitCondition(pthread_cond_t &condition)
{
    pthread_condattr_t attributes;
    int result = pthread_condattr_init(&attributes);
    if (result != 0) {
        return result;
    }
    result = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    if (result == 0) {
        result = pthread_cond_init(&condition, &attributes);
    }
    pthread_condattr_destroy(&attributes);
    return result;
}
