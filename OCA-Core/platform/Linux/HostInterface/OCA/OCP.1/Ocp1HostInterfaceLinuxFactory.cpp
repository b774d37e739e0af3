#include "Ocp1HostInterfaceLinuxFactory.h"

#include "LinuxOcp1Network.h"
#include "LinuxOcp1Service.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "LinuxOcp1Socket.h"

IOcp1Socket *Ocp1HostInterfaceLinuxFactory::CreateSocket() const
{
    return new LinuxOcp1Socket();
}

IOcp1Service *Ocp1HostInterfaceLinuxFactory::CreateRegistrationService() const
{
    return new LinuxOcp1Service();
}

IOcp1ServiceBrowser *
Ocp1HostInterfaceLinuxFactory::CreateServiceBrowser(std::uint16_t maxServices) const
{
    return new LinuxOcp1ServiceBrowser(maxServices);
}

IOcp1Network *Ocp1HostInterfaceLinuxFactory::CreateNetworkObject() const
{
    return new LinuxOcp1Network();
}

void Ocp1HostInterfaceLinuxFactory::ReserveDescriptors()
{
    LinuxOcp1Socket::ReserveDescriptors();
}
