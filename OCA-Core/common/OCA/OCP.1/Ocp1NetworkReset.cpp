// The device reset of Ocp1Network: the armed reset socket, the check of a reset datagram and
// the sending side for controllers.

#include "IOcp1Socket.h"
#include "OcfLog.h"
#include "Ocp1HostInterface.h"
#include "Ocp1Network.h"

namespace {
constexpr unsigned int KeySize = 16;

// Compares in time independent of where the keys differ.
bool KeysEqual(const unsigned char *a, const unsigned char *b)
{
    unsigned char difference = 0;
    for (unsigned int i = 0; i < KeySize; ++i) {
        difference = static_cast<unsigned char>(difference | (a[i] ^ b[i]));
    }
    return difference == 0;
}
} // namespace

OcaStatus Ocp1Network::SetResetKey(OcaBlobFixedLen<16> const &key, OcaNetworkAddress const &address)
{
    std::unique_ptr<Ocp1NetworkAddress> resetAddress(Ocp1NetworkAddress::CreateFromBase(address));
    if (!resetAddress) {
        // Not an OCP.1 address: refused, and the armed key stays as it was.
        return OCASTATUS_PARAMETER_ERROR;
    }
    {
        Lock lock(*this);
        CloseDeviceResetSocket();
    }
    if (resetAddress->GetPort() == 0) {
        OCA_LOG_ERROR("Specific port should be given");
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    Lock lock(*this);
    m_pDeviceResetSocket = Ocp1HostInterface::GetInstance()->RetrieveSocket(
        SocketNetworkProtocolIPv4, SocketTransportProtocolUDP);
    if (m_pDeviceResetSocket == nullptr) {
        OCA_LOG_ERROR("Unable to retrieve socket from pool");
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!m_pDeviceResetSocket->Open() || !m_pDeviceResetSocket->Bind(resetAddress->GetPort())) {
        OCA_LOG_ERROR("Unable to bind socket to port %u",
                      static_cast<unsigned int>(resetAddress->GetPort()));
        ReleaseListenSocket(m_pDeviceResetSocket);
        return OCASTATUS_DEVICE_ERROR;
    }
    m_resetAddress = *resetAddress;
    m_resetKey = key;
    const std::string &host = resetAddress->GetDestHostOrIPAddress().GetText();
    if (!host.empty() && !m_pDeviceResetSocket->JoinMulticastGroup(host)) {
        OCA_LOG_WARNING("Unable to join multicast group %s, will accept unicast message on port %u",
                        host.c_str(), static_cast<unsigned int>(resetAddress->GetPort()));
        m_resetAddress = Ocp1NetworkAddress(OcaString(), resetAddress->GetPort());
    }
    return OCASTATUS_OK;
}

void Ocp1Network::CloseDeviceResetSocket()
{
    if (m_pDeviceResetSocket == nullptr) {
        return;
    }
    const std::string &host = m_resetAddress.GetDestHostOrIPAddress().GetText();
    if (!host.empty() && !m_pDeviceResetSocket->LeaveMulticastGroup(host)) {
        OCA_LOG_ERROR("Unable to leave multicast group for receiving DeviceReset messages");
    }
    if (!m_pDeviceResetSocket->Close()) {
        OCA_LOG_ERROR("Unable to close socket for receiving DeviceReset messages");
    }
    ReleaseSocket(m_pDeviceResetSocket);
}

bool Ocp1Network::HasDeviceResetSocket() const
{
    Lock lock(*this);
    return m_pDeviceResetSocket != nullptr;
}

void Ocp1Network::ReadDeviceResetDatagram()
{
    // One byte more than a reset message, so that a longer datagram is seen as such.
    unsigned char buffer[DEVICE_RESET_MESSAGE_SIZE + 1] = {};
    std::string sender;
    std::uint16_t senderPort = 0;
    const int received =
        m_pDeviceResetSocket->ReceiveFrom(buffer, sizeof(buffer), sender, senderPort);
    if (received != static_cast<int>(DEVICE_RESET_MESSAGE_SIZE)) {
        OCA_LOG_ERROR("Invalid length (%d) message received on DeviceReset socket", received);
        return;
    }
    OCA_LOG_INFO("Received DeviceReset message");
    unsigned int remaining = DEVICE_RESET_MESSAGE_SIZE;
    const unsigned char *cursor = buffer;
    unsigned long long sentinel = 0;
    OcaBlobFixedLen<16> key;
    if (!m_reader.Read(remaining, &cursor, sentinel) ||
        !key.Unmarshal(remaining, &cursor, m_reader)) {
        OCA_LOG_ERROR("Incorrectly formatted DeviceReset message received");
        return;
    }
    if (sentinel != DEVICE_RESET_SENTINEL) {
        OCA_LOG_ERROR("Incorrect sentinel received");
        return;
    }
    if (!KeysEqual(key.GetData(), m_resetKey.GetData())) {
        OCA_LOG_INFO("Reset key did not match set key");
        return;
    }
    OCA_LOG_INFO("Accepted DeviceReset message from %s, port %u", sender.c_str(),
                 static_cast<unsigned int>(senderPort));
    m_resetReceived = true;
    CloseDeviceResetSocket();
}

bool Ocp1Network::HasReceivedDeviceResetRequest() const
{
    Lock lock(*this);
    const bool received = m_resetReceived;
    m_resetReceived = false;
    return received;
}

bool Ocp1Network::SendResetMessage(const std::string &host, std::uint16_t port,
                                   const OcaBlobFixedLen<16> &key)
{
    Lock lock(*this);
    return SendResetDatagram(host, port, key);
}

bool Ocp1Network::SendResetDatagram(const std::string &host, std::uint16_t port,
                                    const OcaBlobFixedLen<16> &key)
{
    if (m_pNotificationSendSocket == nullptr) {
        OCA_LOG_ERROR("No socket available for sending the reset message");
        return false;
    }
    unsigned char datagram[DEVICE_RESET_MESSAGE_SIZE] = {};
    unsigned char *cursor = datagram;
    m_writer.Write(static_cast<unsigned long long>(DEVICE_RESET_SENTINEL), &cursor);
    key.Marshal(&cursor, m_writer);
    const int sent = m_pNotificationSendSocket->SendTo(
        datagram, static_cast<int>(DEVICE_RESET_MESSAGE_SIZE), host, port);
    if (sent != static_cast<int>(DEVICE_RESET_MESSAGE_SIZE)) {
        OCA_LOG_ERROR("Sending the reset message failed");
        return false;
    }
    OCA_LOG_INFO("Sent reset message to address %s, port %u", host.c_str(),
                 static_cast<unsigned int>(port));
    return true;
}

bool Ocp1Network::SendResetMessageToDevice(std::uint16_t sessionID, std::uint16_t port,
                                           const OcaBlobFixedLen<16> &key)
{
    Lock lock(*this);
    const Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (connection == nullptr || connection->GetSocket() == nullptr) {
        return false;
    }
    const std::string host = connection->GetSocket()->GetRemoteAddress();
    return SendResetDatagram(host, port, key);
}

bool Ocp1Network::SendResetMessageToAllDevices(const Ocp1NetworkAddress &address,
                                               const OcaBlobFixedLen<16> &key)
{
    Lock lock(*this);
    return SendResetDatagram(address.GetDestHostOrIPAddress().GetText(), address.GetPort(), key);
}
