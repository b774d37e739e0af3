#pragma once

#include "IOcfMutex.h"

#include <pthread.h>

// Non-recursive pthread mutex.
class LinuxOcfMutex : public IOcfMutex
{
public:
    LinuxOcfMutex();
    ~LinuxOcfMutex() override;
    LinuxOcfMutex(const LinuxOcfMutex &) = delete;
    LinuxOcfMutex &operator=(const LinuxOcfMutex &) = delete;

    bool Take() override;
    void Release() override;

private:
    pthread_mutex_t m_mutex;
    bool m_valid = false;
};
