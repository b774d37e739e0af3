// The bench helpers' tests: work that keeps the processor busy on the calling thread.
#pragma once

#include <QtGlobal>

#include <ctime>

namespace sessionbench::tests {

constexpr qint64 kMs = 1000000;

// Keeps the processor busy on this thread for ms of its own processor time.
inline void work(int ms)
{
    timespec start {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    for (;;) {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        if ((now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec) >= ms * kMs)
            return;
    }
}

} // namespace sessionbench::tests
