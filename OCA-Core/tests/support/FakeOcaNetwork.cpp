#include "FakeOcaNetwork.h"

#include "IOcfTimer.h"
#include "Ocp1NetworkAddress.h"
#include "OcaBlock.h"
#include "OcaEventData.h"
#include "OcaMessageKeepAlive.h"
#include "Ocp1MessageKeepAlive.h"

#include <tuple>

FakeOcaNetwork::FakeOcaNetwork(std::uint32_t objectNumber, std::uint32_t bufferSize)
    : OcaNetwork(objectNumber, false, OcaString("Fake"), OCANETWORKLINKTYPE_ETHERNET_WIRED,
                 OcaNetworkNodeID(), OCANETWORKCONTROLPROTOCOL_OCP01, OCANETWORKMEDIAPROTOCOL_NONE,
                 OcaList<OcaNetworkSystemInterfaceID>())
    , m_bufferSize(bufferSize)
{ }

FakeOcaNetwork::~FakeOcaNetwork()
{
    Detach();
}

bool FakeOcaNetwork::Attach()
{
    return Attach(0);
}

bool FakeOcaNetwork::Attach(unsigned short commands)
{
    if (!Initialize(0, commands, 0, m_bufferSize)) {
        return false;
    }
    OcaMessageParameters::Pool &pool = *GetMessageParameterPool();
    m_commands.reset(new Ocp1MessageCommand::Pool(0, pool));
    m_responses.reset(new Ocp1MessageResponse::Pool(0, pool));
    m_notifications.reset(new Ocp1MessageNotification::Pool(0, pool));
    m_commands->Initialize();
    m_responses->Initialize();
    m_notifications->Initialize();
    m_attached = OcaBlock::GetRootBlock()->AddObject(*this);
    return m_attached;
}

void FakeOcaNetwork::Detach()
{
    if (!m_attached) {
        return;
    }
    m_attached = false;
    OcaBlock::GetRootBlock()->RemoveObject(GetObjectNumber());
    for (OcaMessageSessionID &entry : m_pending) {
        ReturnMessage(entry.message);
    }
    m_pending.clear();
    m_commands->Terminate();
    m_responses->Terminate();
    m_notifications->Terminate();
    m_commands.reset();
    m_responses.reset();
    m_notifications.reset();
    Teardown();
}

void FakeOcaNetwork::Push(std::uint16_t sessionID, OcaMessageGeneral *message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(OcaMessageSessionID { sessionID, message });
}

void FakeOcaNetwork::ScriptCommand(std::uint16_t sessionID, OcaHeader::OcaMessageType type,
                                   unsigned int targetONo, OcaMethodID const &methodID,
                                   unsigned int handle)
{
    Ocp1MessageCommand *command = m_commands->RetrieveCommand(type);
    command->WriteParameters(handle, targetONo, methodID);
    command->GetParameters()->WriteParameters(std::tuple<null_type>(), m_writer);
    Push(sessionID, command);
}

void FakeOcaNetwork::ScriptResponse(std::uint16_t sessionID, unsigned int handle, OcaStatus status,
                                    unsigned char parameterByte)
{
    Ocp1MessageResponse *response = m_responses->RetrieveObject();
    response->WriteParameters(handle, status);
    response->GetParameters()->WriteParameters(std::tuple<unsigned char>(parameterByte), m_writer);
    Push(sessionID, response);
}

void FakeOcaNetwork::ScriptRawResponse(std::uint16_t sessionID, unsigned int handle,
                                       OcaStatus status,
                                       std::vector<unsigned char> const &countAndBytes)
{
    Ocp1MessageResponse *response = m_responses->RetrieveObject();
    response->WriteParameters(handle, status);
    unsigned int remaining = static_cast<unsigned int>(countAndBytes.size());
    unsigned char const *cursor = countAndBytes.data();
    response->GetParameters()->Unmarshal(remaining, &cursor, m_reader);
    Push(sessionID, response);
}

