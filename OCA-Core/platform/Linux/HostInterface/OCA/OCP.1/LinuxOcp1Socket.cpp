#include "LinuxOcp1Socket.h"

#include "HostInterfaceSecure.h"
#include "HostInterfaceSockets.h"
#include "IOcfTimer.h"
#include "OcfLog.h"
#include "OcfSelectableSet.h"
#include "Ocp1LogLimit.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
std::atomic<std::int32_t> g_connectTimeoutMs { LinuxOcp1Socket::DefaultConnectTimeoutMs };

// The reason a socket or connect error gives a controller that could not reach a device.
OcaConnectFailure FailureOfError(int error)
{
    switch (error) {
    case EMFILE:
    case ENFILE:
        return OcaConnectFailure::DescriptorLimit;
    case ECONNREFUSED:
        return OcaConnectFailure::Refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
    case EADDRNOTAVAIL:
        return OcaConnectFailure::Unreachable;
    case ETIMEDOUT:
        return OcaConnectFailure::TimedOut;
    default:
        return OcaConnectFailure::Other;
    }
}

// The sessions of a full selectable set and the process's other descriptors (its files, the
// display, the buses) beside them.
constexpr rlim_t kDescriptorsWanted = rlim_t(OcfSelectableSet::MaxCount) + 1024;

// Raises the soft descriptor limit to what the sessions need, as far as the hard limit allows:
// the usual soft limit of 1024 would refuse the sockets of a big rig long before the loop's.
void RaiseDescriptorLimit(rlimit &limit)
{
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kDescriptorsWanted) {
        return;
    }
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY
        ? kDescriptorsWanted
        : std::min(kDescriptorsWanted, limit.rlim_max);
    if (raised.rlim_cur > limit.rlim_cur) {
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        } else {
            OCA_LOG_WARNING("Descriptor limit stays at %lu: %s",
                            static_cast<unsigned long>(limit.rlim_cur), std::strerror(errno));
        }
    }
}

// Grows the process's descriptor table at once to what the sessions of a listen socket can
// take (the loop polls at most a selectable set's capacity). The kernel grows the table by
// doubling as descriptors come, and in a process with threads every growth waits for an RCU
// grace period: tens of milliseconds under load, in which a burst of connects overflows a
// listen queue of ten at each doubling. The table never shrinks, so this costs one growth.
void ReserveDescriptorTable(int descriptor)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == 0) {
        return;
    }
    RaiseDescriptorLimit(limit);
    const rlim_t highest = std::min(kDescriptorsWanted - 1, limit.rlim_cur - 1);
    const int reserved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, static_cast<int>(highest));
    if (reserved >= 0) {
        ::close(reserved);
    }
}

sockaddr *AsAddress(sockaddr_storage &address)
{
    return reinterpret_cast<sockaddr *>(&address);
}

// Numeric text and port of an IPv4 or IPv6 socket address.
bool AddressToText(const sockaddr_storage &address, std::string &text, std::uint16_t &port)
{
    char buffer[INET6_ADDRSTRLEN] = {};
    const void *raw = nullptr;
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        raw = &v4->sin_addr;
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        raw = &v6->sin6_addr;
        port = ntohs(v6->sin6_port);
    } else {
        return false;
    }
    if (inet_ntop(address.ss_family, raw, buffer, sizeof(buffer)) == nullptr) {
        return false;
    }
    text = buffer;
    return true;
}
} // namespace

bool LinuxOcp1Socket::CheckDescriptor(const char *attempt) const
{
    if (m_descriptor != -1) {
        return true;
    }
    OCA_LOG_WARNING("%s", attempt);
    return false;
}

void LinuxOcp1Socket::LogSocketError(const char *what, int port)
{
    LogSocketEvent(IOcfLog::LevelError, what, HostInterfaceGetLastSocketError(), port);
}

void LinuxOcp1Socket::LogSocketEvent(std::uint8_t level, const char *what, int error, int port)
{
    unsigned int held = 0;
    if (!Ocp1LogLimit::Admit(what, error, held)) {
        return;
    }
    const char *prefix = level == IOcfLog::LevelInfo ? "Info:" : "Error:";
    const std::string count = Ocp1LogLimit::HeldText(held);
    if (port < 0) {
        OCA_LOG(level, prefix, "%s, errorcode=%d%s", what, error, count.c_str());
    } else {
        OCA_LOG(level, prefix, "%s, errorcode=%d, port=%u%s", what, error,
                static_cast<unsigned int>(port), count.c_str());
    }
}

