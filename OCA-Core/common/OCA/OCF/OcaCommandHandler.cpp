#include "OcaCommandHandler.h"

#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaEventData.h"
#include "OcaManager.h"
#include "OcaMessageCommand.h"
#include "OcaMessageNotification.h"
#include "OcaMessageSessionID.h"
#include "OcaNetwork.h"
#include "OcaNetworkManager.h"
#include "OcaOwnedPool.h"
#include "OcfHostInterface.h"
#include "OcfSelectableSet.h"

OcaCommandHandler *OcaCommandHandler::m_pSingleton = nullptr;

namespace {
constexpr unsigned int RootBlockONo = 100;
constexpr unsigned int LastManagerONo = 4095;
constexpr std::uint16_t LocalSessionID = 1;

std::vector<OcaNetwork *> Networks()
{
    OcaNetworkManager *manager = OcaNetworkManager::GetInstance();
    OcaList<unsigned int> numbers;
    std::vector<OcaNetwork *> networks;
    if (manager == nullptr || manager->GetNetworks(numbers) != OCASTATUS_OK) {
        return networks;
    }
    for (unsigned int number : numbers.GetItems()) {
        if (OcaNetwork *network = manager->GetNetwork(number)) {
            networks.push_back(network);
        }
    }
    return networks;
}
} // namespace

void OcaCommandHandler::LocalMessageResponse::Marshal(unsigned char **cursor,
                                                      IOcaWriter const &writer) const
{
    writer.Write(static_cast<unsigned char>(m_status), cursor);
    MarshalParameters(cursor, writer);
}

bool OcaCommandHandler::LocalMessageResponse::Unmarshal(unsigned int &remaining,
                                                        unsigned char const **cursor,
                                                        IOcaReader const &reader)
{
    OcaStatus status = OCASTATUS_OK;
    if (m_messageType != OcaHeader::OCA_MSG_RSP ||
        !UnmarshalValue(status, remaining, cursor, reader) ||
        !UnmarshalParameters(remaining, cursor, reader)) {
        WriteParameters(0, OCASTATUS_OK);
        return false;
    }
    WriteParameters(0, status);
    return true;
}

unsigned int OcaCommandHandler::LocalMessageResponse::GetSize(IOcaWriter const &writer) const
{
    return 1 + GetParametersSize(writer);
}

OcaCommandHandler *OcaCommandHandler::GetInstance()
{
    if (m_pSingleton == nullptr) {
        m_pSingleton = new OcaCommandHandler();
    }
    return m_pSingleton;
}

void OcaCommandHandler::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

// Used by the OCA thread alone. A set's descriptor index grows to the highest descriptor it
// has held and keeps that size when cleared: a set made fresh for every pass grew it again in
// every pass, an allocation and a fill per growth step, which with hundreds of sessions and a
// pass per few messages was a good part of the OCA thread's cost per message.
struct OcaCommandHandler::SelectSets
{
    OcfSelectableSet read;
    OcfSelectableSet write;
    OcfSelectableSet exception;
};

OcaCommandHandler::OcaCommandHandler()
    : m_pMutex(OcfHostInterface::GetInstance()->RetrieveMutex())
    , m_pLocalWriter(std::make_unique<LocalWriter>())
    , m_pLocalReader(std::make_unique<LocalReader>())
    , m_pSelectSets(std::make_unique<SelectSets>())
{ }

OcaCommandHandler::~OcaCommandHandler()
{
    m_pLocalResponsePool.reset();
    m_pLocalParameterPool.reset();
    OcfHostInterface::GetInstance()->ReleaseMutex(m_pMutex);
    m_pMutex = nullptr;
    if (m_pSingleton == this) {
        m_pSingleton = nullptr;
    }
}

void OcaCommandHandler::TakeMutex() const
{
    if (m_pMutex != nullptr) {
        m_pMutex->Take();
    }
}

void OcaCommandHandler::ReleaseMutex() const
{
    if (m_pMutex != nullptr) {
        m_pMutex->Release();
    }
}

