#include "Ocp1Network.h"

#include "IOcfTimer.h"
#include "IOcp1Socket.h"
#include "OcaCommandHandler.h"
#include "OcaCommandHandlerController.h"
#include "OcaDeviceManager.h"
#include "OcaOwnedPool.h"
#include "OcaSecurityManager.h"
#include "OcfLog.h"
#include "OcfSelectableSet.h"
#include "OcfSelectableWatch.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1HostInterface.h"
#include "Ocp1MessageHeader.h"

#include <algorithm>

const std::string Ocp1Network::INSECURE_REGISTRATION_TYPE = "_oca._tcp";
const std::string Ocp1Network::SECURE_REGISTRATION_TYPE = "_ocasec._tcp";

namespace {

// A bounded pool with no free object: null at once, without the pool's own report.
template<typename Pool> bool Exhausted(const Pool &pool)
{
    return pool.GetMaxCount() > 0 && pool.GetObjectCount() == 0;
}

// A message going back to its pool, its arguments zeroed: they may be secrets, sent (a reset
// key) or received (a pre-shared key), and the next use must find nothing of them.
template<typename Message> Message *Wiped(Message *message)
{
    if (message->HasParameters()) {
        message->GetParameters()->Wipe();
    }
    return message;
}

// The commands of a thread that holds its sends, one batch per session: each is marshalled
// without the network's mutex, which a batch takes twice (to set its room aside in the
// session's send queue and to queue it there) instead of once per command, while the OCA
// thread holds it across its passes over all sessions. A batch belongs to one hold.
struct StagedBatch
{
    const Ocp1Network *network;
    std::uint16_t sessionID;
    std::uint32_t generation;
    // Room set aside in the session's send queue, 0 before the first command.
    std::uint32_t reserved;
    std::vector<unsigned char> bytes;
};
thread_local std::vector<StagedBatch> t_staged;

// The thread's batch of the session, made when missing. Batches are added in the order of
// the holds, so those of an earlier hold (left when it ended without a flush: their session
// had gone) lead the list and go first.
StagedBatch &StagedFor(const Ocp1Network *network, std::uint16_t sessionID)
{
    thread_local std::size_t lastUsed = 0;
    const std::uint32_t generation = OcaCommandHandlerController::HoldGeneration();
    if (!t_staged.empty() && t_staged.front().generation != generation) {
        t_staged.erase(t_staged.begin(),
                       std::find_if(t_staged.begin(), t_staged.end(),
                                    [generation](const StagedBatch &batch) {
                                        return batch.generation == generation;
                                    }));
        lastUsed = 0;
    }
    // A burst of requests mostly goes to one session after another.
    if (lastUsed < t_staged.size() && t_staged[lastUsed].network == network &&
        t_staged[lastUsed].sessionID == sessionID) {
        return t_staged[lastUsed];
    }
    for (std::size_t i = 0; i < t_staged.size(); ++i) {
        if (t_staged[i].network == network && t_staged[i].sessionID == sessionID) {
            lastUsed = i;
            return t_staged[i];
        }
    }
    t_staged.push_back(StagedBatch { network, sessionID, generation, 0, {} });
    lastUsed = t_staged.size() - 1;
    return t_staged.back();
}

StagedBatch *FindStaged(const Ocp1Network *network, std::uint16_t sessionID)
{
    const std::uint32_t generation = OcaCommandHandlerController::HoldGeneration();
    for (StagedBatch &batch : t_staged) {
        if (batch.network == network && batch.sessionID == sessionID &&
            batch.generation == generation) {
            return &batch;
        }
    }
    return nullptr;
}

// Under the network's mutex: queues the batch in the room set aside for it (dropped with the
// session when that has gone) and empties it.
void WriteStaged(Ocp1SocketConnection *connection, StagedBatch &batch)
{
    if (batch.reserved == 0) {
        return;
    }
    if (connection != nullptr) {
        connection->SendReserved(batch.bytes.data(),
                                 static_cast<std::uint32_t>(batch.bytes.size()), batch.reserved);
    }
    batch.bytes.clear();
    batch.reserved = 0;
}

void RemoveFirst(std::vector<std::uint16_t> &list, std::uint16_t value)
{
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) {
        list.erase(found);
    }
}
} // namespace

Ocp1Network::Ocp1Network(std::uint32_t objectNumber, bool lockable, const OcaString &role,
                         const Ocp1NetworkNodeID &idAdvertised,
                         const OcaList<Ocp1NetworkSystemInterfaceID> &systemInterfaces,
                         const std::vector<std::string> &txtRecords,
                         const OcaString &registrationDomain)
    : OcaNetwork(objectNumber, lockable, role, OCANETWORKLINKTYPE_ETHERNET_WIRED, idAdvertised,
                 OCANETWORKCONTROLPROTOCOL_OCP01, OCANETWORKMEDIAPROTOCOL_NONE,
                 OcaList<OcaNetworkSystemInterfaceID>())
    , m_txtRecords(txtRecords)
    , m_registrationDomain(registrationDomain)
    , m_systemInterfaces(systemInterfaces)
    , m_registerOnAllInterfaces(systemInterfaces.GetCount() == 0)
    , m_pWatch(std::make_unique<OcfSelectableWatch>())
{
    if (!m_pWatch->IsOpen()) {
        OCA_LOG_ERROR("%s", "No selectable watch for the sessions: none can be served");
    }
    if (idAdvertised.GetNodeID().GetByteLength() > 0) {
        m_nodeName = idAdvertised.GetNodeID();
    } else {
        const OcaStatus status = OcaDeviceManager::GetInstance()->GetDeviceName(m_nodeName);
        if (status != OCASTATUS_OK) {
            OCA_LOG_WARNING("Failed to get DeviceName (rc = %d)", static_cast<int>(status));
        }
    }
}