void LinuxOcp1Socket::LogStreamError(const char *what, int error) const
{
    // A peer that resets its connection, or has closed it while answers were still to go to
    // it, ends its session: no fault of this device, whether a send or a receive sees it.
    if (error == ECONNRESET) {
        LogSocketEvent(IOcfLog::LevelInfo, "Connection reset by the peer", error, AddressPort());
    } else if (error == EPIPE) {
        LogSocketEvent(IOcfLog::LevelInfo, "Connection closed by the peer", error, AddressPort());
    } else {
        LogSocketEvent(IOcfLog::LevelError, what, error, AddressPort());
    }
}

LinuxOcp1Socket::~LinuxOcp1Socket()
{
    if (m_descriptor != -1 && !CloseDescriptor(m_descriptor)) {
        LogSocketError("Socket error when closing");
    }
}

void LinuxOcp1Socket::SetConnectTimeoutForTesting(std::int32_t timeoutMs)
{
    g_connectTimeoutMs = timeoutMs;
}

std::int32_t LinuxOcp1Socket::GetConnectTimeout()
{
    return g_connectTimeoutMs;
}

int LinuxOcp1Socket::Family() const
{
    return m_networkType == SocketNetworkProtocolIPv6 ? AF_INET6 : AF_INET;
}

socklen_t LinuxOcp1Socket::AddressLength() const
{
    return m_networkType == SocketNetworkProtocolIPv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

std::uint16_t LinuxOcp1Socket::AddressPort() const
{
    if (m_address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&m_address)->sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in *>(&m_address)->sin_port);
}

socklen_t LinuxOcp1Socket::InitializeSocketAddress(std::uint16_t port,
                                                   sockaddr_storage &address) const
{
    std::memset(&address, 0, sizeof(address));
    if (m_networkType == SocketNetworkProtocolIPv6) {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        v6->sin6_addr = in6addr_any;
    } else {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&address);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        v4->sin_addr.s_addr = htonl(INADDR_ANY);
    }
    return AddressLength();
}

bool LinuxOcp1Socket::CloseDescriptor(int descriptor)
{
    return HostInterfaceCloseSocket(descriptor) == 0;
}

bool LinuxOcp1Socket::ReceiveDataPending() const
{
    if (!m_secure) {
        return false;
    }
    int count = 0;
    if (SSLReceivePending(m_tlsHandle, &count) != 0) {
        return false;
    }
    return count != 0;
}

bool LinuxOcp1Socket::Open()
{
    if (m_descriptor != -1) {
        OCA_LOG_ERROR("Socket is already open");
        return false;
    }
    const bool udp = m_transportType == SocketTransportProtocolUDP;
    m_descriptor = HostInterfaceSocket(Family(), udp ? SOCK_DGRAM : SOCK_STREAM,
                                       static_cast<int>(m_transportType));
    if (m_descriptor == -1) {
        m_connectFailure = FailureOfError(HostInterfaceGetLastSocketError());
        LogSocketError("Create socket failed");
        return false;
    }
    m_connectFailure = OcaConnectFailure::None;
    ApplySocketOptions();
    return true;
}

bool LinuxOcp1Socket::ApplySocketOptions()
{
    if (m_descriptor == -1) {
        LogSocketError("Create socket failed");
        return false;
    }
    const int one = 1;
    const int reuse =
        HostInterfaceSetSockOpt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (reuse != 0) {
        OCA_LOG_ERROR("setsockopt SO_REUSEADDR failed, result=%d, errorcode=%d", reuse,
                      HostInterfaceGetLastSocketError());
        return false;
    }
    if (m_transportType == SocketTransportProtocolTCP) {
        if (HostInterfaceSetSockOpt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) !=
            0) {
            LogSocketError("setsockopt TCP_NODELAY failed");
            return false;
        }
    } else if (m_transportType == SocketTransportProtocolUDP) {
        const int ttl = 32;
        if (HostInterfaceSetSockOpt(m_descriptor, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, 4) != 0) {
            LogSocketError("setsockopt IP_MULTICAST_TTL failed");
            return false;
        }
    }
    return true;
}