void FakeOcaNetwork::ScriptRawNotification(std::uint16_t sessionID, unsigned int targetONo,
                                           OcaMethodID const &methodID,
                                           std::vector<unsigned char> const &countAndBytes)
{
    Ocp1MessageNotification *notification = m_notifications->RetrieveObject();
    notification->WriteParameters(targetONo, methodID);
    unsigned int remaining = static_cast<unsigned int>(countAndBytes.size());
    unsigned char const *cursor = countAndBytes.data();
    notification->GetParameters()->Unmarshal(remaining, &cursor, m_reader);
    Push(sessionID, notification);
}

void FakeOcaNetwork::ScriptNotification(std::uint16_t sessionID, unsigned int targetONo,
                                        OcaMethodID const &methodID, unsigned int emitterONo)
{
    Ocp1MessageNotification *notification = m_notifications->RetrieveObject();
    const OcaEventData event(OcaEvent(emitterONo, OcaEventID(1, 1)));
    notification->WriteParameters(targetONo, methodID, OcaBlob(), event, m_writer);
    Push(sessionID, notification);
}

void FakeOcaNetwork::ScriptKeepAlive(std::uint16_t sessionID)
{
    Push(sessionID, new Ocp1MessageKeepAlive());
}

void FakeOcaNetwork::ScriptNewConnections(std::vector<unsigned short> sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_new = std::move(sessions);
}

void FakeOcaNetwork::ScriptLostConnections(std::vector<unsigned short> sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lost = std::move(sessions);
}

std::size_t FakeOcaNetwork::PendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

std::vector<FakeOcaNetwork::Sent> FakeOcaNetwork::SentMessages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

void FakeOcaNetwork::AutoRespond(int delayMs, OcaStatus status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_respondDelayMs = delayMs;
    m_respondStatus = status;
}

std::size_t FakeOcaNetwork::DueCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_due.size();
}

void FakeOcaNetwork::AnswerDueNow()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    for (Due &entry : m_due) {
        entry.dueTick = now;
    }
}

int FakeOcaNetwork::DisconnectCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_disconnects;
}

OcaStatus FakeOcaNetwork::GetStatus(OcaNetworkStatus &status) const
{
    status = OCANETWORKSTATUS_READY;
    return OCASTATUS_OK;
}

void FakeOcaNetwork::MoveDueResponses()
{
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    std::vector<Due> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_due.begin(); it != m_due.end();) {
            if (static_cast<std::int32_t>(now - it->dueTick) >= 0) {
                due.push_back(*it);
                it = m_due.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Due &entry : due) {
        ScriptResponse(entry.sessionID, entry.handle, m_respondStatus,
                       static_cast<unsigned char>(entry.sessionID & 0xFF));
    }
}

void FakeOcaNetwork::HandleSelectables(OcfSelectableSet const &, OcfSelectableSet const &,
                                       OcfSelectableSet const &)
{
    MoveDueResponses();
}

bool FakeOcaNetwork::SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Sent sent { sessionID, message.GetMessageType(), 0, OCASTATUS_OK, 0 };
    if (message.GetMessageType() == OcaHeader::OCA_MSG_RSP) {
        auto const &response = static_cast<OcaMessageResponse const &>(message);
        sent.handle = response.GetHandle();
        sent.status = response.GetStatus();
        sent.parameterCount = response.GetParameters()->GetParameterCount();
    }
    m_sent.push_back(sent);
    return true;
}

bool FakeOcaNetwork::SendOcaMessages(unsigned short sessionID, OcaHeader::OcaMessageType,
                                     std::vector<OcaMessageGeneral const *> const &messages)
{
    for (OcaMessageGeneral const *message : messages) {
        SendOcaMessage(sessionID, *message);
    }
    return true;
}

bool FakeOcaNetwork::HasPendingMessage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_pending.empty();
}

void FakeOcaNetwork::GetFirstPendingMessage(OcaMessageSessionID &pending)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    pending = OcaMessageSessionID();
    if (!m_pending.empty()) {
        pending = m_pending.front();
        m_pending.pop_front();
    }
}

void FakeOcaNetwork::GetNewConnections(std::vector<unsigned short> &sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.swap(m_new);
    m_new.clear();
}

void FakeOcaNetwork::GetConnectionsLost(std::vector<unsigned short> &sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.swap(m_lost);
    m_lost.clear();
}

void FakeOcaNetwork::GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.swap(m_keepAlives);
    m_keepAlives.clear();
}