Ocp1Network::~Ocp1Network() = default;

void Ocp1Network::Lock::Take()
{
    if (m_held) {
        return;
    }
    m_network.m_handOver.Waiting();
    m_network.TakeMutex();
    m_network.m_handOver.Entered();
    m_held = true;
}

void Ocp1Network::Lock::Release()
{
    if (m_held) {
        m_network.ReleaseMutex();
        m_held = false;
    }
}

OcaStatus Ocp1Network::GetStatus(OcaNetworkStatus &status) const
{
    Lock lock(*this);
    status = m_status;
    return OCASTATUS_OK;
}

bool Ocp1Network::Initialize(unsigned short connections, unsigned short commands,
                             unsigned short notifications, unsigned int bufferSize)
{
    const bool registered =
        OcaNetwork::Initialize(connections, commands, notifications, bufferSize);
    Lock lock(*this);
    if (!registered || m_status != OCANETWORKSTATUS_UNKNOWN ||
        InternalGetMessageParameterPool() == nullptr || m_pHeaderPool != nullptr) {
        return registered;
    }
    CreatePools(connections, commands, notifications, bufferSize);
    m_bufferSize = bufferSize;
    Ocp1HostInterface *host = Ocp1HostInterface::GetInstance();
    bool result = host->GetNetworkObject() != nullptr;
    if (result) {
        result = Ocp1NetworkHelper::RegisterEventHandler(*this);
    }
    if (result) {
        result = GatherSystemInterfaces();
    }
    if (result) {
        m_status = OCANETWORKSTATUS_STOPPED;
    }
    return result;
}

void Ocp1Network::CreatePools(unsigned short connections, unsigned short commands,
                              unsigned short notifications, unsigned int bufferSize)
{
    OcaMessageParameters::Pool &parameters = *InternalGetMessageParameterPool();
    m_pHeaderPool = MakeOwnedPool<Ocp1MessageHeader::Pool>(GetMessageHeaderCount());
    m_pCommandPool = MakeOwnedPool<Ocp1MessageCommand::Pool>(commands, parameters);
    m_pKeepAlivePool = MakeOwnedPool<Ocp1MessageKeepAlive::Pool>(connections);
    m_pNotificationPool =
        MakeOwnedPool<Ocp1MessageNotification::Pool>(notifications, parameters);
    m_pResponsePool = MakeOwnedPool<Ocp1MessageResponse::Pool>(commands, parameters);
    m_pConnectionPool = MakeOwnedPool<Ocp1SocketConnection::Pool>(
        connections, *this, *m_pHeaderPool, bufferSize + Ocp1SocketConnection::MESSAGEOVERHEAD);
}

void Ocp1Network::DestroyPools()
{
    m_pConnectionPool.reset();
    m_pResponsePool.reset();
    m_pNotificationPool.reset();
    m_pKeepAlivePool.reset();
    m_pCommandPool.reset();
    m_pHeaderPool.reset();
}

IOcp1Socket *Ocp1Network::OpenListenSocket(const char *noSocketText, std::uint16_t &port)
{
    IOcp1Socket *socket = Ocp1HostInterface::GetInstance()->RetrieveSocket(
        SocketNetworkProtocolIPv4, SocketTransportProtocolTCP);
    if (socket == nullptr) {
        OCA_LOG_ERROR("%s", noSocketText);
        return nullptr;
    }
    if (socket->Open() && socket->Bind(0) && socket->Listen(SOCKETBACKLOG)) {
        port = socket->GetPort();
        return socket;
    }
    ReleaseListenSocket(socket);
    return nullptr;
}

void Ocp1Network::ReleaseSocket(IOcp1Socket *&socket)
{
    if (socket != nullptr) {
        Ocp1HostInterface::GetInstance()->ReleaseSocket(socket);
        socket = nullptr;
    }
}

void Ocp1Network::ReleaseListenSocket(IOcp1Socket *&socket)
{
    if (socket != nullptr && socket->GetDescriptor() != -1) {
        socket->Close();
    }
    ReleaseSocket(socket);
}

