#pragma once

#include "HostInterfaceFixture.h"
#include "Ocp1HostInterfaceLinuxFactory.h"

#include <cstdint>

// The OCF host interface of HostInterfaceFixture plus the OCP.1 host interface with the Linux
// factory (or a given one); terminated and freed again in reverse.
class Ocp1HostFixture
{
public:
    explicit Ocp1HostFixture(const Ocp1HostInterfaceFactory *factory = nullptr,
                             std::uint16_t sockets = 0, std::uint16_t services = 0,
                             std::uint16_t browsers = 0);
    ~Ocp1HostFixture();
    Ocp1HostFixture(const Ocp1HostFixture &) = delete;
    Ocp1HostFixture &operator=(const Ocp1HostFixture &) = delete;

    bool initialized() const { return m_host.initialized() && m_initialized; }
    RecordingLogSink &sink() { return m_host.sink(); }

private:
    HostInterfaceFixture m_host;
    Ocp1HostInterfaceLinuxFactory m_linuxFactory;
    bool m_initialized = false;
};

// True inside the private test network namespace.
bool Ocp1InTestNamespace();
