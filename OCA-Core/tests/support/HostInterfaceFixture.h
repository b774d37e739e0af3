#pragma once

#include "OcfHostInterfaceLinuxFactory.h"
#include "RecordingLogSink.h"

#include <cstdint>

// Initialises the host interface with the Linux factory for one test and records its log
// lines (level 30); terminates and frees it again.
class HostInterfaceFixture
{
public:
    explicit HostInterfaceFixture(std::uint16_t timers = 0, std::uint16_t semaphores = 0,
                                  std::uint16_t mutexes = 0, std::uint16_t threads = 0);
    ~HostInterfaceFixture();
    HostInterfaceFixture(const HostInterfaceFixture &) = delete;
    HostInterfaceFixture &operator=(const HostInterfaceFixture &) = delete;

    bool initialized() const { return m_initialized; }
    RecordingLogSink &sink() { return m_sink; }

private:
    OcfHostInterfaceLinuxFactory m_factory;
    RecordingLogSink m_sink;
    bool m_initialized = false;
};