OcaStatus Ocp1Network::Startup()
{
    Lock lock(*this);
    if (m_status != OCANETWORKSTATUS_STOPPED) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    m_status = OCANETWORKSTATUS_STARTING_UP;
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    if (security->IsSecureControlData() || m_pInsecureListenSocket != nullptr) {
        m_status = OCANETWORKSTATUS_STOPPED;
        return OCASTATUS_OK;
    }
    bool ok = true;
    m_pInsecureListenSocket = OpenListenSocket(
        "Unable to retrieve TCP listen socket for insecure connections", m_insecurePort);
    ok = m_pInsecureListenSocket != nullptr;
    if (security->AllowSecureControlData() && m_pSecureListenSocket == nullptr) {
        m_pSecureListenSocket = OpenListenSocket(
            "Unable to retrieve TCP listen socket for secure connections", m_securePort);
        ok = ok && m_pSecureListenSocket != nullptr;
    }
    if (!m_notificationSendBuffer) {
        m_notificationSendBuffer.reset(new unsigned char[m_bufferSize > 0 ? m_bufferSize : 1]);
    }
    if (m_pNotificationSendSocket == nullptr) {
        m_pNotificationSendSocket = Ocp1HostInterface::GetInstance()->RetrieveSocket(
            SocketNetworkProtocolIPv4, SocketTransportProtocolUDP);
        if (m_pNotificationSendSocket == nullptr) {
            OCA_LOG_ERROR("Unable to retrieve UDP notification send socket");
            ok = false;
        } else if (!m_pNotificationSendSocket->Open()) {
            ReleaseListenSocket(m_pNotificationSendSocket);
            ok = false;
        }
    }
    if (!ok) {
        // Reported by the log and the status; nothing is advertised without the sockets.
        m_status = OCANETWORKSTATUS_STOPPED;
        return OCASTATUS_OK;
    }
    OcaStatus result = RegisterRegistrationServices(false);
    if (result == OCASTATUS_OK) {
        result = RegisterRegistrationServices(true);
    }
    if (result != OCASTATUS_OK) {
        UnregisterFromAllRegistrationServices(false);
        ok = false;
    }
    m_status = ok ? OCANETWORKSTATUS_READY : OCANETWORKSTATUS_STOPPED;
    return result;
}

OcaStatus Ocp1Network::Pause()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus Ocp1Network::Shutdown()
{
    Lock lock(*this);
    if (m_status != OCANETWORKSTATUS_READY && m_status != OCANETWORKSTATUS_PAUSED) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    UnregisterFromAllRegistrationServices(false);
    CloseDeviceResetSocket();
    ReleaseListenSocket(m_pNotificationReceiveSocket);
    m_notificationReceiveBuffer.reset();
    ReleaseListenSocket(m_pNotificationSendSocket);
    m_notificationSendBuffer.reset();
    ReleaseListenSocket(m_pInsecureListenSocket);
    ReleaseListenSocket(m_pSecureListenSocket);
    m_status = OCANETWORKSTATUS_STOPPED;
    return OCASTATUS_OK;
}

void Ocp1Network::ReleaseConnection(Ocp1SocketConnection *connection)
{
    if (connection != nullptr && m_pConnectionPool != nullptr) {
        m_pConnectionPool->ReturnObject(connection);
    }
}

void Ocp1Network::ShutdownSessions(SessionMap &sessions)
{
    for (auto &entry : sessions) {
        CloseConnection(entry.second);
    }
    sessions.clear();
}

void Ocp1Network::Teardown()
{
    {
        Lock lock(*this);
        if (m_status != OCANETWORKSTATUS_STOPPED) {
            OCA_LOG_WARNING("Invalid network state %d, expected state %d",
                            static_cast<int>(m_status), static_cast<int>(OCANETWORKSTATUS_STOPPED));
        } else {
            if (Ocp1HostInterface::GetInstance()->GetNetworkObject() != nullptr) {
                Ocp1NetworkHelper::UnregisterEventHandler(*this);
            }
            ShutdownSessions(m_insecureSessions);
            ShutdownSessions(m_secureSessions);
            for (OcaMessageSessionID &pending : m_pendingMessages) {
                ReturnMessage(pending.message);
            }
            m_pendingMessages.clear();
            m_queuedSessions.clear();
            m_lostKeptSessions.clear();
            DestroyPools();
            m_systemInterfaces.Clear();
            m_status = OCANETWORKSTATUS_UNKNOWN;
        }
    }
    OcaNetwork::Teardown();
}

void Ocp1Network::AddSelectables(OcfSelectableSet &readSet, OcfSelectableSet &,
                                 OcfSelectableSet &)
{
    // The OCA thread's passes take the mutex one after another: a thread that waits for it
    // goes first.
    m_handOver.LetIn();
    Lock lock(*this);
    if (m_pInsecureListenSocket != nullptr && !readSet.Add(*m_pInsecureListenSocket)) {
        OCA_LOG_WARNING("Failed to add insecure TCP listen socket to read SelectableSet");
    }
    if (m_pSecureListenSocket != nullptr && !readSet.Add(*m_pSecureListenSocket)) {
        OCA_LOG_WARNING("Failed to add secure TCP listen socket to read SelectableSet");
    }
    if (m_pNotificationReceiveSocket != nullptr && !readSet.Add(*m_pNotificationReceiveSocket)) {
        OCA_LOG_WARNING("Failed to add UDP notification receive socket to read SelectableSet");
    }
    if (m_pDeviceResetSocket != nullptr && !readSet.Add(*m_pDeviceResetSocket)) {
        OCA_LOG_WARNING("Failed to add UDP device reset receive socket to read SelectableSet");
    }
    // The sessions take part as one entry: their sockets stay registered in the watch.
    if (m_pWatch->IsOpen() && !readSet.Add(*m_pWatch) &&
        LogDue(m_lastSelectableLog, m_selectableLogged)) {
        OCA_LOG_WARNING("%s", "Failed to add the controller sockets to read SelectableSet");
    }
}