bool LinuxOcp1Socket::Bind(std::uint16_t port)
{
    if (!CheckDescriptor("Trying to bind an invalid socket")) {
        return false;
    }
    const socklen_t length = InitializeSocketAddress(port, m_address);
    if (HostInterfaceBind(m_descriptor, AsAddress(m_address), length) != 0) {
        LogSocketError("Socket bind failed", port);
        return false;
    }
    return true;
}

void LinuxOcp1Socket::ReserveDescriptors()
{
    const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    ReserveDescriptorTable(descriptor);
    ::close(descriptor);
}

bool LinuxOcp1Socket::Listen(std::uint8_t backlog)
{
    if (!CheckDescriptor("Trying to let invalid socket listen")) {
        return false;
    }
    if (HostInterfaceListen(m_descriptor, backlog) != 0) {
        LogSocketError("Socket listen failed", AddressPort());
        return false;
    }
    ReserveDescriptorTable(m_descriptor);
    return true;
}

std::uint16_t LinuxOcp1Socket::GetPort() const
{
    return m_descriptor == -1 ? 0 : HostInterfaceGetPort(m_descriptor);
}

int LinuxOcp1Socket::AcceptDescriptor(sockaddr_storage &peer)
{
    std::memset(&peer, 0, sizeof(peer));
    socklen_t length = AddressLength();
    const int descriptor = HostInterfaceAccept(m_descriptor, AsAddress(peer), &length);
    if (descriptor == -1) {
        const int error = HostInterfaceGetLastSocketError();
        if (error != EINTR && error != ENOTSOCK) {
            OCA_LOG_ERROR("Socket error on accept, errorcode=%d, port=%u", error,
                          static_cast<unsigned int>(AddressPort()));
        }
    }
    return descriptor;
}

bool LinuxOcp1Socket::TakeAccepted(IOcp1Socket &target, int descriptor,
                                   const sockaddr_storage &peer, bool secure, int tlsHandle)
{
    auto *linuxTarget = dynamic_cast<LinuxOcp1Socket *>(&target);
    if (linuxTarget == nullptr) {
        OCA_LOG_ERROR("Passed socket is not a LinuxOcp1Socket");
        CloseDescriptor(descriptor);
        return false;
    }
    linuxTarget->m_networkType = m_networkType;
    linuxTarget->m_descriptor = descriptor;
    linuxTarget->m_address = peer;
    linuxTarget->m_secure = secure;
    linuxTarget->m_tlsHandle = tlsHandle;
    // The peer's numeric address, so that a session can be matched with its subscriber.
    if (!AddressToText(peer, linuxTarget->m_remoteAddress, linuxTarget->m_remotePort)) {
        linuxTarget->m_remoteAddress.clear();
        linuxTarget->m_remotePort = 0;
    }
    linuxTarget->ApplySocketOptions();
    return true;
}

bool LinuxOcp1Socket::Accept(IOcp1Socket &target)
{
    if (!CheckDescriptor("Trying to have an invalid socket accept a connection")) {
        return false;
    }
    sockaddr_storage peer;
    const int descriptor = AcceptDescriptor(peer);
    if (descriptor == -1) {
        return false;
    }
    return TakeAccepted(target, descriptor, peer, false, -1);
}

bool LinuxOcp1Socket::AcceptSecure(IOcp1Socket &target)
{
    if (!CheckDescriptor("Trying to have an invalid socket accept a connection")) {
        return false;
    }
    sockaddr_storage peer;
    const int descriptor = AcceptDescriptor(peer);
    if (descriptor == -1) {
        return false;
    }
    const int tlsHandle = SSLAccept(descriptor);
    if (tlsHandle < 0) {
        OCA_LOG_ERROR("SSLAccept failed socket=%u, errorcode=%d, port=%u",
                      static_cast<unsigned int>(descriptor), tlsHandle,
                      static_cast<unsigned int>(AddressPort()));
        if (!CloseDescriptor(descriptor)) {
            LogSocketError("Socket error when closing");
        }
        return false;
    }
    return TakeAccepted(target, descriptor, peer, true, tlsHandle);
}

bool LinuxOcp1Socket::Reject()
{
    if (!CheckDescriptor("Trying to have an invalid socket reject a connection")) {
        return false;
    }
    sockaddr_storage peer;
    const int descriptor = AcceptDescriptor(peer);
    if (descriptor == -1) {
        return false;
    }
    if (!CloseDescriptor(descriptor)) {
        LogSocketError("Socket error when closing");
        return false;
    }
    return true;
}

