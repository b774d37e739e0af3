#pragma once

#include "Ocp1RecordingServices.h"

// The test factory of a simulated amplifier: with loopback its sockets bind to the loopback
// address in place of the wildcard, so the device is never reachable from the LAN (used
// outside a private network namespace); with dnssd it registers through the platform's
// DNS-SD service, else in memory only. A bind address (IPv4, host order; 0 = none) takes the
// place of the loopback address.
class LoopbackOcp1Factory : public Ocp1RecordingFactory
{
public:
    LoopbackOcp1Factory(bool loopback, bool dnssd, std::uint32_t bindAddress = 0)
        : m_loopback(loopback || bindAddress != 0)
        , m_dnssd(dnssd)
        , m_bindAddress(bindAddress)
    { }
    IOcp1Socket *CreateSocket() const override;
    IOcp1Service *CreateRegistrationService() const override;
    IOcp1ServiceBrowser *CreateServiceBrowser(std::uint16_t maxServices) const override;

    // True when this process runs in a private network namespace: its only links are lo and
    // the test scripts' veth pair (tesk0, tesk1).
    static bool InPrivateNetworkNamespace();
    // Shuts every open socket of this factory down (peers see the connection closed).
    static void ShutdownAllSockets();

private:
    bool m_loopback;
    bool m_dnssd;
    std::uint32_t m_bindAddress;
};
