#include "Ocp1SocketConnection.h"

#include "IOcfTimer.h"
#include "IOcp1ServiceBrowser.h"
#include "IOcp1Socket.h"
#include "OcaCommandHandlerController.h"
#include "OcaMessageGeneral.h"
#include "OcaMessageKeepAlive.h"
#include "OcfLog.h"
#include "OcfWipe.h"
#include "Ocp1HostInterface.h"
#include "Ocp1LogLimit.h"
#include "Ocp1Network.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// The PDU header after the sync byte.
constexpr std::uint32_t HeaderSize = 9;
// Smallest command, response or notification: its own size field.
constexpr std::uint32_t MinimumMessageSize = 4;
} // namespace

Ocp1SocketConnection::Ocp1SocketConnection(Ocp1Network &network,
                                           Ocp1MessageHeader::Pool &headerPool,
                                           std::uint32_t bufferSize)
    : m_network(network)
    , m_headerPool(headerPool)
    , m_pSocket(Ocp1HostInterface::GetInstance()->RetrieveSocket(SocketNetworkProtocolIPv4,
                                                                 SocketTransportProtocolTCP))
    , m_receiveChunk(new unsigned char[SOCKETRECEIVEBUFFERSIZE])
    , m_sendBuffer(new unsigned char[bufferSize > 0 ? bufferSize : 1])
    , m_receiveBuffer(new unsigned char[bufferSize > 0 ? bufferSize : 1])
    , m_bufferSize(bufferSize)
    , m_pReceiveHeader(headerPool.RetrieveObject())
{ }

Ocp1SocketConnection::~Ocp1SocketConnection()
{
    DiscardReceived();
    for (OcaMessageGeneral *message : m_pendingMessages) {
        m_network.ReturnMessage(message);
    }
    Ocp1HostInterface::GetInstance()->ReleaseSocket(m_pSocket);
    m_headerPool.ReturnObject(m_pReceiveHeader);
    m_pServiceBrowser = nullptr;
}

void Ocp1SocketConnection::SetSocketConnectionParameters(std::uint16_t sessionID,
                                                         std::uint16_t heartbeatTime,
                                                         bool keepAfterLoss)
{
    m_sessionID = sessionID;
    m_heartbeatTime = heartbeatTime;
    m_keepAfterLoss = keepAfterLoss;
    m_state = Connected;
    m_keepAliveReceived = false;
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    m_lastSendTime = now;
    m_lastReceiveTime = now;
    DiscardReceived();
    m_receiveState = SeekSync;
    m_messagesLeft = 0;
    m_messageSize = 0;
    m_pduLeft = 0;
    m_queued = false;
    m_outgoing.clear();
    m_outgoingSent = 0;
    m_reserved = 0;
    m_dropLogged = false;
    m_polling = Polling();
}

void Ocp1SocketConnection::SetBrowsedParameters(IOcp1ServiceBrowser *browser,
                                                const OcaString &deviceName)
{
    m_pServiceBrowser = browser;
    m_browsedDeviceName = deviceName;
}

Ocp1SocketConnection::RunResult Ocp1SocketConnection::Run(bool readSocket)
{
    RunResult result = RunConnectionLost;
    if (m_state == Connected) {
        ReceiveFromSocket(readSocket);
        const bool keepAliveOk = HandleKeepAlive();
        // Messages decoded in this call come first; the loss is seen on the next pass.
        if (!m_pendingMessages.empty()) {
            result = RunMessagesPending;
        } else if (m_state != Connected || !keepAliveOk) {
            result = RunConnectionLost;
        } else {
            result = RunIdle;
        }
    }
    if (m_state != Connected) {
        m_receiveState = SeekSync;
    }
    if (result == RunConnectionLost && m_pServiceBrowser != nullptr &&
        m_browsedDeviceName.GetByteLength() > 0 &&
        !m_pServiceBrowser->ReconfirmService(m_browsedDeviceName.GetText())) {
        OCA_LOG_WARNING("Failed to reconfirm service for hostname %s",
                        m_browsedDeviceName.GetValue());
    }
    return result;
}