bool LinuxOcp1Socket::HasPendingConnection() const
{
    if (m_descriptor == -1) {
        return false;
    }
    pollfd entry { m_descriptor, POLLIN, 0 };
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0;
}

bool LinuxOcp1Socket::GetAddressInfo(const std::string &hostOrIp, sockaddr_storage &address) const
{
    std::string host = hostOrIp;
    if (host.empty()) {
        char name[256] = {};
        if (HostInterfaceGetHostName(name, sizeof(name) - 1) != 0) {
            OCA_LOG_ERROR("Getting the local machine's host name failed, errorcode=%d",
                          HostInterfaceGetLastError());
            host = "localhost";
        } else {
            host = name;
        }
    }
    addrinfo hints {};
    hints.ai_family = Family();
    addrinfo *result = nullptr;
    const int status = HostInterfaceGetAddrInfo(host.c_str(), nullptr, &hints, &result);
    if (status != 0 || result == nullptr) {
        OCA_LOG_ERROR("getaddrinfo failed, errorcode=%d", status);
        HostInterfaceFreeAddrInfo(result);
        return false;
    }
    if (address.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6 *>(&address)->sin6_addr =
            reinterpret_cast<const sockaddr_in6 *>(result->ai_addr)->sin6_addr;
    } else {
        reinterpret_cast<sockaddr_in *>(&address)->sin_addr =
            reinterpret_cast<const sockaddr_in *>(result->ai_addr)->sin_addr;
    }
    HostInterfaceFreeAddrInfo(result);
    return true;
}

bool LinuxOcp1Socket::ResolveAddress(const std::string &hostOrIp, SocketNetworkProtocolType type,
                                     std::string &numeric)
{
    LinuxOcp1Socket resolver;
    resolver.m_networkType = type;
    sockaddr_storage address;
    resolver.InitializeSocketAddress(0, address);
    std::uint16_t port = 0;
    return resolver.GetAddressInfo(hostOrIp, address) && AddressToText(address, numeric, port);
}

bool LinuxOcp1Socket::ConnectDescriptor(const std::string &hostOrIp, std::uint16_t port,
                                        sockaddr_storage &address)
{
    const socklen_t length = InitializeSocketAddress(port, address);
    if (!GetAddressInfo(hostOrIp, address)) {
        m_connectFailure = OcaConnectFailure::Unreachable;
        return false;
    }
    // Connect without blocking, then wait for the outcome at most the connect time-out.
    const int flags = fcntl(m_descriptor, F_GETFL, 0);
    if (flags != -1) {
        fcntl(m_descriptor, F_SETFL, flags | O_NONBLOCK);
    }
    int error = 0;
    if (HostInterfaceConnect(m_descriptor, AsAddress(address), length) != 0) {
        error = HostInterfaceGetLastSocketError();
        if (error == EINPROGRESS) {
            const std::uint32_t start = IOcfTimer::GetTimerTickCount();
            const std::uint32_t timeout = static_cast<std::uint32_t>(g_connectTimeoutMs.load());
            error = ETIMEDOUT;
            for (;;) {
                const std::uint32_t elapsed = IOcfTimer::TicksSince(start);
                if (elapsed >= timeout) {
                    break;
                }
                OcfSelectableSet writeSet;
                writeSet.Add(*this);
                const std::int32_t ready = OcfSelectableSet::Select(
                    nullptr, &writeSet, nullptr, static_cast<std::int32_t>(timeout - elapsed));
                if (ready > 0) {
                    int socketError = 0;
                    socklen_t size = sizeof(socketError);
                    if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &socketError, &size) != 0) {
                        socketError = errno;
                    }
                    error = socketError;
                    break;
                }
                if (ready < 0 && HostInterfaceGetLastSelectError() != EINTR) {
                    error = HostInterfaceGetLastSelectError();
                    break;
                }
            }
        }
    }
    if (flags != -1) {
        fcntl(m_descriptor, F_SETFL, flags);
    }
    if (error != 0) {
        m_connectFailure = FailureOfError(error);
        OCA_LOG_ERROR("Socket error on connect (hostOrIp %s, port %u), errorcode=%d",
                      hostOrIp.c_str(), static_cast<unsigned int>(port), error);
        return false;
    }
    m_connectFailure = OcaConnectFailure::None;
    return true;
}

