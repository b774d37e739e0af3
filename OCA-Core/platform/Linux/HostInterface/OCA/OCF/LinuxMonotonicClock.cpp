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
    Advance(deadline, ms);
    return deadline;
}

void LinuxMonotonicClock::Advance(timespec &deadline, std::uint32_t ms)
{
    deadline.tv_sec += static_cast<time_t>(ms / 1000);
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
}

void LinuxMonotonicClock::AdvanceToNextSlot(timespec &deadline, std::uint32_t ms)
{
    Advance(deadline, ms);
    const timespec now = Now();
    const std::int64_t behindNs =
        (static_cast<std::int64_t>(now.tv_sec) - deadline.tv_sec) * 1000000000LL +
        (now.tv_nsec - deadline.tv_nsec);
    if (behindNs < 0 || ms == 0) {
        return;
    }
    const std::int64_t stepNs = static_cast<std::int64_t>(ms) * 1000000LL;
    const std::int64_t skipNs = (behindNs / stepNs + 1) * stepNs;
    deadline.tv_sec += static_cast<time_t>(skipNs / 1000000000LL);
    deadline.tv_nsec += static_cast<long>(skipNs % 1000000000LL);
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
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
