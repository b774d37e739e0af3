#pragma once

#include "IOcfThread.h"

#include <atomic>

namespace quorvel::RemLib::OcaLib {

// The OCA thread's body: drives the host interfaces and the command handler until stopped.
class COcaHandlerThreadStart : public IOcfThread::IOcfThreadStart
{
public:
    // timeout: how long each round waits for network activity, in milliseconds.
    explicit COcaHandlerThreadStart(unsigned int timeout);
    ~COcaHandlerThreadStart() override;

    void OnThreadExecute() override;
    const char *GetThreadName() const override;
    // Takes effect at the next round at the latest.
    void StopRunning();

private:
    std::atomic<bool> m_run { true };
    unsigned int m_timeout;
};

} // namespace quorvel::RemLib::OcaLib
