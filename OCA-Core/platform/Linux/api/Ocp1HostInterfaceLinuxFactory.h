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

    // Grows the process's descriptor table now to what the listen sockets' sessions take (the
    // first Listen does it otherwise). The table never shrinks, and in a process with threads
    // each growth waits for the kernel's RCU grace period, tens of milliseconds under load:
    // done at start, the stack's start-up on a user's action does not wait for it.
    static void ReserveDescriptors();
};
