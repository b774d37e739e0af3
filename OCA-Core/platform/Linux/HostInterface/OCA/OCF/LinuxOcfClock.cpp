// The static clock and sleep operations of the platform interfaces.

#include "IOcfThread.h"
#include "IOcfTimer.h"
#include "LinuxMonotonicClock.h"

#include <cstdio>
#include <mutex>

#include <errno.h>
#include <time.h>

namespace {
void sleepMs(std::int32_t ms)
{
    timespec remaining { ms / 1000, static_cast<long>(ms % 1000) * 1000000L };
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) { }
}
} // namespace

void IOcfThread::ThreadSleep(std::int32_t ms)
{
    if (ms >= 0) {
        sleepMs(ms);
        return;
    }
    if (ms == -1) {
        for (;;) {
            sleepMs(10000);
        }
    }
}

std::uint32_t IOcfTimer::GetTimerTickCount()
{
    static std::once_flag once;
    static timespec reference {};
    std::call_once(once, [] {
        if (clock_gettime(CLOCK_MONOTONIC, &reference) != 0) {
            std::printf("%s: clock_gettime() failed: %d\n", "GetTimerTickCount", errno);
        }
    });
    const timespec now = LinuxMonotonicClock::Now();
    const std::int64_t ns =
        (static_cast<std::int64_t>(now.tv_sec) - reference.tv_sec) * 1000000000LL +
        (now.tv_nsec - reference.tv_nsec);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ns / 1000000));
}