void Ocp1Network::HandleSelectables(OcfSelectableSet const &readSet, OcfSelectableSet const &,
                                    OcfSelectableSet const &)
{
    bool insecureReady = false;
    bool secureReady = false;
    m_handOver.LetIn();
    {
        Lock lock(*this);
        insecureReady =
            m_pInsecureListenSocket != nullptr && readSet.Contains(*m_pInsecureListenSocket);
        secureReady = m_pSecureListenSocket != nullptr && readSet.Contains(*m_pSecureListenSocket);
    }
    if (insecureReady) {
        AcceptPending(false, true);
    }
    if (secureReady) {
        AcceptPending(true, true);
    }
    m_handOver.LetIn();
    {
        Lock lock(*this);
        if (m_controlSecurityRequested && !ExecuteEnableControlSecurity()) {
            OCA_LOG_WARNING("Unable to enable control security");
        }
        if (m_pNotificationReceiveSocket != nullptr &&
            readSet.Contains(*m_pNotificationReceiveSocket)) {
            ReadNotificationDatagram();
        }
        if (m_pDeviceResetSocket != nullptr && readSet.Contains(*m_pDeviceResetSocket)) {
            ReadDeviceResetDatagram();
        }
        HandleControllers(readSet, lock);
    }
    // Connections that came while the sessions were served are taken now: with a listen queue
    // of ten, a burst of connects outruns a pass over many sessions.
    AcceptPending(false, false);
    AcceptPending(true, false);
}

std::uint16_t Ocp1Network::SessionCount() const
{
    return static_cast<std::uint16_t>(m_insecureSessions.size() + m_secureSessions.size());
}

void Ocp1Network::AcceptPending(bool secure, bool ready)
{
    // The listen queue is drained in one pass, so bursts of connects are not lost.
    OcaCommandHandler *handler = OcaCommandHandler::GetInstance();
    for (unsigned int taken = 0; taken < MAXACCEPTSPERPASS; ++taken) {
        {
            Lock lock(*this);
            IOcp1Socket *listen = secure ? m_pSecureListenSocket : m_pInsecureListenSocket;
            if (listen == nullptr || ((taken > 0 || !ready) && !listen->HasPendingConnection())) {
                return;
            }
            // A session the loop could not poll is never accepted.
            if (SessionCount() >= MAXSESSIONS) {
                RefuseSession(*listen, true);
                continue;
            }
        }
        // Session IDs come from the command handler, whose mutex is taken before this one.
        const std::uint16_t sessionID = handler != nullptr ? handler->CreateSessionID() : 0;
        Lock lock(*this);
        IOcp1Socket *listen = secure ? m_pSecureListenSocket : m_pInsecureListenSocket;
        if (listen == nullptr) {
            return;
        }
        AcceptSession(*listen, secure ? m_secureSessions : m_insecureSessions, secure, sessionID);
    }
}

bool Ocp1Network::LogDue(std::uint32_t &lastTick, bool &logged)
{
    if (logged && IOcfTimer::TicksSince(lastTick) < 1000) {
        return false;
    }
    lastTick = IOcfTimer::GetTimerTickCount();
    logged = true;
    return true;
}

void Ocp1Network::RefuseSession(IOcp1Socket &listenSocket, bool atLimit)
{
    if (!listenSocket.Reject()) {
        if (LogDue(m_lastRefusalLog, m_refusalLogged)) {
            OCA_LOG_WARNING("Rejecting new connection failed");
        }
        return;
    }
    ++m_refusedSessions;
    if (!LogDue(m_lastRefusalLog, m_refusalLogged)) {
        return;
    }
    if (atLimit) {
        OCA_LOG_WARNING("Session refused: %u sessions open, limit reached",
                        static_cast<unsigned int>(SessionCount()));
    } else {
        OCA_LOG_WARNING(
            "New connection is rejected, since there are no more socket connections available");
    }
}

std::uint32_t Ocp1Network::GetRefusedSessionCount() const
{
    Lock lock(*this);
    return m_refusedSessions;
}

void Ocp1Network::AcceptSession(IOcp1Socket &listenSocket, SessionMap &sessions, bool secure,
                                std::uint16_t sessionID)
{
    Ocp1SocketConnection *connection = m_pConnectionPool != nullptr
        ? m_pConnectionPool->RetrieveSocketConnection(sessionID, 0, false)
        : nullptr;
    if (connection != nullptr && sessionID != 0 && connection->GetSocket() != nullptr) {
        const bool accepted = secure ? listenSocket.AcceptSecure(*connection->GetSocket())
                                     : listenSocket.Accept(*connection->GetSocket());
        if (accepted) {
            sessions[sessionID] = connection;
            UpdatePolling(*connection);
            m_newConnections.push_back(sessionID);
            NumberOfConnectionsChanged(SessionCount());
        } else {
            CloseConnection(connection);
            if (secure) {
                OCA_LOG_WARNING("Accepting secure connection failed");
            } else {
                OCA_LOG_WARNING("Accepting connection failed");
            }
        }
        return;
    }
    if (connection != nullptr) {
        CloseConnection(connection);
    }
    RefuseSession(listenSocket, false);
}

