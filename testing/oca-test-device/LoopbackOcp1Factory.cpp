#include "LoopbackOcp1Factory.h"

#include "AmpFaultStream.h"
#include "IOcp1Socket.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <net/if.h>

namespace {
class LoopbackSocket;
// Every socket the factory made and that still exists.
std::mutex g_socketsMutex;
std::set<LoopbackSocket *> g_sockets;

// A Linux socket whose Bind takes the loopback address (when loopback is set); its stream
// carries the object faults; everything else passes through.
class LoopbackSocket : public IOcp1Socket
{
public:
    LoopbackSocket(IOcp1Socket *inner, bool loopback, std::uint32_t bindAddress)
        : m_inner(inner)
        , m_loopback(loopback)
        , m_bindAddress(bindAddress)
    {
        const std::lock_guard<std::mutex> lock(g_socketsMutex);
        g_sockets.insert(this);
    }
    ~LoopbackSocket() override
    {
        const std::lock_guard<std::mutex> lock(g_socketsMutex);
        g_sockets.erase(this);
    }

    std::int32_t GetDescriptor() const override { return m_inner->GetDescriptor(); }
    bool ReceiveDataPending() const override { return m_inner->ReceiveDataPending(); }
    bool Open() override { return m_inner->Open(); }
    bool Bind(std::uint16_t port) override
    {
        if (!m_loopback)
            return m_inner->Bind(port);
        const int descriptor = m_inner->GetDescriptor();
        if (descriptor < 0)
            return false;
        if (m_ipv6) {
            sockaddr_in6 address {};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(port);
            address.sin6_addr = in6addr_loopback;
            return ::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        }
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(m_bindAddress != 0 ? m_bindAddress : INADDR_LOOPBACK);
        return ::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    bool Listen(std::uint8_t backlog) override { return m_inner->Listen(backlog); }
    std::uint16_t GetPort() const override { return m_inner->GetPort(); }
    bool Accept(IOcp1Socket &target) override { return m_inner->Accept(unwrap(target)); }
    bool AcceptSecure(IOcp1Socket &target) override
    {
        return m_inner->AcceptSecure(unwrap(target));
    }
    bool Reject() override { return m_inner->Reject(); }
    bool HasPendingConnection() const override { return m_inner->HasPendingConnection(); }
    bool Connect(const std::string &host, std::uint16_t port) override
    {
        return m_inner->Connect(host, port);
    }
    bool ConnectSecure(const std::string &host, std::uint16_t port,
                       const std::string &identity) override
    {
        return m_inner->ConnectSecure(host, port, identity);
    }
    int Send(const void *data, int length) override
    {
        return m_faults.send(*m_inner, data, length);
    }
    int SendTo(const void *data, int length, const std::string &host, std::uint16_t port) override
    {
        return m_inner->SendTo(data, length, host, port);
    }
    int Receive(void *buffer, int size) override
    {
        return m_faults.receive(*m_inner, buffer, size);
    }
    int ReceiveFrom(void *buffer, int size, std::string &address, std::uint16_t &port) override
    {
        return m_inner->ReceiveFrom(buffer, size, address, port);
    }
    bool JoinMulticastGroup(const std::string &group) override
    {
        return m_inner->JoinMulticastGroup(group);
    }
    bool LeaveMulticastGroup(const std::string &group) override
    {
        return m_inner->LeaveMulticastGroup(group);
    }
    const std::string &GetRemoteAddress() const override { return m_inner->GetRemoteAddress(); }
    std::uint16_t GetRemotePort() const override { return m_inner->GetRemotePort(); }
    bool Shutdown() override { return m_inner->Shutdown(); }
    bool Close() override { return m_inner->Close(); }
    bool SetNetworkProtocolType(SocketNetworkProtocolType type) override
    {
        if (!m_inner->SetNetworkProtocolType(type))
            return false;
        m_ipv6 = type == SocketNetworkProtocolIPv6;
        return true;
    }
    bool SetTransportProtocolType(SocketTransportProtocolType type) override
    {
        return m_inner->SetTransportProtocolType(type);
    }

private:
    static IOcp1Socket &unwrap(IOcp1Socket &socket)
    {
        auto *wrapped = dynamic_cast<LoopbackSocket *>(&socket);
        return wrapped != nullptr ? *wrapped->m_inner : socket;
    }

    std::unique_ptr<IOcp1Socket> m_inner;
    AmpFaultStream m_faults;
    bool m_loopback;
    std::uint32_t m_bindAddress;
    bool m_ipv6 = false;
};
} // namespace

IOcp1Socket *LoopbackOcp1Factory::CreateSocket() const
{
    return new LoopbackSocket(Ocp1RecordingFactory::CreateSocket(), m_loopback, m_bindAddress);
}

void LoopbackOcp1Factory::ShutdownAllSockets()
{
    const std::lock_guard<std::mutex> lock(g_socketsMutex);
    for (LoopbackSocket *socket : g_sockets) {
        if (socket->GetDescriptor() >= 0)
            ::shutdown(socket->GetDescriptor(), SHUT_RDWR);
    }
}

IOcp1Service *LoopbackOcp1Factory::CreateRegistrationService() const
{
    return m_dnssd ? Ocp1HostInterfaceLinuxFactory::CreateRegistrationService()
                   : Ocp1RecordingFactory::CreateRegistrationService();
}

IOcp1ServiceBrowser *LoopbackOcp1Factory::CreateServiceBrowser(std::uint16_t maxServices) const
{
    return m_dnssd ? Ocp1HostInterfaceLinuxFactory::CreateServiceBrowser(maxServices)
                   : Ocp1RecordingFactory::CreateServiceBrowser(maxServices);
}

bool LoopbackOcp1Factory::InPrivateNetworkNamespace()
{
    // Told by this namespace's own links, which need no access to another process: a fresh
    // namespace holds lo and at most the test scripts' veth pair (scripts/in-netns.sh). Any
    // other link (a LAN card, a bridge, a container's eth0) counts as the host's network.
    struct if_nameindex *links = if_nameindex();
    if (links == nullptr)
        return false;
    bool onlyOwn = true;
    for (const struct if_nameindex *link = links; link->if_index != 0; ++link) {
        const std::string name = link->if_name;
        if (name != "lo" && name != "tesk0" && name != "tesk1")
            onlyOwn = false;
    }
    if_freenameindex(links);
    return onlyOwn;
}
