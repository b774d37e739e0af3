#pragma once

// Thin wrappers of the platform's socket interface under platform-neutral names.
// Arguments, results and errors are those of the wrapped call.


#include <cstddef>
#include <cstdint>

#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>

// Address families as the platform numbers them.
constexpr int HostInterfaceAddressFamilyIPv4 = AF_INET;
constexpr int HostInterfaceAddressFamilyIPv6 = AF_INET6;

int HostInterfaceSocketLibraryStartup();
int HostInterfaceSocketLibraryCleanup();
int HostInterfaceSocket(int family, int type, int protocol);
int HostInterfaceSetSockOpt(int socket, int level, int option, const void *value,
                                          socklen_t valueLength);
int HostInterfaceBind(int socket, const sockaddr *address, socklen_t length);
int HostInterfaceListen(int socket, int backlog);
int HostInterfaceAccept(int socket, sockaddr *address, socklen_t *length);
int HostInterfaceConnect(int socket, const sockaddr *address, socklen_t length);
ssize_t HostInterfaceSend(int socket, const void *data, size_t length, int flags);
ssize_t HostInterfaceSendTo(int socket, const void *data, size_t length, int flags,
                                          const sockaddr *address, socklen_t addressLength);
ssize_t HostInterfaceReceive(int socket, void *buffer, size_t length, int flags);
ssize_t HostInterfaceReceiveFrom(int socket, void *buffer, size_t length, int flags,
                                               sockaddr *address, socklen_t *addressLength);
int HostInterfaceShutdown(int socket, int how);
int HostInterfaceCloseSocket(int socket);
int HostInterfaceGetAddrInfo(const char *node, const char *service,
                                           const addrinfo *hints, addrinfo **result);
void HostInterfaceFreeAddrInfo(addrinfo *info);
int HostInterfaceGetHostName(char *name, size_t length);
// Descriptors must be below FD_SETSIZE; OcfSelectableSet has no such limit.
int HostInterfaceSelect(int descriptorCount, fd_set *readSet, fd_set *writeSet,
                                      fd_set *exceptSet, timeval *timeout);
// Non-zero when the descriptor's bit is set (false for descriptors outside the set).
int HostInterfaceIsSet(int descriptor, const fd_set *set);
int HostInterfaceGetLastSocketError();
int HostInterfaceGetLastError();
int HostInterfaceGetLastSelectError();
// The socket's local port in host order, 0 when it cannot be read.
std::uint16_t HostInterfaceGetPort(int socket);
// Numeric text of a 4- or 16-byte address: 0, 22 (invalid argument) or the error number.
int HostInterfaceAddressToString(const std::uint8_t *address, std::size_t length,
                                               char *text, std::size_t *textSize);
// 1 when the text is a numeric address of the family, 0 when not, 22 for another family.
int HostInterfaceStringToAddress(const char *text, int family, void *address,
                                               std::size_t length);
// Not available on this platform: false, the counts are not written.
bool HostInterfaceGetNetworkStatistics(std::uint32_t interfaceIndex,
                                                     std::uint32_t &received, std::uint32_t &sent);
bool HostInterfaceClearNetworkStatistics(std::uint32_t interfaceIndex);
