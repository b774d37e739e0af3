// The socket wrappers map one to one onto the POSIX calls.

#include "HostInterfaceSockets.h"
#include "LinuxCloseSelectableDescriptor.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

int HostInterfaceSocketLibraryStartup()
{
    return 0;
}

int HostInterfaceSocketLibraryCleanup()
{
    return 0;
}

int HostInterfaceSocket(int family, int type, int protocol)
{
    return ::socket(family, type | SOCK_CLOEXEC, protocol);
}

int HostInterfaceSetSockOpt(int socket, int level, int option, const void *value,
                            socklen_t valueLength)
{
    return ::setsockopt(socket, level, option, value, valueLength);
}

int HostInterfaceBind(int socket, const sockaddr *address, socklen_t length)
{
    return ::bind(socket, address, length);
}

int HostInterfaceListen(int socket, int backlog)
{
    return ::listen(socket, backlog);
}

int HostInterfaceAccept(int socket, sockaddr *address, socklen_t *length)
{
    return ::accept4(socket, address, length, SOCK_CLOEXEC);
}

int HostInterfaceConnect(int socket, const sockaddr *address, socklen_t length)
{
    return ::connect(socket, address, length);
}

ssize_t HostInterfaceSend(int socket, const void *data, size_t length, int flags)
{
    // A peer that went away must not end the process with SIGPIPE.
    return ::send(socket, data, length, flags | MSG_NOSIGNAL);
}

ssize_t HostInterfaceSendTo(int socket, const void *data, size_t length, int flags,
                            const sockaddr *address, socklen_t addressLength)
{
    return ::sendto(socket, data, length, flags | MSG_NOSIGNAL, address, addressLength);
}

ssize_t HostInterfaceReceive(int socket, void *buffer, size_t length, int flags)
{
    return ::recv(socket, buffer, length, flags);
}

ssize_t HostInterfaceReceiveFrom(int socket, void *buffer, size_t length, int flags,
                                 sockaddr *address, socklen_t *addressLength)
{
    return ::recvfrom(socket, buffer, length, flags, address, addressLength);
}

int HostInterfaceShutdown(int socket, int how)
{
    return ::shutdown(socket, how);
}

int HostInterfaceCloseSocket(int socket)
{
    return LinuxCloseSelectableDescriptor(socket);
}

int HostInterfaceGetAddrInfo(const char *node, const char *service, const addrinfo *hints,
                             addrinfo **result)
{
    return ::getaddrinfo(node, service, hints, result);
}

void HostInterfaceFreeAddrInfo(addrinfo *info)
{
    if (info != nullptr) {
        ::freeaddrinfo(info);
    }
}

int HostInterfaceGetHostName(char *name, size_t length)
{
    return ::gethostname(name, length);
}

int HostInterfaceSelect(int descriptorCount, fd_set *readSet, fd_set *writeSet, fd_set *exceptSet,
                        timeval *timeout)
{
    if (descriptorCount < 0 || descriptorCount > FD_SETSIZE) {
        errno = EINVAL;
        return -1;
    }
    return ::select(descriptorCount, readSet, writeSet, exceptSet, timeout);
}

int HostInterfaceIsSet(int descriptor, const fd_set *set)
{
    if (set == nullptr || descriptor < 0 || descriptor >= FD_SETSIZE) {
        return 0;
    }
    return FD_ISSET(descriptor, set) ? 1 : 0;
}

int HostInterfaceGetLastSocketError()
{
    return errno;
}

int HostInterfaceGetLastError()
{
    return errno;
}

std::uint16_t HostInterfaceGetPort(int socket)
{
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return 0;
    }
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    }
    return 0;
}

int HostInterfaceAddressToString(const std::uint8_t *address, std::size_t length, char *text,
                                 std::size_t *textSize)
{
    if (address == nullptr || textSize == nullptr || text == nullptr ||
        (length != 4 && length != 16)) {
        return EINVAL;
    }
    const int family = length == 4 ? AF_INET : AF_INET6;
    const socklen_t size =
        *textSize > 0xFFFFFFFFU ? 0xFFFFFFFFU : static_cast<socklen_t>(*textSize);
    if (::inet_ntop(family, address, text, size) == nullptr) {
        return errno;
    }
    return 0;
}

int HostInterfaceStringToAddress(const char *text, int family, void *address, std::size_t)
{
    if (family != AF_INET && family != AF_INET6) {
        return EINVAL;
    }
    if (text == nullptr || address == nullptr) {
        return 0;
    }
    return ::inet_pton(family, text, address) == 1 ? 1 : 0;
}

bool HostInterfaceGetNetworkStatistics(std::uint32_t, std::uint32_t &, std::uint32_t &)
{
    return false;
}

bool HostInterfaceClearNetworkStatistics(std::uint32_t)
{
    return false;
}