bool OcaCommandHandler::Initialize(unsigned int bufferSize)
{
    TakeMutex();
    const bool made = m_pLocalParameterPool == nullptr;
    if (made) {
        m_pLocalParameterPool = MakeOwnedPool<OcaMessageParameters::Pool>(3, bufferSize);
        m_pLocalResponsePool = MakeOwnedPool<LocalMessageResponse::Pool>(1, *m_pLocalParameterPool);
    }
    ReleaseMutex();
    return made;
}

void OcaCommandHandler::Shutdown()
{
    TakeMutex();
    m_sessions.clear();
    m_pLocalResponsePool.reset();
    m_pLocalParameterPool.reset();
    ReleaseMutex();
}

void OcaCommandHandler::RunWithTimeout(unsigned int timeoutMs)
{
    HandleNetworks(timeoutMs);
    HandleMessages();
}

std::uint16_t OcaCommandHandler::CreateSessionID()
{
    TakeMutex();
    std::uint16_t candidate = m_lastSessionID;
    for (;;) {
        ++candidate;
        if (candidate == m_lastSessionID) {
            break;
        }
        if (candidate > LocalSessionID && !HasSession(candidate)) {
            m_lastSessionID = candidate;
            ReleaseMutex();
            return candidate;
        }
    }
    // Only reached when the search came back to the last ID handed out.
    const bool lastFree =
        m_lastSessionID > LocalSessionID && !HasSession(m_lastSessionID);
    ReleaseMutex();
    if (lastFree) {
        return m_lastSessionID;
    }
    OCA_LOG_ERROR("No available session IDs");
    return 0;
}

OcaCommandHandler::SessionSlot const *
OcaCommandHandler::FindSession(unsigned short sessionID) const
{
    if (sessionID >= m_sessions.size() || !m_sessions[sessionID].open) {
        return nullptr;
    }
    return &m_sessions[sessionID];
}

OcaNetwork *OcaCommandHandler::FindNetworkInternal(unsigned short sessionID) const
{
    SessionSlot const *entry = FindSession(sessionID);
    if (entry == nullptr) {
        return nullptr;
    }
    OcaNetworkManager *manager = OcaNetworkManager::GetInstance();
    return manager != nullptr ? manager->GetNetwork(entry->networkONo) : nullptr;
}

OcaNetwork *OcaCommandHandler::FindNetwork(unsigned short sessionID) const
{
    TakeMutex();
    OcaNetwork *network = FindNetworkInternal(sessionID);
    ReleaseMutex();
    return network;
}

void OcaCommandHandler::AddSession(unsigned short sessionID, NetworkSessionInfo const &info)
{
    if (sessionID >= m_sessions.size()) {
        m_sessions.resize(std::size_t(sessionID) + 1);
    }
    m_sessions[sessionID] = SessionSlot { info.GetNetworkONo(), info.IsMadeByConnect(), true };
}

void OcaCommandHandler::RemoveSession(unsigned short sessionID)
{
    if (sessionID < m_sessions.size()) {
        m_sessions[sessionID] = SessionSlot {};
    }
}

bool OcaCommandHandler::HasSession(unsigned short sessionID) const
{
    return FindSession(sessionID) != nullptr;
}

std::map<std::uint16_t, OcaCommandHandler::NetworkSessionInfo>
OcaCommandHandler::GetSessions() const
{
    std::map<std::uint16_t, NetworkSessionInfo> sessions;
    TakeMutex();
    for (std::size_t id = 0; id < m_sessions.size(); ++id) {
        if (m_sessions[id].open) {
            sessions.emplace(static_cast<std::uint16_t>(id),
                             NetworkSessionInfo(m_sessions[id].networkONo,
                                                m_sessions[id].madeByConnect));
        }
    }
    ReleaseMutex();
    return sessions;
}

