// Round trips of the host interface's mutex and event semaphore, and the lateness of
// the timer against a plain condition-variable loop on the same schedule.

#include "AstrelBenchRunner.h"
#include "LinuxOcfEventSemaphore.h"
#include "LinuxOcfMutex.h"
#include "LinuxOcfTimer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kFirings = 1000;
constexpr auto kInterval = std::chrono::milliseconds(10);

void mutexRoundTrips(long iterations)
{
    static LinuxOcfMutex mutex;
    for (long i = 0; i < iterations; ++i) {
        mutex.Take();
        mutex.Release();
    }
}

void stdMutexRoundTrips(long iterations)
{
    static std::mutex mutex;
    for (long i = 0; i < iterations; ++i) {
        mutex.lock();
        mutex.unlock();
    }
}

// Ping-pong between two threads: one iteration is a signal and a wait each way.
void semaphoreRoundTrips(long iterations)
{
    LinuxOcfEventSemaphore ping;
    LinuxOcfEventSemaphore pong;
    std::thread partner([&] {
        for (long i = 0; i < iterations; ++i) {
            ping.Wait(-1);
            pong.Signal();
        }
    });
    for (long i = 0; i < iterations; ++i) {
        ping.Signal();
        pong.Wait(-1);
    }
    partner.join();
}

void printLateness(const char *name, std::vector<double> lateMs)
{
    std::sort(lateMs.begin(), lateMs.end());
    std::printf("  %-44s median %7.3f ms   max %7.3f ms   (%zu firings at 10 ms)\n", name,
                lateMs[lateMs.size() / 2], lateMs.back(), lateMs.size());
}

// Lateness of each firing against the slot of the schedule it belongs to; slots the
// timer dropped after a late wake-up are counted.
class LatenessRecorder : public IOcfTimer::IOcfTimerElapse
{
public:
    void OnTimerElapsed(void *) override
    {
        const Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        if (static_cast<int>(late.size()) < kFirings) {
            const long slot = static_cast<long>((now - start) / kInterval);
            const Clock::time_point slotTime = start + kInterval * slot;
            late.push_back(std::chrono::duration<double, std::milli>(now - slotTime).count());
            dropped = slot - static_cast<long>(late.size());
        }
        if (static_cast<int>(late.size()) == kFirings) {
            done.notify_all();
        }
    }
    Clock::time_point start;
    std::vector<double> late;
    long dropped = 0;
    std::mutex mutex;
    std::condition_variable done;
};

void timerJitter()
{
    LatenessRecorder recorder;
    LinuxOcfTimer timer;
    timer.Initialize(true, 10, recorder);
    {
        std::unique_lock<std::mutex> lock(recorder.mutex);
        recorder.start = Clock::now();
        timer.Start(nullptr);
        recorder.done.wait_for(lock, std::chrono::seconds(60),
                               [&] { return static_cast<int>(recorder.late.size()) == kFirings; });
    }
    timer.Terminate();
    printLateness("LinuxOcfTimer", recorder.late);
    std::printf("  %-44s %ld slots dropped after late wake-ups\n", "", recorder.dropped);

    // The same schedule with a plain condition-variable loop.
    std::mutex mutex;
    std::condition_variable condition;
    std::vector<double> late;
    const Clock::time_point start = Clock::now();
    std::unique_lock<std::mutex> lock(mutex);
    for (int k = 1; k <= kFirings; ++k) {
        const Clock::time_point ideal = start + kInterval * k;
        condition.wait_until(lock, ideal, [] { return false; });
        late.push_back(std::chrono::duration<double, std::milli>(Clock::now() - ideal).count());
    }
    printLateness("std::condition_variable loop", late);
}

[[maybe_unused]] const int registered =
    (AstrelBenchRunner::add("host: LinuxOcfMutex take/release", 5000000, &mutexRoundTrips),
     AstrelBenchRunner::add("host: std::mutex lock/unlock (reference)", 5000000,
                            &stdMutexRoundTrips),
     AstrelBenchRunner::add("host: LinuxOcfEventSemaphore ping-pong", 100000, &semaphoreRoundTrips),
     AstrelBenchRunner::addReport("host: timer lateness", &timerJitter), 0);
} // namespace
