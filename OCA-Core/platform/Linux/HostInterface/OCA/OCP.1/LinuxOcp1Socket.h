#pragma once

#include "IOcp1Socket.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>

// An OCP.1 socket on the Linux socket interface. The descriptor stays blocking; sends pass
// MSG_DONTWAIT | MSG_NOSIGNAL, and a connect is bounded by the connect time-out.
class LinuxOcp1Socket : public IOcp1Socket
{
public:
    static constexpr std::int32_t DefaultConnectTimeoutMs = 21000;

    LinuxOcp1Socket() = default;
    ~LinuxOcp1Socket() override;
    LinuxOcp1Socket(const LinuxOcp1Socket &) = delete;
    LinuxOcp1Socket &operator=(const LinuxOcp1Socket &) = delete;

    // Grows the process's descriptor table (and its soft limit) at once to what a listen
    // socket's sessions can take, as Listen does; see Ocp1HostInterfaceLinuxFactory.
    static void ReserveDescriptors();
    // For tests: the bound of connection establishment (ms).
    static void SetConnectTimeoutForTesting(std::int32_t timeoutMs);
    static std::int32_t GetConnectTimeout();

    std::int32_t GetDescriptor() const override { return m_descriptor; }
    bool ReceiveDataPending() const override;
    bool Open() override;
    bool Bind(std::uint16_t port) override;
    bool Listen(std::uint8_t backlog) override;
    std::uint16_t GetPort() const override;
    bool Accept(IOcp1Socket &target) override;
    bool AcceptSecure(IOcp1Socket &target) override;
    bool Reject() override;
    bool HasPendingConnection() const override;
    bool Connect(const std::string &hostOrIp, std::uint16_t port) override;
    bool ConnectSecure(const std::string &hostOrIp, std::uint16_t port,
                       const std::string &pskIdentity) override;
    OcaConnectFailure GetConnectFailure() const override { return m_connectFailure; }
    int Send(const void *data, int length) override;
    int SendTo(const void *data, int length, const std::string &hostOrIp,
               std::uint16_t port) override;
    int Receive(void *buffer, int size) override;
    int ReceiveFrom(void *buffer, int size, std::string &address, std::uint16_t &port) override;
    bool JoinMulticastGroup(const std::string &group) override;
    bool LeaveMulticastGroup(const std::string &group) override;
    const std::string &GetRemoteAddress() const override { return m_remoteAddress; }
    std::uint16_t GetRemotePort() const override { return m_remotePort; }
    bool Shutdown() override;
    bool Close() override;
    bool SetNetworkProtocolType(SocketNetworkProtocolType type) override;
    bool SetTransportProtocolType(SocketTransportProtocolType type) override;

    // Numeric text of the first address of the family that the host resolves to (an empty
    // host is the local machine). False, logged, when it does not resolve.
    static bool ResolveAddress(const std::string &hostOrIp, SocketNetworkProtocolType type,
                               std::string &numeric);

private:
    // False, with the warning attempt, while the socket has no descriptor.
    bool CheckDescriptor(const char *attempt) const;
    // Logs "what, errorcode=<last socket error>", with ", port=<port>" when port is given.
    static void LogSocketError(const char *what, int port = -1);
    // The same at the level for a given error code; each kind (text and code) at most once a
    // second, with the count of the lines held back since.
    static void LogSocketEvent(std::uint8_t level, const char *what, int error, int port = -1);
    // An error of a send or receive on the connection: a reset by the peer (ECONNRESET) or a
    // send to a peer that has closed (EPIPE) at Info, any other error as "what" at Error.
    void LogStreamError(const char *what, int error) const;
    // Sets a protocol member while the socket is not open; refuses with the warning refusal.
    template<typename T> bool SetWhileClosed(T &member, T value, const char *refusal);
    int Family() const;
    socklen_t AddressLength() const;
    std::uint16_t AddressPort() const;
    // A wildcard address of the family with the port in network order; returns its length.
    socklen_t InitializeSocketAddress(std::uint16_t port, sockaddr_storage &address) const;
    bool GetAddressInfo(const std::string &hostOrIp, sockaddr_storage &address) const;
    bool ApplySocketOptions();
    // Accepts one connection: the new descriptor, or -1 (logged unless interrupted).
    int AcceptDescriptor(sockaddr_storage &peer);
    bool TakeAccepted(IOcp1Socket &target, int descriptor, const sockaddr_storage &peer,
                      bool secure, int tlsHandle);
    bool ConnectDescriptor(const std::string &hostOrIp, std::uint16_t port,
                           sockaddr_storage &address);
    bool MulticastGroupAction(const std::string &group, bool join);
    void CloseTls();
    static bool CloseDescriptor(int descriptor);

    SocketNetworkProtocolType m_networkType = SocketNetworkProtocolIPv4;
    SocketTransportProtocolType m_transportType = SocketTransportProtocolTCP;
    int m_descriptor = -1;
    sockaddr_storage m_address {};
    std::string m_remoteAddress;
    std::uint16_t m_remotePort = 0;
    bool m_secure = false;
    int m_tlsHandle = -1;
    OcaConnectFailure m_connectFailure = OcaConnectFailure::None;
};