bool LinuxOcp1Socket::Connect(const std::string &hostOrIp, std::uint16_t port)
{
    if (!CheckDescriptor("Trying to have an invalid socket connect")) {
        return false;
    }
    sockaddr_storage address;
    if (!ConnectDescriptor(hostOrIp, port, address)) {
        return false;
    }
    m_address = address;
    m_secure = false;
    m_remoteAddress = hostOrIp;
    m_remotePort = port;
    return true;
}

bool LinuxOcp1Socket::ConnectSecure(const std::string &hostOrIp, std::uint16_t port,
                                    const std::string &pskIdentity)
{
    if (!CheckDescriptor("Trying to have an invalid socket connect")) {
        return false;
    }
    sockaddr_storage address;
    if (!ConnectDescriptor(hostOrIp, port, address)) {
        return false;
    }
    m_address = address;
    m_tlsHandle = SSLConnect(m_descriptor, pskIdentity.c_str());
    if (m_tlsHandle < 0) {
        m_connectFailure = OcaConnectFailure::Handshake;
        OCA_LOG_ERROR("SSLConnect failed socket=%u, errorcode=%d, port=%u",
                      static_cast<unsigned int>(m_descriptor), m_tlsHandle,
                      static_cast<unsigned int>(port));
        m_tlsHandle = -1;
        return false;
    }
    m_secure = true;
    m_remoteAddress = hostOrIp;
    m_remotePort = port;
    return true;
}

int LinuxOcp1Socket::Send(const void *data, int length)
{
    if (!CheckDescriptor("Trying to have an invalid socket send")) {
        return -1;
    }
    if (length < 0) {
        return -1;
    }
    const int sent = m_secure
        ? SSLSend(m_tlsHandle, data, static_cast<std::size_t>(length))
        : static_cast<int>(HostInterfaceSend(m_descriptor, data, static_cast<std::size_t>(length),
                                             MSG_DONTWAIT | MSG_NOSIGNAL));
    if (sent == -1) {
        const int error = HostInterfaceGetLastSocketError();
        // A stream whose send buffer is full takes nothing now; that is no error.
        if (m_transportType == SocketTransportProtocolTCP &&
            (error == EAGAIN || error == EWOULDBLOCK)) {
            return 0;
        }
        LogStreamError("Socket error on send", error);
    }
    return sent;
}

int LinuxOcp1Socket::SendTo(const void *data, int length, const std::string &hostOrIp,
                            std::uint16_t port)
{
    if (!CheckDescriptor("Trying to have an invalid socket send to")) {
        return -1;
    }
    sockaddr_storage address;
    const socklen_t addressLength = InitializeSocketAddress(port, address);
    if (length < 0 || !GetAddressInfo(hostOrIp, address)) {
        return -1;
    }
    const auto sent = static_cast<int>(
        HostInterfaceSendTo(m_descriptor, data, static_cast<std::size_t>(length),
                            MSG_DONTWAIT | MSG_NOSIGNAL, AsAddress(address), addressLength));
    if (sent == -1) {
        LogSocketError("Socket error on send", port);
    }
    return sent;
}

int LinuxOcp1Socket::Receive(void *buffer, int size)
{
    if (!CheckDescriptor("Trying to have an invalid socket receive")) {
        return -1;
    }
    if (size < 0) {
        return -1;
    }
    const int received = m_secure
        ? SSLReceive(m_tlsHandle, buffer, static_cast<std::size_t>(size), 500)
        : static_cast<int>(
              HostInterfaceReceive(m_descriptor, buffer, static_cast<std::size_t>(size), 0));
    if (received == -1) {
        LogStreamError("Socket error on recv", HostInterfaceGetLastSocketError());
    }
    return received;
}

int LinuxOcp1Socket::ReceiveFrom(void *buffer, int size, std::string &address, std::uint16_t &port)
{
    address.clear();
    port = 0;
    if (!CheckDescriptor("Trying to have an invalid socket receive from")) {
        return -1;
    }
    if (size < 0) {
        return -1;
    }
    sockaddr_storage sender {};
    socklen_t length = sizeof(sender);
    const auto received = static_cast<int>(HostInterfaceReceiveFrom(
        m_descriptor, buffer, static_cast<std::size_t>(size), 0, AsAddress(sender), &length));
    if (received == -1) {
        LogSocketError("Socket error on recvfrom", AddressPort());
        return -1;
    }
    if (!AddressToText(sender, address, port)) {
        address.clear();
        port = 0;
        OCA_LOG_ERROR("Error converting socket address to string");
        return -1;
    }
    return received;
}