void Ocp1Network::ReadNotificationDatagram()
{
    unsigned char *buffer = m_notificationReceiveBuffer.get();
    const int received =
        m_pNotificationReceiveSocket->Receive(buffer, static_cast<int>(m_bufferSize));
    if (received <= 0) {
        return;
    }
    if (buffer[0] != Ocp1SocketConnection::MESSAGESYNCVAL) {
        OCA_LOG_ERROR("Received data on notification socket does not start with sync value.");
        return;
    }
    Ocp1MessageHeader *header = m_pHeaderPool->RetrieveObject();
    if (header == nullptr) {
        OCA_LOG_WARNING("No message header available in the pool");
        return;
    }
    // Every message is read from the bytes received, never past them.
    unsigned int remaining = static_cast<unsigned int>(received) - 1;
    const unsigned char *cursor = buffer + 1;
    if (!header->Unmarshal(remaining, &cursor, m_reader)) {
        OCA_LOG_ERROR("Received datagram is not a valid OCP.1 message");
    } else if (header->GetMessageType() == OcaHeader::OCA_MSG_NTF) {
        for (unsigned short i = 0; i < header->GetMessageCount(); ++i) {
            OcaMessageGeneral *notification = RetrieveMessage(OcaHeader::OCA_MSG_NTF);
            if (notification == nullptr) {
                OCA_LOG_WARNING("No notification message available in the pool");
                continue;
            }
            if (!notification->Unmarshal(remaining, &cursor, m_reader)) {
                ReturnMessage(notification);
                OCA_LOG_WARNING("Received datagram is not a valid notification message");
                break;
            }
            m_pendingMessages.push_back(OcaMessageSessionID { 0, notification });
        }
    } else {
        OCA_LOG_WARNING("Received datagram is not a notification message (type = %s)",
                        ValueToString(header->GetMessageType()).GetValue());
    }
    m_pHeaderPool->ReturnObject(header);
}

void Ocp1Network::QueueSession(Ocp1SocketConnection &connection)
{
    // The messages stay with their session, which is bounded; the queue takes the sessions in
    // turn. A congested session waits until its peer reads again.
    if (!connection.IsQueued() && connection.HasPendingMessages() && !connection.IsCongested()) {
        connection.SetQueued(true);
        m_queuedSessions.push_back(connection.GetSessionID());
    }
}

bool Ocp1Network::HasPendingMessage() const
{
    Lock lock(*this);
    return !m_pendingMessages.empty() || !m_queuedSessions.empty();
}

void Ocp1Network::GetFirstPendingMessage(OcaMessageSessionID &pending)
{
    pending = OcaMessageSessionID();
    // Taken once a message, again and again while messages wait.
    m_handOver.LetIn();
    Lock lock(*this);
    if (!m_pendingMessages.empty()) {
        pending = m_pendingMessages.front();
        m_pendingMessages.pop_front();
        return;
    }
    while (!m_queuedSessions.empty() && pending.message == nullptr) {
        const std::uint16_t sessionID = m_queuedSessions.front();
        m_queuedSessions.pop_front();
        // A session closed or reused since it was queued has left nothing behind.
        Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
        if (connection == nullptr || connection->GetSessionID() != sessionID ||
            !connection->IsQueued()) {
            continue;
        }
        // A congested session is served again once its peer has read (HandleControllers).
        if (connection->IsCongested()) {
            connection->SetQueued(false);
            continue;
        }
        pending = OcaMessageSessionID { sessionID, connection->GetFirstPendingMessage() };
        // Bytes held back at the limit are decoded as room comes free.
        connection->ReceiveFromSocket(false);
        connection->SetQueued(false);
        QueueSession(*connection);
        // Below its pending limit again, the session is read again.
        UpdatePolling(*connection);
    }
}

void Ocp1Network::GetNewConnections(std::vector<unsigned short> &sessions)
{
    Lock lock(*this);
    sessions = m_newConnections;
    m_newConnections.clear();
}

void Ocp1Network::GetConnectionsLost(std::vector<unsigned short> &sessions)
{
    Lock lock(*this);
    sessions = m_lostConnections;
    m_lostConnections.clear();
}

void Ocp1Network::GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions)
{
    Lock lock(*this);
    sessions = m_keepAliveSessions;
    m_keepAliveSessions.clear();
}

void Ocp1Network::NumberOfConnectionsChanged(std::uint16_t) { }

void Ocp1Network::PublishSession(Ocp1SocketConnection &connection, bool secure)
{
    Lock lock(*this);
    (secure ? m_secureSessions : m_insecureSessions)[connection.GetSessionID()] = &connection;
    UpdatePolling(connection);
    m_newConnections.push_back(connection.GetSessionID());
    NumberOfConnectionsChanged(SessionCount());
}

OcaStatus Ocp1Network::Connect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                               unsigned short &sessionID)
{
    OcaConnectFailure failure = OcaConnectFailure::None;
    return TryConnect(heartbeatTime, parameters, sessionID, failure);
}

