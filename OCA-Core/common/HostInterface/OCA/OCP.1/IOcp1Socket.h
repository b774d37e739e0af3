#pragma once

#include "IOcfSelectable.h"
#include "OcaConnectFailure.h"
#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

// A TCP or UDP socket of the OCP.1 network. Operations that give bool answer false on
// failure; the byte-count operations give -1.
class ASTREL_EXPORT IOcp1Socket : public IOcfSelectable
{
public:
    virtual bool Open() = 0;
    // Port 0 lets the system choose; GetPort then tells which.
    virtual bool Bind(std::uint16_t port) = 0;
    virtual bool Listen(std::uint8_t backlog) = 0;
    virtual std::uint16_t GetPort() const = 0;
    virtual bool Accept(IOcp1Socket &target) = 0;
    virtual bool AcceptSecure(IOcp1Socket &target) = 0;
    // Accepts one pending connection and closes it at once.
    virtual bool Reject() = 0;
    // True when a listening socket has a connection waiting to be accepted; never blocks.
    virtual bool HasPendingConnection() const { return false; }
    virtual bool Connect(const std::string &hostOrIp, std::uint16_t port) = 0;
    virtual bool ConnectSecure(const std::string &hostOrIp, std::uint16_t port,
                               const std::string &pskIdentity) = 0;
    // Why the last Open, Connect or ConnectSecure that failed did so; asked after a failure.
    virtual OcaConnectFailure GetConnectFailure() const { return OcaConnectFailure::Other; }
    // The bytes taken, which may be fewer than given; on a stream 0 while its send buffer is
    // full.
    virtual int Send(const void *data, int length) = 0;
    virtual int SendTo(const void *data, int length, const std::string &hostOrIp,
                       std::uint16_t port) = 0;
    // 0 when the peer closed.
    virtual int Receive(void *buffer, int size) = 0;
    virtual int ReceiveFrom(void *buffer, int size, std::string &address, std::uint16_t &port) = 0;
    virtual bool JoinMulticastGroup(const std::string &group) = 0;
    virtual bool LeaveMulticastGroup(const std::string &group) = 0;
    virtual const std::string &GetRemoteAddress() const = 0;
    virtual std::uint16_t GetRemotePort() const = 0;
    virtual bool Shutdown() = 0;
    virtual bool Close() = 0;
    // Only while closed.
    virtual bool SetNetworkProtocolType(SocketNetworkProtocolType type) = 0;
    virtual bool SetTransportProtocolType(SocketTransportProtocolType type) = 0;
};
