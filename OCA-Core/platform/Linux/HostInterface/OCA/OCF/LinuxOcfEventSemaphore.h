#pragma once

#include "IOcfEventSemaphore.h"

#include <pthread.h>

// Auto-reset event on a mutex and a CLOCK_MONOTONIC condition.
class LinuxOcfEventSemaphore : public IOcfEventSemaphore
{
public:
    LinuxOcfEventSemaphore();
    ~LinuxOcfEventSemaphore() override;
    LinuxOcfEventSemaphore(const LinuxOcfEventSemaphore &) = delete;
    LinuxOcfEventSemaphore &operator=(const LinuxOcfEventSemaphore &) = delete;

    bool Wait(std::int32_t timeoutMs) override;
    bool Signal() override;

private:
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    bool m_signalled = false;
    bool m_mutexValid = false;
    bool m_conditionValid = false;
};