void Ocp1SocketConnection::ReceiveFromSocket(bool readSocket)
{
    if (m_state != Connected) {
        return;
    }
    const std::uint32_t room = std::min(m_bufferSize - m_receiveFill, SOCKETRECEIVEBUFFERSIZE);
    // A full buffer or a session at its limit waits; the peer is held back by TCP.
    if (readSocket && room > 0 && !IsAtPendingLimit()) {
        const int received = m_pSocket != nullptr
            ? m_pSocket->Receive(m_receiveChunk.get(), static_cast<int>(room))
            : -1;
        if (received < 1) {
            m_state = Closed;
        } else {
            std::memcpy(m_receiveBuffer.get() + m_receiveFill, m_receiveChunk.get(),
                        static_cast<std::size_t>(received));
            OcfWipe(m_receiveChunk.get(), static_cast<std::size_t>(received));
            m_receiveFill += static_cast<std::uint32_t>(received);
        }
    }
    std::uint32_t remaining = m_receiveFill;
    while (m_state == Connected && remaining != 0 && !IsAtPendingLimit()) {
        if (!ReceiveStep(remaining)) {
            return;
        }
    }
}

bool Ocp1SocketConnection::ReceiveStep(std::uint32_t &remaining)
{
    switch (m_receiveState) {
    case SeekSync:
        return ReadSync(remaining);
    case ReadHeader:
        return ReadPduHeader(remaining);
    case ReadMessages:
        return m_pReceiveHeader->GetMessageType() == OcaHeader::OCA_MSG_KEEP_ALIVE
            ? ReadKeepAlive(remaining)
            : ReadMessage(remaining);
    case SkipMessage:
        return Skip(remaining);
    }
    return false;
}

void Ocp1SocketConnection::Compact(std::uint32_t remaining)
{
    if (remaining != m_receiveFill) {
        std::memmove(m_receiveBuffer.get(), m_receiveBuffer.get() + (m_receiveFill - remaining),
                     remaining);
        // What was read may have been a key: the bytes behind the kept ones are zeroed.
        OcfWipe(m_receiveBuffer.get() + remaining, m_receiveFill - remaining);
        m_receiveFill = remaining;
    }
}

void Ocp1SocketConnection::DiscardReceived()
{
    OcfWipe(m_receiveBuffer.get(), m_receiveFill);
    m_receiveFill = 0;
}

void Ocp1SocketConnection::DropFront(std::uint32_t count)
{
    Compact(m_receiveFill - count);
}

void Ocp1SocketConnection::InvalidHeader()
{
    OCA_LOG_ERROR("Invalid header detected.\n");
    m_receiveState = SeekSync;
}

bool Ocp1SocketConnection::ReadSync(std::uint32_t &remaining)
{
    const unsigned char *begin = m_receiveBuffer.get();
    const unsigned char *sync =
        static_cast<const unsigned char *>(std::memchr(begin, MESSAGESYNCVAL, m_receiveFill));
    if (sync == nullptr) {
        OCA_LOG_ERROR("Invalid stream detected.\n");
        DiscardReceived();
        remaining = 0;
        return false;
    }
    const auto dropped = static_cast<std::uint32_t>(sync - begin) + 1;
    DropFront(dropped);
    remaining -= dropped;
    m_receiveState = ReadHeader;
    return true;
}