bool LinuxOcp1Socket::MulticastGroupAction(const std::string &group, bool join)
{
    if (!CheckDescriptor("Trying to have an invalid socket perform a multicast group action")) {
        return false;
    }
    int result = 0;
    if (m_networkType == SocketNetworkProtocolIPv6) {
        ipv6_mreq request {};
        const int parsed = inet_pton(AF_INET6, group.c_str(), &request.ipv6mr_multiaddr);
        if (parsed <= 0) {
            OCA_LOG_ERROR("Error parsing multicast IP address, errorcode=%d", parsed);
            return false;
        }
        request.ipv6mr_interface = 0;
        result = HostInterfaceSetSockOpt(m_descriptor, IPPROTO_IPV6,
                                         join ? IPV6_JOIN_GROUP : IPV6_LEAVE_GROUP, &request,
                                         sizeof(request));
    } else {
        ip_mreq request {};
        const int parsed = inet_pton(AF_INET, group.c_str(), &request.imr_multiaddr);
        if (parsed <= 0) {
            OCA_LOG_ERROR("Error parsing multicast IP address, errorcode=%d", parsed);
            return false;
        }
        request.imr_interface.s_addr = htonl(INADDR_ANY);
        result = HostInterfaceSetSockOpt(m_descriptor, IPPROTO_IP,
                                         join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request,
                                         sizeof(request));
    }
    if (result == -1) {
        OCA_LOG_ERROR("Socket error when performing multicast group action (join=%d), errorcode=%d",
                      join ? 1 : 0, HostInterfaceGetLastSocketError());
        return false;
    }
    return true;
}

bool LinuxOcp1Socket::JoinMulticastGroup(const std::string &group)
{
    return MulticastGroupAction(group, true);
}

bool LinuxOcp1Socket::LeaveMulticastGroup(const std::string &group)
{
    return MulticastGroupAction(group, false);
}

void LinuxOcp1Socket::CloseTls()
{
    if (m_secure && m_tlsHandle != -1) {
        SSLClose(m_tlsHandle);
        m_tlsHandle = -1;
    }
}

bool LinuxOcp1Socket::Shutdown()
{
    if (!CheckDescriptor("Trying to have an invalid socket shutdown")) {
        return false;
    }
    CloseTls();
    if (HostInterfaceShutdown(m_descriptor, SHUT_WR) == -1) {
        // Not connected any more (the peer reset it): the reset was reported already.
        if (HostInterfaceGetLastSocketError() != ENOTCONN) {
            LogSocketError("Socket error when shutting down");
        }
        return false;
    }
    return true;
}

bool LinuxOcp1Socket::Close()
{
    if (!CheckDescriptor("Trying to have an invalid socket close")) {
        return false;
    }
    CloseTls();
    if (!CloseDescriptor(m_descriptor)) {
        const int error = HostInterfaceGetLastSocketError();
        // On Linux the descriptor is released even when close reports an interruption.
        if (error != EINTR) {
            OCA_LOG_ERROR("Socket error when closing, errorcode=%d", error);
            return false;
        }
    }
    m_descriptor = -1;
    m_secure = false;
    m_remoteAddress.clear();
    m_remotePort = 0;
    return true;
}

template<typename T>
bool LinuxOcp1Socket::SetWhileClosed(T &member, T value, const char *refusal)
{
    if (m_descriptor != -1) {
        OCA_LOG_WARNING("%s", refusal);
        return false;
    }
    member = value;
    return true;
}

bool LinuxOcp1Socket::SetNetworkProtocolType(SocketNetworkProtocolType type)
{
    return SetWhileClosed(m_networkType, type,
                          "Trying to set the network protocol type on an open socket");
}

bool LinuxOcp1Socket::SetTransportProtocolType(SocketTransportProtocolType type)
{
    return SetWhileClosed(m_transportType, type,
                          "Trying to set the transport protocol type on an open socket");
}