OcaRoot *OcaCommandHandler::GetDeviceObject(unsigned int objectNumber) const
{
    if (objectNumber == RootBlockONo || objectNumber > LastManagerONo) {
        return OcaBlock::GetRootBlock()->GetObject(objectNumber);
    }
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    return deviceManager != nullptr ? deviceManager->GetManager(objectNumber) : nullptr;
}

void OcaCommandHandler::HandleNetworks(unsigned int timeoutMs)
{
    OcfSelectableSet &readSet = m_pSelectSets->read;
    OcfSelectableSet &writeSet = m_pSelectSets->write;
    OcfSelectableSet &exceptionSet = m_pSelectSets->exception;
    readSet.Clear();
    writeSet.Clear();
    exceptionSet.Clear();
    bool pending = false;
    for (OcaNetwork *network : Networks()) {
        network->AddSelectables(readSet, writeSet, exceptionSet);
        pending = pending || network->HasPendingMessage();
    }
    OcfSelectableSet::Select(readSet.GetCount() > 0 ? &readSet : nullptr,
                             writeSet.GetCount() > 0 ? &writeSet : nullptr,
                             exceptionSet.GetCount() > 0 ? &exceptionSet : nullptr,
                             pending ? 0 : static_cast<std::int32_t>(timeoutMs));
    for (OcaNetwork *network : Networks()) {
        network->HandleSelectables(readSet, writeSet, exceptionSet);
        HandleNetworkEvents(*network);
    }
}

void OcaCommandHandler::HandleNetworkEvents(OcaNetwork &network)
{
    if (network.HasReceivedDeviceResetRequest()) {
        OcaDeviceManager::GetInstance()->ResetDevice();
    }
    std::vector<unsigned short> sessions;
    network.GetNewConnections(sessions);
    for (unsigned short sessionID : sessions) {
        TakeMutex();
        if (!HasSession(sessionID)) {
            AddSession(sessionID, NetworkSessionInfo(network.GetObjectNumber(), false));
        }
        ReleaseMutex();
        ConnectionEstablished(sessionID);
    }
    network.GetConnectionsLost(sessions);
    for (unsigned short sessionID : sessions) {
        OcaDeviceManager::GetInstance()->SessionLost(sessionID);
        OcaBlock::GetRootBlock()->SessionLost(sessionID);
        ConnectionLost(sessionID);
        TakeMutex();
        SessionSlot const *entry = FindSession(sessionID);
        OcaNetworkManager *manager = OcaNetworkManager::GetInstance();
        if (entry != nullptr && !entry->madeByConnect &&
            manager->GetNetwork(entry->networkONo) != nullptr) {
            RemoveSession(sessionID);
        }
        ReleaseMutex();
    }
    network.GetSessionsWithKeepAliveReceived(sessions);
    for (unsigned short sessionID : sessions) {
        KeepAliveReceived(sessionID);
    }
}

void OcaCommandHandler::HandleMessages()
{
    // Rounds of one message per network until none is left: a pass takes what is pending, and
    // the networks (and, inside a network, its sessions) are served in turn.
    std::vector<OcaNetwork *> networks = Networks();
    unsigned int handled = 0;
    while (!networks.empty() && handled < MaxMessagesPerPass) {
        auto it = networks.begin();
        while (it != networks.end()) {
            if (HandleMessage(**it)) {
                ++handled;
                ++it;
            } else {
                it = networks.erase(it);
            }
        }
    }
}

OcaStatus OcaCommandHandler::ExecuteCommand(OcaRoot &object, OcaNetwork &network,
                                            unsigned short sessionID, OcaMessageGeneral &message,
                                            OcaMessageResponse *response)
{
    auto &command = static_cast<OcaMessageCommand &>(message);
    return object.Execute(network.GetReader(), network.GetWriter(), sessionID,
                          command.GetMethodID(), *command.GetParameters(), response);
}

