// Address resolution of the OCP.1 host interface, through the Linux socket's resolver.

#include "LinuxOcp1Socket.h"
#include "Ocp1HostInterface.h"

#include <arpa/inet.h>
#include <netinet/in.h>

bool Ocp1HostInterface::ResolveNumericAddress(const std::string &hostOrIp,
                                              SocketNetworkProtocolType type, std::string &numeric)
{
    return LinuxOcp1Socket::ResolveAddress(hostOrIp, type, numeric);
}

bool Ocp1HostInterface::IsNumericAddress(const std::string &text)
{
    in6_addr address;
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1 ||
        ::inet_pton(AF_INET6, text.c_str(), &address) == 1;
}