bool Ocp1SocketConnection::ReadPduHeader(std::uint32_t &remaining)
{
    if (m_pReceiveHeader == nullptr) {
        // No header object: nothing can be decoded on this connection.
        InvalidHeader();
        DiscardReceived();
        remaining = 0;
        return false;
    }
    if (remaining < HeaderSize) {
        return false;
    }
    const unsigned char *cursor = m_receiveBuffer.get();
    unsigned int left = remaining;
    const bool ok = m_pReceiveHeader->Unmarshal(left, &cursor, m_network.GetReader());
    const bool keepAlive = m_pReceiveHeader->GetMessageType() == OcaHeader::OCA_MSG_KEEP_ALIVE;
    const std::uint32_t minimumSize = HeaderSize + (keepAlive ? 2 : 0);
    // A keep-alive whose payload cannot fit the buffer could never be read.
    if (!ok || m_pReceiveHeader->GetProtocolVersion() != Ocp1MessageHeader::m_latestProtocolVersion ||
        m_pReceiveHeader->GetMessageSize() < minimumSize ||
        (keepAlive && m_pReceiveHeader->GetMessageSize() - HeaderSize > m_bufferSize)) {
        // The sync byte was not one: the search goes on from the byte after it.
        InvalidHeader();
        return true;
    }
    remaining = left;
    m_messagesLeft = m_pReceiveHeader->GetMessageCount();
    m_pduLeft = m_pReceiveHeader->GetMessageSize() - HeaderSize;
    m_receiveState = ReadMessages;
    Compact(remaining);
    if (m_messagesLeft == 0 && !keepAlive) {
        return DropRestOfPdu("holds no message");
    }
    return true;
}

void Ocp1SocketConnection::MessageHandled()
{
    m_messageSize = 0;
    m_lastReceiveTime = IOcfTimer::GetTimerTickCount();
    if (m_messagesLeft > 0) {
        --m_messagesLeft;
    }
    if (m_messagesLeft == 0) {
        // Bytes after the last message still belong to the PDU.
        m_messageSize = m_pduLeft;
        m_pduLeft = 0;
        m_receiveState = m_messageSize != 0 ? SkipMessage : SeekSync;
    } else if (m_pduLeft < MinimumMessageSize) {
        DropRestOfPdu("declares more messages than it holds");
    }
}

bool Ocp1SocketConnection::DropRestOfPdu(const char *reason)
{
    OCA_LOG_WARNING("Session %u: PDU %s; %u bytes dropped",
                    static_cast<unsigned int>(m_sessionID), reason,
                    static_cast<unsigned int>(m_pduLeft));
    m_messagesLeft = 0;
    m_messageSize = m_pduLeft;
    m_pduLeft = 0;
    m_receiveState = m_messageSize != 0 ? SkipMessage : SeekSync;
    return true;
}

bool Ocp1SocketConnection::ReadKeepAlive(std::uint32_t &remaining)
{
    const std::uint32_t payload = m_pduLeft;
    if (remaining < payload) {
        return false;
    }
    auto *keepAlive = static_cast<OcaMessageKeepAlive *>(
        m_network.RetrieveMessage(OcaHeader::OCA_MSG_KEEP_ALIVE));
    if (keepAlive == nullptr) {
        return false;
    }
    const unsigned char *cursor = m_receiveBuffer.get();
    unsigned int left = payload;
    if (keepAlive->Unmarshal(left, &cursor, m_network.GetReader())) {
        if (m_heartbeatTime == 0) {
            m_heartbeatTime = keepAlive->GetHeartbeatTime();
        }
        m_keepAliveReceived = true;
    }
    m_network.ReturnMessage(keepAlive);
    // The whole keep-alive payload is consumed; one keep-alive per PDU is read.
    remaining -= payload;
    Compact(remaining);
    m_pduLeft = 0;
    m_messagesLeft = 1;
    MessageHandled();
    return true;
}

