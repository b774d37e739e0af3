#pragma once

// Timing of the benchmark programs: a step run a number of times, p50, p99 and max printed,
// with the p50 of the calling thread's processor time (steadier than the wall on a busy machine).

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <time.h>

namespace BenchTiming {

struct Stats
{
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    double cpuP50 = 0; // the calling thread's processor time
};

inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline Stats timed(int runs, const std::function<void()> &run)
{
    std::vector<double> ms;
    std::vector<double> cpu;
    ms.reserve(size_t(runs));
    cpu.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return { ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back(), cpu[cpu.size() / 2] };
}

// The number after option in the arguments, at least 1; fallback without one.
inline int countArgument(const QStringList &arguments, const QString &option, int fallback)
{
    const int at = arguments.indexOf(option);
    if (at > 0 && at + 1 < arguments.size())
        return std::max(1, arguments.at(at + 1).toInt());
    return fallback;
}

inline void print(const char *what, const Stats &s)
{
    std::printf("%-28s p50 %8.3f ms  p99 %8.3f ms  max %8.3f ms  cpu p50 %8.3f ms\n", what, s.p50, s.p99, s.max,
                s.cpuP50);
}

} // namespace BenchTiming
