// Address resolution of the OCP.1 host interface, through the Linux socket's resolver.

#include "LinuxOcp1Socket.h"
#include "Ocp1HostInterface.h"

bool Ocp1HostInterface::ResolveNumericAddress(const std::string &hostOrIp,
                                              SocketNetworkProtocolType type, std::string &numeric)
{
    return LinuxOcp1Socket::ResolveAddress(hostOrIp, type, numeric);
}