bool Ocp1SocketConnection::ReadMessage(std::uint32_t &remaining)
{
    if (m_pduLeft < MinimumMessageSize) {
        return DropRestOfPdu("declares more messages than it holds");
    }
    unsigned int peekLeft = remaining;
    const unsigned char *peek = m_receiveBuffer.get();
    std::uint32_t size = 0;
    if (!m_network.GetReader().Read(peekLeft, &peek, size)) {
        return false;
    }
    // A message occupies its size field's bytes, at least the field itself, and never reaches
    // past its PDU.
    const std::uint32_t consumed = std::max(size, MinimumMessageSize);
    if (consumed > m_pduLeft) {
        return DropRestOfPdu("holds a message running past its end");
    }
    if (size > m_bufferSize) {
        m_pduLeft -= size;
        MessageHandled();
        m_messageSize += size;
        m_receiveState = SkipMessage;
        return true;
    }
    if (remaining < consumed) {
        return false;
    }
    OcaMessageGeneral *message = m_network.RetrieveMessage(m_pReceiveHeader->GetMessageType());
    if (message == nullptr) {
        return false;
    }
    const unsigned char *cursor = m_receiveBuffer.get();
    unsigned int left = size;
    if (message->Unmarshal(left, &cursor, m_network.GetReader())) {
        m_pendingMessages.push_back(message);
    } else {
        m_network.ReturnMessage(message);
    }
    remaining -= consumed;
    m_pduLeft -= consumed;
    Compact(remaining);
    MessageHandled();
    return true;
}

bool Ocp1SocketConnection::Skip(std::uint32_t &remaining)
{
    const std::uint32_t count = std::min(m_messageSize, remaining);
    remaining -= count;
    Compact(remaining);
    m_messageSize -= count;
    if (m_messageSize != 0) {
        return false;
    }
    m_receiveState = m_messagesLeft == 0 ? SeekSync : ReadMessages;
    return true;
}

std::uint32_t Ocp1SocketConnection::TicksUntilSupervision() const
{
    if (m_heartbeatTime == 0 || m_state != Connected) {
        return NeverDue;
    }
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    const std::uint32_t heartbeat = static_cast<std::uint32_t>(m_heartbeatTime) * 1000U;
    const std::uint32_t sinceReceive = IOcfTimer::TicksBetween(m_lastReceiveTime, now);
    const std::uint32_t sinceSend = IOcfTimer::TicksBetween(m_lastSendTime, now);
    const std::uint32_t untilLoss = sinceReceive >= 3 * heartbeat ? 0 : 3 * heartbeat - sinceReceive;
    const std::uint32_t untilKeepAlive = sinceSend >= heartbeat ? 0 : heartbeat - sinceSend;
    return std::min(untilLoss, untilKeepAlive);
}

bool Ocp1SocketConnection::HandleKeepAlive()
{
    if (m_heartbeatTime == 0) {
        return true;
    }
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    if (IOcfTimer::TicksBetween(m_lastReceiveTime, now) >=
        static_cast<std::uint32_t>(m_heartbeatTime) * 3000U) {
        // A rig of thousands that falls silent at once says so in a line a second.
        unsigned int held = 0;
        if (Ocp1LogLimit::Admit("keep-alive loss", m_heartbeatTime, held)) {
            OCA_LOG_WARNING("Not received any message for %i secs%s", m_heartbeatTime * 3,
                            Ocp1LogLimit::HeldText(held).c_str());
        }
        m_state = Closed;
        return false;
    }
    if (IOcfTimer::TicksBetween(m_lastSendTime, now) >=
        static_cast<std::uint32_t>(m_heartbeatTime) * 1000U) {
        return SendKeepAlive(m_heartbeatTime);
    }
    return true;
}

OcaMessageGeneral *Ocp1SocketConnection::GetFirstPendingMessage()
{
    if (m_pendingMessages.empty()) {
        return nullptr;
    }
    OcaMessageGeneral *message = m_pendingMessages.front();
    m_pendingMessages.pop_front();
    return message;
}

bool Ocp1SocketConnection::HasReceivedKeepAliveMessage()
{
    const bool received = m_keepAliveReceived;
    m_keepAliveReceived = false;
    return received;
}

bool Ocp1SocketConnection::SendOcaMessage(const OcaMessageGeneral *message,
                                          const IOcaWriter &writer)
{
    if (message == nullptr) {
        return false;
    }
    return SendOcaMessages(message->GetMessageType(), { message }, writer);
}