OcaStatus Ocp1Network::TryConnect(unsigned short heartbeatTime,
                                  OcaConnectParameters const &parameters,
                                  unsigned short &sessionID, OcaConnectFailure &failure)
{
    sessionID = 0;
    failure = OcaConnectFailure::Other;
    const auto *ocp1 = dynamic_cast<const Ocp1ConnectParameters *>(&parameters);
    if (ocp1 == nullptr) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    {
        // A session beyond what the loop polls would never be served.
        Lock lock(*this);
        if (SessionCount() >= MAXSESSIONS) {
            OCA_LOG_WARNING("Session refused: %u sessions open, limit reached",
                            static_cast<unsigned int>(SessionCount()));
            failure = OcaConnectFailure::SessionLimit;
            return OCASTATUS_DEVICE_ERROR;
        }
    }
    OcaCommandHandler *handler = OcaCommandHandler::GetInstance();
    const std::uint16_t newSession = handler != nullptr ? handler->CreateSessionID() : 0;
    if (newSession == 0) {
        // No free session ID: the session could never be told apart from others.
        OCA_LOG_WARNING("New connection cannot be opened, since there are no more socket "
                        "connections available");
        failure = OcaConnectFailure::SessionLimit;
        return OCASTATUS_DEVICE_ERROR;
    }
    Ocp1SocketConnection *connection = m_pConnectionPool != nullptr
        ? m_pConnectionPool->RetrieveSocketConnection(newSession, heartbeatTime, true)
        : nullptr;
    if (connection == nullptr || connection->GetSocket() == nullptr) {
        OCA_LOG_WARNING("New connection cannot be opened, since there are no more socket "
                        "connections available");
        // A pool with no connection left is the session limit of a smaller network.
        if (connection == nullptr && m_pConnectionPool != nullptr) {
            failure = OcaConnectFailure::SessionLimit;
        }
        ReleaseConnection(connection);
        return OCASTATUS_DEVICE_ERROR;
    }
    IOcp1Socket &socket = *connection->GetSocket();
    const std::string &host = ocp1->GetDestHostOrIPAddress().GetText();
    bool connected = false;
    if (!socket.SetNetworkProtocolType(ocp1->GetSocketNetworkType())) {
        OCA_LOG_ERROR("Socket network protocol type could not be set");
    } else if (!socket.Open()) {
        OCA_LOG_ERROR("Socket could not be opened");
        failure = socket.GetConnectFailure();
    } else {
        connected = ocp1->GetSecure()
            ? socket.ConnectSecure(host, ocp1->GetPort(), ocp1->GetPskIdentity().GetText())
            : socket.Connect(host, ocp1->GetPort());
        if (!connected) {
            failure = socket.GetConnectFailure();
        }
    }
    IOcp1ServiceBrowser *browser = ocp1->GetServiceBrowser();
    if (connected) {
        if (!connection->SendKeepAlive()) {
            OCA_LOG_ERROR("Keep alive message could not be sent to device");
            failure = OcaConnectFailure::Handshake;
            connected = false;
        } else {
            if (browser != nullptr) {
                connection->SetBrowsedParameters(browser, ocp1->GetDeviceName());
            }
            PublishSession(*connection, ocp1->GetSecure());
            sessionID = newSession;
            failure = OcaConnectFailure::None;
            return OCASTATUS_OK;
        }
    } else if (browser != nullptr && !browser->ReconfirmService(ocp1->GetDeviceName().GetText())) {
        OCA_LOG_ERROR("Failed to reconfirm service for host %s", ocp1->GetDeviceName().GetValue());
    }
    if (failure == OcaConnectFailure::None) {
        failure = OcaConnectFailure::Other;
    }
    connection->Shutdown();
    ReleaseConnection(connection);
    return OCASTATUS_DEVICE_ERROR;
}

bool Ocp1Network::Disconnect(unsigned short sessionID)
{
    Lock lock(*this);
    bool found = false;
    for (SessionMap *sessions : { &m_secureSessions, &m_insecureSessions }) {
        auto entry = sessions->find(sessionID);
        if (entry != sessions->end()) {
            CloseConnection(entry->second);
            sessions->erase(entry);
            found = true;
            break;
        }
    }
    RemoveFirst(m_lostKeptSessions, sessionID);
    return found;
}

Ocp1SocketConnection *Ocp1Network::FindSocketConnection(std::uint16_t sessionID) const
{
    auto entry = m_insecureSessions.find(sessionID);
    if (entry != m_insecureSessions.end()) {
        return entry->second;
    }
    entry = m_secureSessions.find(sessionID);
    return entry != m_secureSessions.end() ? entry->second : nullptr;
}

bool Ocp1Network::SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message)
{
    Lock lock(*this);
    Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (connection == nullptr) {
        return false;
    }
    const bool sent = connection->SendOcaMessage(&message, m_writer);
    UpdatePolling(*connection);
    return sent;
}

void Ocp1Network::FlushSession(unsigned short sessionID)
{
    Lock lock(*this);
    Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (StagedBatch *batch = FindStaged(this, sessionID)) {
        WriteStaged(connection, *batch);
        t_staged.erase(t_staged.begin() + (batch - t_staged.data()));
    }
    if (connection != nullptr) {
        connection->FlushOutgoing();
        UpdatePolling(*connection);
    }
}

