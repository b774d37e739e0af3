#pragma once

#include "astrel_global.h"

#include <cstdint>

class IOcp1Network;
class IOcp1Service;
class IOcp1ServiceBrowser;
class IOcp1Socket;

// Makes the platform objects of the OCP.1 host interface; the caller owns each result.
class ASTREL_EXPORT Ocp1HostInterfaceFactory
{
public:
    virtual ~Ocp1HostInterfaceFactory() = default;

    virtual IOcp1Socket *CreateSocket() const = 0;
    virtual IOcp1Service *CreateRegistrationService() const = 0;
    virtual IOcp1ServiceBrowser *CreateServiceBrowser(std::uint16_t maxServices) const = 0;
    virtual IOcp1Network *CreateNetworkObject() const = 0;
};