OcaStatus FakeOcaNetwork::Connect(unsigned short, OcaConnectParameters const &,
                                  unsigned short &sessionID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sessionID = m_nextSession++;
    return OCASTATUS_OK;
}

bool FakeOcaNetwork::Disconnect(unsigned short)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_disconnects;
    return true;
}

OcaStatus FakeOcaNetwork::SendCommand(bool responseRequired, unsigned short sessionID,
                                      unsigned int handle, unsigned int, OcaMethodID const &,
                                      OcaMessageParameters const &)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sendStatus != OCASTATUS_OK) {
        return m_sendStatus;
    }
    m_sent.push_back(Sent { sessionID,
                            responseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD,
                            handle, OCASTATUS_OK, 0 });
    if (responseRequired && m_respondDelayMs >= 0) {
        m_due.push_back(
            Due { sessionID, handle,
                  IOcfTimer::GetTimerTickCount() + static_cast<std::uint32_t>(m_respondDelayMs) });
    }
    return OCASTATUS_OK;
}

OcaStatus FakeOcaNetwork::SendNotifications(OcaNotificationDeliveryMode mode,
                                            unsigned short sessionID,
                                            OcaNetworkAddress const &destination,
                                            std::vector<OcaMessageNotification const *> const &list)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_refusedSessions.count(sessionID) != 0) {
        return OCASTATUS_DEVICE_ERROR;
    }
    NotificationSend send { mode, sessionID, destination, {} };
    for (OcaMessageNotification const *message : list) {
        m_sent.push_back(Sent { sessionID, OcaHeader::OCA_MSG_NTF, 0, OCASTATUS_OK, 2 });
        std::vector<std::uint8_t> bytes(message->GetSize(m_writer));
        unsigned char *cursor = bytes.data();
        message->Marshal(&cursor, m_writer);
        send.messages.push_back(std::move(bytes));
    }
    m_notificationSends.push_back(std::move(send));
    return OCASTATUS_OK;
}

std::vector<FakeOcaNetwork::NotificationSend> FakeOcaNetwork::NotificationSends() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notificationSends;
}

void FakeOcaNetwork::ClearNotificationSends()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notificationSends.clear();
}

void FakeOcaNetwork::RefuseNotifications(std::uint16_t sessionID, bool refuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (refuse) {
        m_refusedSessions.insert(sessionID);
    } else {
        m_refusedSessions.erase(sessionID);
    }
}

void FakeOcaNetwork::SetPeerHost(std::uint16_t sessionID, std::string const &host)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_peerHosts[sessionID] = host;
}

bool FakeOcaNetwork::IsSessionPeerAddress(unsigned short sessionID,
                                          OcaNetworkAddress const &address) const
{
    std::unique_ptr<Ocp1NetworkAddress> parsed(Ocp1NetworkAddress::CreateFromBase(address));
    std::lock_guard<std::mutex> lock(m_mutex);
    auto const found = m_peerHosts.find(sessionID);
    return parsed && found != m_peerHosts.end() &&
        parsed->GetDestHostOrIPAddress().GetText() == found->second;
}

OcaMessageGeneral *FakeOcaNetwork::RetrieveMessage(OcaHeader::OcaMessageType messageType)
{
    switch (messageType) {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        return m_commands->RetrieveCommand(messageType);
    case OcaHeader::OCA_MSG_NTF:
        return m_notifications->RetrieveObject();
    case OcaHeader::OCA_MSG_RSP:
        return m_noResponses ? nullptr : m_responses->RetrieveObject();
    default:
        return nullptr;
    }
}

void FakeOcaNetwork::ReturnMessage(OcaMessageGeneral *message)
{
    if (message == nullptr) {
        return;
    }
    switch (message->GetMessageType()) {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        m_commands->ReturnObject(static_cast<Ocp1MessageCommand *>(message));
        break;
    case OcaHeader::OCA_MSG_NTF:
        m_notifications->ReturnObject(static_cast<Ocp1MessageNotification *>(message));
        break;
    case OcaHeader::OCA_MSG_RSP:
        m_responses->ReturnObject(static_cast<Ocp1MessageResponse *>(message));
        break;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        delete static_cast<Ocp1MessageKeepAlive *>(message);
        break;
    }
}