bool Ocp1Network::StageCommand(std::uint16_t sessionID, OcaMessageGeneral const &message)
{
    constexpr std::uint32_t batchBytes = OcaCommandHandlerController::HeldSendBytes;
    Ocp1MessageHeader header;
    const unsigned int messageSize = header.GetSize(m_writer) + message.GetSize(m_writer);
    const std::uint32_t pduSize = 1 + messageSize;
    StagedBatch &batch = StagedFor(this, sessionID);
    if (pduSize > batchBytes) {
        // Larger than a batch: it follows what the batch holds, sent as any other.
        {
            Lock lock(*this);
            WriteStaged(FindSocketConnection(sessionID), batch);
        }
        return SendOcaMessage(sessionID, message);
    }
    if (batch.reserved == 0 || batch.bytes.size() + pduSize > batch.reserved) {
        Lock lock(*this);
        Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
        WriteStaged(connection, batch);
        if (connection == nullptr) {
            return false;
        }
        UpdatePolling(*connection);
        if (!connection->Reserve(batchBytes)) {
            // No room for a batch: this command takes what room is left, or is dropped there.
            const bool sent = connection->SendOcaMessage(&message, m_writer);
            UpdatePolling(*connection);
            return sent;
        }
        batch.reserved = batchBytes;
        batch.bytes.reserve(batchBytes);
    }
    const std::size_t start = batch.bytes.size();
    batch.bytes.resize(start + pduSize);
    unsigned char *cursor = batch.bytes.data() + start;
    m_writer.Write(Ocp1SocketConnection::MESSAGESYNCVAL, &cursor);
    header.WriteOcp1Parameters(message.GetMessageType(), 1, messageSize);
    header.Marshal(&cursor, m_writer);
    message.Marshal(&cursor, m_writer);
    return true;
}

bool Ocp1Network::SendOcaMessages(unsigned short sessionID, OcaHeader::OcaMessageType messageType,
                                  std::vector<OcaMessageGeneral const *> const &messages)
{
    Lock lock(*this);
    Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (connection == nullptr) {
        return false;
    }
    const bool sent = connection->SendOcaMessages(messageType, messages, m_writer);
    UpdatePolling(*connection);
    return sent;
}

OcaStatus Ocp1Network::SendCommand(bool responseRequired, unsigned short sessionID,
                                   unsigned int handle, unsigned int targetONo,
                                   OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters)
{
    auto *command = static_cast<Ocp1MessageCommand *>(
        RetrieveMessage(responseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD));
    if (command == nullptr) {
        OCA_LOG_WARNING("No message could be retrieved from the command pool, no command is sent");
        return OCASTATUS_DEVICE_ERROR;
    }
    const bool written = command->WriteParameters(handle, targetONo, methodID, parameters);
    if (!written) {
        OCA_LOG_WARNING("Command parameters of %u bytes do not fit in a message; not sent",
                        parameters.GetLength());
    }
    const bool sent = written &&
        (OcaCommandHandlerController::SendsHeld() ? StageCommand(sessionID, *command)
                                                  : SendOcaMessage(sessionID, *command));
    ReturnMessage(command);
    return sent ? OCASTATUS_OK : OCASTATUS_PARAMETER_ERROR;
}

OcaStatus
Ocp1Network::SendNotifications(OcaNotificationDeliveryMode deliveryMode, unsigned short sessionID,
                               OcaNetworkAddress const &destination,
                               std::vector<OcaMessageNotification const *> const &notifications)
{
    if (deliveryMode == OCANOTIFICATIONDELIVERYMODE_RELIABLE) {
        const std::vector<OcaMessageGeneral const *> messages(notifications.begin(),
                                                              notifications.end());
        return SendOcaMessages(sessionID, OcaHeader::OCA_MSG_NTF, messages)
            ? OCASTATUS_OK
            : OCASTATUS_PARAMETER_ERROR;
    }
    if (deliveryMode == OCANOTIFICATIONDELIVERYMODE_FAST) {
        Lock lock(*this);
        return SendFastNotifications(sessionID, destination, notifications);
    }
    return OCASTATUS_PARAMETER_ERROR;
}

bool Ocp1Network::IsSubscriberAddress(unsigned short sessionID, const std::string &host) const
{
    const Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (connection == nullptr || connection->GetSocket() == nullptr) {
        return false;
    }
    std::string destination;
    std::string peer;
    // Only numeric addresses: a peer-chosen name is never looked up on the OCA thread.
    return Ocp1HostInterface::IsNumericAddress(host) &&
        Ocp1HostInterface::ResolveNumericAddress(host, SocketNetworkProtocolIPv4, destination) &&
        Ocp1HostInterface::ResolveNumericAddress(connection->GetSocket()->GetRemoteAddress(),
                                                 SocketNetworkProtocolIPv4, peer) &&
        destination == peer;
}

