#pragma once

#include "Ocp1HostInterfaceFactory.h"

// Makes the Linux sockets, network object and the DNS-SD registration service and browser.
class ASTREL_EXPORT Ocp1HostInterfaceLinuxFactory : public Ocp1HostInterfaceFactory
{
public:
    IOcp1Socket *CreateSocket() const override;
    IOcp1Service *CreateRegistrationService() const override;
    IOcp1ServiceBrowser *CreateServiceBrowser(std::uint16_t maxServices) const override;
    IOcp1Network *CreateNetworkObject() const override;
};
