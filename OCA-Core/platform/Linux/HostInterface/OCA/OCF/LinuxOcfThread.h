#pragma once

#include "IOcfThread.h"
#include "LinuxSharedState.h"

#include <memory>

#include <pthread.h>

// A pthread that runs its body once started. The state the OS thread uses is shared
// with it, so the object may be destroyed while the body still runs.
class LinuxOcfThread : public IOcfThread
{
public:
    LinuxOcfThread();
    ~LinuxOcfThread() override;
    LinuxOcfThread(const LinuxOcfThread &) = delete;
    LinuxOcfThread &operator=(const LinuxOcfThread &) = delete;

    bool Initialize(IOcfThreadStart &body) override;
    // Cancels a thread whose body still runs; a parked thread ends without its body.
    void Terminate() override;
    bool Start() override;
    bool Join(std::int32_t timeoutMs) override;

private:
    struct State;
    static void *Execute(void *argument);

    std::shared_ptr<State> m_state;
    pthread_t m_thread {};
    bool m_hasThread = false;
    bool m_joined = false;
};