bool Ocp1SocketConnection::SendOcaMessages(OcaHeader::OcaMessageType messageType,
                                           const std::vector<const OcaMessageGeneral *> &messages,
                                           const IOcaWriter &writer)
{
    const SendResult result = SendMessages(messageType, messages, writer);
    return result == Sent || result == Queued;
}

Ocp1SocketConnection::SendResult
Ocp1SocketConnection::SendMessages(OcaHeader::OcaMessageType messageType,
                                   const std::vector<const OcaMessageGeneral *> &messages,
                                   const IOcaWriter &writer)
{
    Ocp1MessageHeader *header = m_headerPool.RetrieveObject();
    if (header == nullptr) {
        return Failed;
    }
    unsigned long long messageSize = header->GetSize(writer);
    for (const OcaMessageGeneral *message : messages) {
        messageSize += message->GetSize(writer);
    }
    SendResult result = Failed;
    if (m_state == Connected && m_pSocket != nullptr && 1 + messageSize <= m_bufferSize) {
        header->WriteOcp1Parameters(messageType, static_cast<unsigned short>(messages.size()),
                                    static_cast<unsigned int>(messageSize));
        unsigned char *cursor = m_sendBuffer.get();
        writer.Write(MESSAGESYNCVAL, &cursor);
        header->Marshal(&cursor, writer);
        for (const OcaMessageGeneral *message : messages) {
            message->Marshal(&cursor, writer);
        }
        result = SendPdu(m_sendBuffer.get(), static_cast<std::uint32_t>(1 + messageSize));
    }
    m_headerPool.ReturnObject(header);
    return result;
}

Ocp1SocketConnection::SendResult Ocp1SocketConnection::SendPdu(const unsigned char *data,
                                                               std::uint32_t length)
{
    std::uint32_t taken = 0;
    // A thread that holds its sends queues them; a buffer's worth is written at once.
    const bool held = OcaCommandHandlerController::SendsHeld();
    if (held && m_outgoing.size() - m_outgoingSent + length >
                    OcaCommandHandlerController::HeldSendBytes) {
        FlushOutgoing();
        if (m_state != Connected) {
            return Failed;
        }
    }
    if (!held && !HasOutgoingData()) {
        const int sent = m_pSocket->Send(data, static_cast<int>(length));
        if (sent < 0) {
            // Whatever the stream holds of the PDU, the session ends with it.
            m_state = Closed;
            return Failed;
        }
        taken = static_cast<std::uint32_t>(sent);
    } else if (OutgoingUsed() + length > OutgoingCapacity()) {
        LogDropOnce();
        return Dropped;
    }
    m_lastSendTime = IOcfTimer::GetTimerTickCount();
    if (taken == length) {
        return Sent;
    }
    // The rest of the PDU follows once the socket takes it: the stream is never cut.
    if (m_outgoingSent != 0) {
        m_outgoing.erase(m_outgoing.begin(),
                         m_outgoing.begin() + static_cast<std::ptrdiff_t>(m_outgoingSent));
        m_outgoingSent = 0;
    }
    m_outgoing.insert(m_outgoing.end(), data + taken, data + length);
    return Queued;
}

void Ocp1SocketConnection::LogDropOnce()
{
    if (!m_dropLogged) {
        OCA_LOG_WARNING("Session %u: the peer does not read; messages are dropped",
                        static_cast<unsigned int>(m_sessionID));
        m_dropLogged = true;
    }
}

bool Ocp1SocketConnection::Reserve(std::uint32_t bytes)
{
    if (m_state != Connected || m_pSocket == nullptr) {
        return false;
    }
    if (OutgoingUsed() + bytes > OutgoingCapacity()) {
        return false;
    }
    m_reserved += bytes;
    return true;
}