bool OcaCommandHandler::HandleMessage(OcaNetwork &network)
{
    OcaMessageSessionID pending;
    network.GetFirstPendingMessage(pending);
    if (pending.message == nullptr) {
        return false;
    }
    OcaMessageGeneral &message = *pending.message;
    bool handled = false;
    switch (message.GetMessageType()) {
    case OcaHeader::OCA_MSG_NTF:
    case OcaHeader::OCA_MSG_RSP:
        HandleControllerMessage(pending.sessionID, network, message, handled);
        break;
    case OcaHeader::OCA_MSG_CMD: {
        auto &command = static_cast<OcaMessageCommand &>(message);
        OcaRoot *object = GetDeviceObject(command.GetTargetONo());
        if (object != nullptr && command.HasParameters()) {
            const OcaStatus status =
                ExecuteCommand(*object, network, pending.sessionID, message, nullptr);
            if (status != OCASTATUS_OK) {
                OCA_LOG_ERROR("OCA_MSG_CMD failure execution rc = %i", static_cast<int>(status));
            }
        }
        break;
    }
    case OcaHeader::OCA_MSG_CMD_RRQ: {
        auto &command = static_cast<OcaMessageCommand &>(message);
        auto *response =
            static_cast<OcaMessageResponse *>(network.RetrieveMessage(OcaHeader::OCA_MSG_RSP));
        if (response == nullptr || !response->HasParameters() || !command.HasParameters()) {
            // Without a response object the command cannot be answered: it is dropped.
            OCA_LOG_ERROR("No response message available, command with handle %u is dropped",
                          command.GetHandle());
            network.ReturnMessage(response);
            break;
        }
        OcaRoot *object = GetDeviceObject(command.GetTargetONo());
        OcaStatus status = OCASTATUS_BAD_ONO;
        if (object != nullptr) {
            status = ExecuteCommand(*object, network, pending.sessionID, message, response);
            if (status != OCASTATUS_OK) {
                OCA_LOG_ERROR("OCA_MSG_CMD_RRQ failure execution rc = %i",
                              static_cast<int>(status));
            }
        }
        if (status != OCASTATUS_OK) {
            response->GetParameters()->WriteParameters(std::tuple<null_type>(),
                                                       network.GetWriter());
        }
        response->WriteParameters(command.GetHandle(), status);
        network.SendOcaMessage(pending.sessionID, *response);
        network.ReturnMessage(response);
        break;
    }
    default:
        OCA_LOG_ERROR("Unknown message received");
        break;
    }
    if (!handled) {
        network.ReturnMessage(pending.message);
    }
    return true;
}

void OcaCommandHandler::HandleControllerMessage(unsigned short sessionID, OcaNetwork const &,
                                                OcaMessageGeneral const &, bool &handled)
{
    OCA_LOG_WARNING("Controller message received on device for session %d",
                    static_cast<int>(sessionID));
    handled = false;
}

OcaMessageParameters *OcaCommandHandler::RetrieveLocalBuffer()
{
    return m_pLocalParameterPool != nullptr ? m_pLocalParameterPool->RetrieveObject() : nullptr;
}

void OcaCommandHandler::ReturnLocalBuffer(OcaMessageParameters *buffer)
{
    if (buffer != nullptr && m_pLocalParameterPool != nullptr) {
        // Local calls carry secrets too (a pre-shared key): nothing stays for the next user.
        buffer->Wipe();
        m_pLocalParameterPool->ReturnObject(buffer);
    }
}

OcaCommandHandler::LocalMessageResponse *OcaCommandHandler::RetrieveLocalResponse()
{
    return m_pLocalResponsePool != nullptr ? m_pLocalResponsePool->RetrieveObject() : nullptr;
}

void OcaCommandHandler::ReturnLocalResponse(LocalMessageResponse *response)
{
    if (response != nullptr && m_pLocalResponsePool != nullptr) {
        m_pLocalResponsePool->ReturnObject(response);
    }
}

