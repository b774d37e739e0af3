#pragma once

#include "IOcfTimer.h"
#include "LinuxSharedState.h"

#include <memory>

#include <mutex>

#include <pthread.h>

// A timer with its own thread, which sleeps on a CLOCK_MONOTONIC condition and keeps a
// fixed schedule: no drift, and firings missed by a late callback are dropped, not made
// up. Terminate wakes and joins the thread; from inside the callback it detaches
// instead, and the thread then leaves the object alone. Start, Stop, IsRunning and
// Terminate may be called from any thread.
class LinuxOcfTimer : public IOcfTimer
{
public:
    LinuxOcfTimer();
    ~LinuxOcfTimer() override;
    LinuxOcfTimer(const LinuxOcfTimer &) = delete;
    LinuxOcfTimer &operator=(const LinuxOcfTimer &) = delete;

    bool Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler) override;
    void Terminate() override;
    bool Start(void *context) override;
    bool Stop() override;
    void Run() override;
    bool IsRunning() const override;

private:
    struct State;
    static void *RunTimer(void *argument);

    // The state of the current timer thread, or none.
    std::shared_ptr<State> CurrentState() const;

    mutable std::mutex m_handleMutex; // guards m_state and m_thread
    std::shared_ptr<State> m_state;
    pthread_t m_thread {};
};
