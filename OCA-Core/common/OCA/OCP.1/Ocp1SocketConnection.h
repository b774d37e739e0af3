#pragma once

#include "IOcaWriter.h"
#include "ObjectPool.h"
#include "OcaHeader.h"
#include "OcaString.h"
#include "Ocp1MessageHeader.h"
#include "astrel_global.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class IOcp1ServiceBrowser;
class IOcp1Socket;
class OcaMessageGeneral;
class Ocp1Network;

// One OCP.1 session over one TCP socket: turns the received byte stream into decoded
// messages, frames outgoing batches into PDUs and supervises the session with keep-alives.
// It has no lock of its own: its network serialises every use.
class ASTREL_EXPORT Ocp1SocketConnection
{
public:
    class Pool;

    enum ConnectionState : int {
        Closed = 0,
        Connected = 1,
    };

    enum ReceiveState : int {
        SeekSync = 0,
        ReadHeader = 1,
        ReadMessages = 2,
        SkipMessage = 3,
    };

    enum RunResult : int {
        RunIdle = 0,
        RunMessagesPending = 1,
        RunConnectionLost = 2,
    };

    static constexpr unsigned char MESSAGESYNCVAL = 0x3B;
    static constexpr std::uint32_t SOCKETRECEIVEBUFFERSIZE = 1536;
    // Room beside a full parameter buffer for the sync byte, the PDU header and a message's own
    // fields, so that a message whose parameters fill their buffer still travels.
    static constexpr std::uint32_t MESSAGEOVERHEAD = 64;
    // Decoded messages a session may hold; at the limit its socket is not read.
    static constexpr std::size_t MAXPENDINGMESSAGES = 64;
    // Bytes waiting to be sent that a session may hold, in buffer sizes. While another PDU
    // would not fit, the session is neither read nor served: a peer that does not read holds
    // this much of the device's memory and no more.
    static constexpr std::uint32_t OUTGOINGBUFFERS = 8;

    Ocp1SocketConnection(Ocp1Network &network, Ocp1MessageHeader::Pool &headerPool,
                         std::uint32_t bufferSize);
    virtual ~Ocp1SocketConnection();
    Ocp1SocketConnection(const Ocp1SocketConnection &) = delete;
    Ocp1SocketConnection &operator=(const Ocp1SocketConnection &) = delete;

    // Starts a session.
    void SetSocketConnectionParameters(std::uint16_t sessionID, std::uint16_t heartbeatTime,
                                       bool keepAfterLoss);
    void SetBrowsedParameters(IOcp1ServiceBrowser *browser, const OcaString &deviceName);

    RunResult Run(bool readSocket);
    void ReceiveFromSocket(bool readSocket);
    bool HandleKeepAlive();

    // The oldest decoded message, or null.
    OcaMessageGeneral *GetFirstPendingMessage();
    bool HasPendingMessages() const { return !m_pendingMessages.empty(); }
    // Received bytes not decoded yet.
    bool HasBufferedInput() const { return m_receiveFill != 0; }
    bool IsAtPendingLimit() const { return m_pendingMessages.size() >= MAXPENDINGMESSAGES; }
    // Bytes taken by the send queue, not yet by the socket.
    bool HasOutgoingData() const { return m_outgoing.size() != m_outgoingSent; }
    // The send queue has no room for another PDU of buffer size.
    bool IsCongested() const;
    // Connected, below its pending limit and not congested: worth polling for input.
    bool WantsInput() const
    {
        return m_state == Connected && !IsAtPendingLimit() && !IsCongested();
    }
    // Hands the socket what waits in the send queue; a failed send closes the connection.
    void FlushOutgoing();
    // Whether the network has the session in its queue of sessions with messages.
    bool IsQueued() const { return m_queued; }
    void SetQueued(bool queued) { m_queued = queued; }
    // Reads and clears the flag.
    bool HasReceivedKeepAliveMessage();
    // Milliseconds until the keep-alive supervision has something to do (0 when it has now);
    // never without a heartbeat.
    std::uint32_t TicksUntilSupervision() const;
    static constexpr std::uint32_t NeverDue = 0xFFFFFFFFU;

    // How the network polls the session: what its socket is watched for, whether it waits in
    // the network's list of sessions to serve without readiness, and when its supervision is
    // next due. The network's own; reset when a session starts.
    struct Polling
    {
        bool read = false;
        bool write = false;
        bool toServe = false;
        bool lossSeen = false;
        bool scheduled = false;
        std::uint64_t dueAt = 0;
        // Position in the network's list of the current pass, valid when that entry is this
        // session.
        std::size_t passSlot = 0;
    };
    Polling &GetPolling() { return m_polling; }

    bool SendOcaMessage(const OcaMessageGeneral *message, const IOcaWriter &writer);
    bool SendOcaMessages(OcaHeader::OcaMessageType messageType,
                         const std::vector<const OcaMessageGeneral *> &messages,
                         const IOcaWriter &writer);
    // Sets room aside in the send queue for a batch of PDUs that a thread with held sends
    // marshals without the network's mutex; false when the session is not connected or its
    // queue has no such room, and then nothing is set aside.
    bool Reserve(std::uint32_t bytes);
    // Queues a batch of whole PDUs in the room that Reserve set aside (reserved bytes, all of
    // which are given back) and hands the socket what it takes; false when the session has
    // ended meanwhile, and then the batch is dropped.
    bool SendReserved(const unsigned char *data, std::uint32_t length, std::uint32_t reserved);
    // Nothing to send while the heartbeat time is 0.
    bool SendKeepAlive();
    bool SendKeepAlive(std::uint16_t heartbeatTime);