bool OcaCommandHandler::SendNotifications(OcaNotificationDeliveryMode mode, std::uint16_t sessionID,
                                          std::vector<OcaNotificationData> const &notifications,
                                          OcaNetworkAddress const &address)
{
    if (notifications.empty()) {
        return true;
    }
    if (sessionID == LocalSessionID) {
        return SendLocalNotifications(notifications);
    }
    return SendRemoteNotifications(mode, sessionID, notifications, address);
}

bool OcaCommandHandler::SendLocalNotifications(
    std::vector<OcaNotificationData> const &notifications)
{
    bool result = true;
    for (const OcaNotificationData &notification : notifications) {
        OcaRoot *object = GetDeviceObject(notification.GetTargetONo());
        if (object == nullptr) {
            OCA_LOG_WARNING("Object with object number %u not found", notification.GetTargetONo());
            result = false;
            continue;
        }
        if (notification.GetEventData() == nullptr) {
            result = false;
            continue;
        }
        TakeMutex();
        OcaMessageParameters *buffer = RetrieveLocalBuffer();
        if (buffer == nullptr) {
            // Nested local calls can use up the buffers: this notification is skipped.
            OCA_LOG_ERROR("No local buffer for the notification to object %u; it is skipped",
                          notification.GetTargetONo());
            ReleaseMutex();
            result = false;
            continue;
        }
        const bool written =
            buffer->WriteParameters(std::tuple<OcaBlob const &, OcaEventData const &>(
                                        notification.GetContext(), *notification.GetEventData()),
                                    *m_pLocalWriter);
        if (written) {
            ReleaseMutex();
            const OcaStatus status =
                object->Execute(*m_pLocalReader, *m_pLocalWriter, LocalSessionID,
                                notification.GetMethodID(), *buffer, nullptr);
            TakeMutex();
            if (status != OCASTATUS_OK) {
                OCA_LOG_ERROR("OCA_MSG_NTF failure execution (rc = %u)",
                              static_cast<unsigned int>(status));
            }
        }
        ReturnLocalBuffer(buffer);
        ReleaseMutex();
    }
    return result;
}

bool OcaCommandHandler::SendRemoteNotifications(
    OcaNotificationDeliveryMode mode, std::uint16_t sessionID,
    std::vector<OcaNotificationData> const &notifications, OcaNetworkAddress const &address)
{
    TakeMutex();
    OcaNetwork *network = FindNetworkInternal(sessionID);
    if (network == nullptr) {
        ReleaseMutex();
        OCA_LOG_ERROR("Failed to find network for sessionID %d", static_cast<int>(sessionID));
        return false;
    }
    std::vector<OcaMessageNotification const *> messages;
    for (const OcaNotificationData &notification : notifications) {
        auto *message =
            static_cast<OcaMessageNotification *>(network->RetrieveMessage(OcaHeader::OCA_MSG_NTF));
        if (message == nullptr) {
            OCA_LOG_ERROR("No notification message could be retrieved from the pool. Notification "
                          "is not sent.");
            continue;
        }
        if (notification.GetEventData() != nullptr &&
            message->WriteParameters(notification.GetTargetONo(), notification.GetMethodID(),
                                     notification.GetContext(), *notification.GetEventData(),
                                     network->GetWriter())) {
            messages.push_back(message);
        } else {
            network->ReturnMessage(message);
        }
    }
    const bool result =
        network->SendNotifications(mode, sessionID, address, messages) == OCASTATUS_OK;
    for (OcaMessageNotification const *message : messages) {
        network->ReturnMessage(const_cast<OcaMessageNotification *>(message));
    }
    ReleaseMutex();
    return result;
}

template<typename Delegate, typename Call>
void OcaCommandHandler::CallDelegate(Delegate *const &delegate, Call call)
{
    TakeMutex();
    Delegate *current = delegate;
    if (current != nullptr) {
        ReleaseMutex();
        call(*current);
        TakeMutex();
    }
    ReleaseMutex();
}

void OcaCommandHandler::ConnectionEstablished(unsigned short sessionID)
{
    CallDelegate(m_pConnectionEstablishedDelegate, [sessionID](IConnectionEstablishedDelegate &d) {
        d.OnConnectionEstablished(sessionID);
    });
}