bool Ocp1SocketConnection::SendReserved(const unsigned char *data, std::uint32_t length,
                                        std::uint32_t reserved)
{
    m_reserved -= std::min(reserved, m_reserved);
    if (m_state != Connected || m_pSocket == nullptr) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    if (m_outgoingSent != 0) {
        m_outgoing.erase(m_outgoing.begin(),
                         m_outgoing.begin() + static_cast<std::ptrdiff_t>(m_outgoingSent));
        m_outgoingSent = 0;
    }
    m_outgoing.insert(m_outgoing.end(), data, data + length);
    m_lastSendTime = IOcfTimer::GetTimerTickCount();
    FlushOutgoing();
    return m_state == Connected;
}

bool Ocp1SocketConnection::IsCongested() const
{
    return OutgoingUsed() + m_bufferSize > OutgoingCapacity();
}

void Ocp1SocketConnection::FlushOutgoing()
{
    if (m_state != Connected || m_pSocket == nullptr || !HasOutgoingData()) {
        return;
    }
    const int sent = m_pSocket->Send(m_outgoing.data() + m_outgoingSent,
                                     static_cast<int>(m_outgoing.size() - m_outgoingSent));
    if (sent < 0) {
        m_state = Closed;
        return;
    }
    m_outgoingSent += static_cast<std::size_t>(sent);
    if (!HasOutgoingData()) {
        m_outgoing.clear();
        m_outgoingSent = 0;
        m_dropLogged = false;
    }
}

bool Ocp1SocketConnection::SendKeepAlive()
{
    return m_heartbeatTime == 0 ? true : SendKeepAlive(m_heartbeatTime);
}

bool Ocp1SocketConnection::SendKeepAlive(std::uint16_t heartbeatTime)
{
    if (m_state != Connected) {
        return false;
    }
    auto *keepAlive = static_cast<OcaMessageKeepAlive *>(
        m_network.RetrieveMessage(OcaHeader::OCA_MSG_KEEP_ALIVE));
    if (keepAlive == nullptr) {
        OCA_LOG_WARNING("Unable to send keep alive, no messages in the pool");
        return false;
    }
    keepAlive->WriteParameters(heartbeatTime);
    // A keep-alive that finds the send queue full is left out: the peer does not read, and
    // its own supervision decides.
    const SendResult result =
        SendMessages(OcaHeader::OCA_MSG_KEEP_ALIVE, { keepAlive }, m_network.GetWriter());
    if (result == Failed) {
        m_state = Closed;
    }
    m_network.ReturnMessage(keepAlive);
    return result != Failed;
}

void Ocp1SocketConnection::Shutdown()
{
    for (OcaMessageGeneral *message : m_pendingMessages) {
        m_network.ReturnMessage(message);
    }
    m_pendingMessages.clear();
    DiscardReceived();
    m_queued = false;
    // What a closed peer never took is given back.
    std::vector<unsigned char>().swap(m_outgoing);
    m_outgoingSent = 0;
    m_reserved = 0;
    if (m_pSocket != nullptr && m_pSocket->GetDescriptor() != -1) {
        m_pSocket->Shutdown();
        m_pSocket->Close();
    }
    m_state = Closed;
}

Ocp1SocketConnection *Ocp1SocketConnection::Pool::RetrieveSocketConnection(
    std::uint16_t sessionID, std::uint16_t heartbeatTime, bool keepAfterLoss)
{
    Ocp1SocketConnection *connection = RetrieveObject();
    if (connection != nullptr) {
        connection->SetSocketConnectionParameters(sessionID, heartbeatTime, keepAfterLoss);
    }
    return connection;
}

Ocp1SocketConnection *Ocp1SocketConnection::Pool::CreateObject() const
{
    return new Ocp1SocketConnection(m_network, m_headerPool, m_bufferSize);
}

IOcfMutex *Ocp1SocketConnection::Pool::CreateMutex() const
{
    return OcfHostInterface::GetInstance()->RetrieveMutex();
}

void Ocp1SocketConnection::Pool::DestroyMutex(IOcfMutex *mutex) const
{
    OcfHostInterface::GetInstance()->ReleaseMutex(mutex);
}