    // Ends the session: drops pending messages, shuts the socket down and closes it.
    void Shutdown();

    IOcp1Socket *GetSocket() const { return m_pSocket; }
    ConnectionState GetState() const { return m_state; }
    ReceiveState GetReceiveState() const { return m_receiveState; }
    std::uint16_t GetSessionID() const { return m_sessionID; }
    std::uint16_t GetHeartbeatTime() const { return m_heartbeatTime; }
    bool GetKeepAfterLoss() const { return m_keepAfterLoss; }
    std::uint32_t GetBufferSize() const { return m_bufferSize; }

private:
    enum SendResult : int {
        Sent = 0,
        // Sent in part or not at all: the rest waits in the send queue.
        Queued = 1,
        // The send queue had no room; nothing of it reached the stream.
        Dropped = 2,
        Failed = 3,
    };

    SendResult SendMessages(OcaHeader::OcaMessageType messageType,
                            const std::vector<const OcaMessageGeneral *> &messages,
                            const IOcaWriter &writer);
    // Sends one whole PDU or queues what the socket does not take.
    SendResult SendPdu(const unsigned char *data, std::uint32_t length);
    std::uint32_t OutgoingCapacity() const { return OUTGOINGBUFFERS * m_bufferSize; }
    // Bytes of the send queue in use: queued and not yet taken by the socket, or set aside.
    std::size_t OutgoingUsed() const { return m_outgoing.size() - m_outgoingSent + m_reserved; }
    void LogDropOnce();
    // Moves the last remaining bytes of the receive buffer to its start; the bytes read are
    // zeroed (received bytes never stay behind once handled).
    void Compact(std::uint32_t remaining);
    // Zeroes and drops every received byte not decoded yet.
    void DiscardReceived();
    void DropFront(std::uint32_t count);
    // One step of the receive state machine; false when it must wait for more bytes.
    bool ReceiveStep(std::uint32_t &remaining);
    bool ReadSync(std::uint32_t &remaining);
    bool ReadPduHeader(std::uint32_t &remaining);
    bool ReadKeepAlive(std::uint32_t &remaining);
    bool ReadMessage(std::uint32_t &remaining);
    bool Skip(std::uint32_t &remaining);
    void MessageHandled();
    // Drops what is left of the current PDU and resynchronises after it.
    bool DropRestOfPdu(const char *reason);
    void InvalidHeader();

    Ocp1Network &m_network;
    Ocp1MessageHeader::Pool &m_headerPool;
    std::uint16_t m_sessionID = 0;
    IOcp1Socket *m_pSocket;
    ConnectionState m_state = Closed;
    std::deque<OcaMessageGeneral *> m_pendingMessages;
    bool m_keepAliveReceived = false;
    std::unique_ptr<unsigned char[]> m_receiveChunk;
    std::unique_ptr<unsigned char[]> m_sendBuffer;
    std::unique_ptr<unsigned char[]> m_receiveBuffer;
    std::uint32_t m_bufferSize;
    std::uint32_t m_lastSendTime = 0;
    std::uint32_t m_lastReceiveTime = 0;
    std::uint32_t m_receiveFill = 0;
    std::uint16_t m_heartbeatTime = 0;
    ReceiveState m_receiveState = SeekSync;
    Ocp1MessageHeader *m_pReceiveHeader;
    std::uint16_t m_messagesLeft = 0;
    // Bytes to skip in SkipMessage.
    std::uint32_t m_messageSize = 0;
    // Bytes of the current PDU not read yet.
    std::uint32_t m_pduLeft = 0;
    bool m_queued = false;
    // The send queue: bytes from m_outgoingSent on wait for the socket.
    std::vector<unsigned char> m_outgoing;
    std::size_t m_outgoingSent = 0;
    // Room of the send queue set aside by Reserve for batches still being marshalled.
    std::uint32_t m_reserved = 0;
    bool m_dropLogged = false;
    IOcp1ServiceBrowser *m_pServiceBrowser = nullptr;
    OcaString m_browsedDeviceName;
    bool m_keepAfterLoss = false;
    Polling m_polling;
};

// Connections of one network; count 0 makes them on demand.
class ASTREL_EXPORT Ocp1SocketConnection::Pool : public ObjectPool<Ocp1SocketConnection>
{
public:
    Pool(std::uint16_t count, Ocp1Network &network, Ocp1MessageHeader::Pool &headerPool,
         std::uint32_t bufferSize)
        : ObjectPool<Ocp1SocketConnection>(count)
        , m_network(network)
        , m_headerPool(headerPool)
        , m_bufferSize(bufferSize)
    { }

    // A connection with a session started on it, or null.
    Ocp1SocketConnection *RetrieveSocketConnection(std::uint16_t sessionID,
                                                   std::uint16_t heartbeatTime, bool keepAfterLoss);

protected:
    Ocp1SocketConnection *CreateObject() const override;
    void DestroyObject(Ocp1SocketConnection *object) const override { delete object; }
    IOcfMutex *CreateMutex() const override;
    void DestroyMutex(IOcfMutex *mutex) const override;

private:
    Ocp1Network &m_network;
    Ocp1MessageHeader::Pool &m_headerPool;
    std::uint32_t m_bufferSize;
};