void OcaCommandHandler::ConnectionLost(unsigned short sessionID)
{
    CallDelegate(m_pConnectionLostDelegate,
                 [sessionID](IConnectionLostDelegate &d) { d.OnConnectionLost(sessionID); });
}

void OcaCommandHandler::KeepAliveReceived(unsigned short sessionID)
{
    CallDelegate(m_pKeepAliveDelegate,
                 [sessionID](IKeepAliveReceivedDelegate &d) { d.OnKeepAliveReceived(sessionID); });
}

template<typename Delegate>
bool OcaCommandHandler::RegisterDelegate(Delegate *&slot, Delegate *delegate)
{
    TakeMutex();
    const bool registered = slot == nullptr;
    if (registered) {
        slot = delegate;
    }
    ReleaseMutex();
    return registered;
}

template<typename Delegate>
bool OcaCommandHandler::UnregisterDelegate(Delegate *&slot, Delegate *delegate)
{
    TakeMutex();
    const bool unregistered = slot == delegate && delegate != nullptr;
    if (unregistered) {
        slot = nullptr;
    }
    ReleaseMutex();
    return unregistered;
}

bool OcaCommandHandler::RegisterConnectionEstablishedEventHandler(
    IConnectionEstablishedDelegate *delegate)
{
    return RegisterDelegate(m_pConnectionEstablishedDelegate, delegate);
}

bool OcaCommandHandler::UnregisterConnectionEstablishedEventHandler(
    IConnectionEstablishedDelegate *delegate)
{
    return UnregisterDelegate(m_pConnectionEstablishedDelegate, delegate);
}

bool OcaCommandHandler::RegisterConnectionLostEventHandler(IConnectionLostDelegate *delegate)
{
    return RegisterDelegate(m_pConnectionLostDelegate, delegate);
}

bool OcaCommandHandler::UnregisterConnectionLostEventHandler(IConnectionLostDelegate *delegate)
{
    return UnregisterDelegate(m_pConnectionLostDelegate, delegate);
}

bool OcaCommandHandler::RegisterKeepAliveReceivedEventHandler(IKeepAliveReceivedDelegate *delegate)
{
    return RegisterDelegate(m_pKeepAliveDelegate, delegate);
}

bool OcaCommandHandler::UnregisterKeepAliveReceivedEventHandler(
    IKeepAliveReceivedDelegate *delegate)
{
    return UnregisterDelegate(m_pKeepAliveDelegate, delegate);
}

OcaStatus OcaCommandHandler::ExecuteLocalCommandWithResponse(unsigned int objectNumber,
                                                             OcaMethodID const &methodID,
                                                             LocalWrite write, void const *inputs,
                                                             LocalRead read, void *outputs,
                                                             bool allowMore)
{
    TakeMutex();
    OcaRoot *object = GetDeviceObject(objectNumber);
    if (object == nullptr) {
        ReleaseMutex();
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaMessageParameters *buffer = RetrieveLocalBuffer();
    LocalMessageResponse *response = RetrieveLocalResponse();
    OcaStatus status = OCASTATUS_DEVICE_ERROR;
    if (buffer == nullptr || response == nullptr || !response->HasParameters()) {
        OCA_LOG_ERROR("Unable to execute local command with response");
    } else if (write(*buffer, *m_pLocalWriter, inputs)) {
        ReleaseMutex();
        status = object->Execute(*m_pLocalReader, *m_pLocalWriter, 1, methodID, *buffer, response);
        TakeMutex();
        if (status == OCASTATUS_OK &&
            !read(*response->GetParameters(), *m_pLocalReader, outputs, allowMore)) {
            OCA_LOG_WARNING("The response could not be unmarshaled");
            status = OCASTATUS_PARAMETER_ERROR;
        }
    }
    ReturnLocalBuffer(buffer);
    ReturnLocalResponse(response);
    ReleaseMutex();
    return status;
}