OcaStatus
Ocp1Network::SendFastNotifications(unsigned short sessionID, OcaNetworkAddress const &destination,
                                   std::vector<OcaMessageNotification const *> const &notifications)
{
    if (m_pNotificationSendSocket == nullptr || !m_notificationSendBuffer) {
        OCA_LOG_WARNING("Unable to deliver fast notification");
        return OCASTATUS_PARAMETER_ERROR;
    }
    std::unique_ptr<Ocp1NetworkAddress> address(Ocp1NetworkAddress::CreateFromBase(destination));
    if (!address) {
        OCA_LOG_WARNING("Incorrect network address for fast notification delivery");
        return OCASTATUS_PARAMETER_ERROR;
    }
    const std::string &host = address->GetDestHostOrIPAddress().GetText();
    // A remote subscriber gets its notifications only at its own session's address.
    if (sessionID != 1 && !IsSubscriberAddress(sessionID, host)) {
        OCA_LOG_WARNING("Fast notification destination %s is not the address of session %u",
                        host.c_str(), static_cast<unsigned int>(sessionID));
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaStatus result = OCASTATUS_OK;
    for (const OcaMessageNotification *notification : notifications) {
        Ocp1MessageHeader *header = m_pHeaderPool->RetrieveObject();
        if (header == nullptr) {
            OCA_LOG_WARNING("No message header available in the pool");
            return OCASTATUS_DEVICE_ERROR;
        }
        const unsigned long long messageSize =
            static_cast<unsigned long long>(header->GetSize(m_writer)) +
            notification->GetSize(m_writer);
        if (1 + messageSize > m_bufferSize) {
            OCA_LOG_WARNING("Fast notification of %llu bytes does not fit in a datagram; skipped",
                            messageSize);
            result = OCASTATUS_PARAMETER_ERROR;
            m_pHeaderPool->ReturnObject(header);
            continue;
        }
        header->WriteOcp1Parameters(OcaHeader::OCA_MSG_NTF, 1,
                                    static_cast<unsigned int>(messageSize));
        unsigned char *cursor = m_notificationSendBuffer.get();
        m_writer.Write(Ocp1SocketConnection::MESSAGESYNCVAL, &cursor);
        header->Marshal(&cursor, m_writer);
        notification->Marshal(&cursor, m_writer);
        m_pHeaderPool->ReturnObject(header);
        const int sent = m_pNotificationSendSocket->SendTo(m_notificationSendBuffer.get(),
                                                           static_cast<int>(1 + messageSize), host,
                                                           address->GetPort());
        if (sent < 0) {
            return OCASTATUS_DEVICE_ERROR;
        }
    }
    return result;
}

OcaMessageGeneral *Ocp1Network::RetrieveMessage(OcaHeader::OcaMessageType messageType)
{
    switch (messageType) {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        if (m_pCommandPool == nullptr || Exhausted(*m_pCommandPool)) {
            return nullptr;
        }
        return m_pCommandPool->RetrieveCommand(messageType);
    case OcaHeader::OCA_MSG_NTF:
        if (m_pNotificationPool == nullptr || Exhausted(*m_pNotificationPool)) {
            return nullptr;
        }
        return m_pNotificationPool->RetrieveObject();
    case OcaHeader::OCA_MSG_RSP:
        return m_pResponsePool != nullptr ? m_pResponsePool->RetrieveObject() : nullptr;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        return m_pKeepAlivePool != nullptr ? m_pKeepAlivePool->RetrieveObject() : nullptr;
    }
    OCA_LOG_ERROR("Unknown message type %d requested", static_cast<int>(messageType));
    return nullptr;
}

void Ocp1Network::ReturnMessage(OcaMessageGeneral *message)
{
    if (message == nullptr) {
        return;
    }
    switch (message->GetMessageType()) {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        if (m_pCommandPool != nullptr) {
            m_pCommandPool->ReturnObject(Wiped(static_cast<Ocp1MessageCommand *>(message)));
        }
        break;
    case OcaHeader::OCA_MSG_NTF:
        if (m_pNotificationPool != nullptr) {
            m_pNotificationPool->ReturnObject(
                Wiped(static_cast<Ocp1MessageNotification *>(message)));
        }
        break;
    case OcaHeader::OCA_MSG_RSP:
        if (m_pResponsePool != nullptr) {
            m_pResponsePool->ReturnObject(Wiped(static_cast<Ocp1MessageResponse *>(message)));
        }
        break;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        if (m_pKeepAlivePool != nullptr) {
            m_pKeepAlivePool->ReturnObject(static_cast<Ocp1MessageKeepAlive *>(message));
        }
        break;
    }
}

bool Ocp1Network::IsSecureSession(unsigned short sessionID) const
{
    Lock lock(*this);
    return m_secureSessions.count(sessionID) != 0;
}

bool Ocp1Network::IsSessionPeerAddress(unsigned short sessionID,
                                       OcaNetworkAddress const &address) const
{
    std::unique_ptr<Ocp1NetworkAddress> parsed(Ocp1NetworkAddress::CreateFromBase(address));
    if (!parsed) {
        return false;
    }
    Lock lock(*this);
    return IsSubscriberAddress(sessionID, parsed->GetDestHostOrIPAddress().GetText());
}

std::vector<std::uint16_t> Ocp1Network::GetSessions() const
{
    Lock lock(*this);
    std::vector<std::uint16_t> sessions;
    for (const SessionMap *map : { &m_insecureSessions, &m_secureSessions }) {
        for (const auto &entry : *map) {
            sessions.push_back(entry.first);
        }
    }
    return sessions;
}
