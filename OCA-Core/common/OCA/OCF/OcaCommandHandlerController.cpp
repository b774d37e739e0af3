#include "OcaCommandHandlerController.h"

#include "IOcfEventSemaphore.h"
#include "OcaBlock.h"
#include "OcaEventHandler.h"
#include "OcaMessageNotification.h"
#include "OcaMessageResponse.h"
#include "OcaNetwork.h"
#include "OcfHostInterface.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

OcaCommandHandlerController *OcaCommandHandlerController::m_pSingletonController = nullptr;

namespace {
std::atomic<std::int32_t> g_responseTimeoutMs {
    OcaCommandHandlerController::DefaultResponseTimeoutMs
};

// Sends held by this thread, and the sessions written to meanwhile.
thread_local int t_sendHolds = 0;
thread_local std::uint32_t t_holdGeneration = 0;
thread_local std::vector<std::uint16_t> t_heldSessions;

bool SameMethod(OcaMethodID const &a, OcaMethodID const &b)
{
    return a.GetDefLevel() == b.GetDefLevel() && a.GetIndex() == b.GetIndex();
}
} // namespace

OcaCommandHandlerController::CommandResponse::~CommandResponse()
{
    ReturnResponse();
}

OcaCommandHandlerController::CommandResponse::CommandResponse(CommandResponse &&other) noexcept
    : m_network(other.m_network)
    , m_response(std::exchange(other.m_response, nullptr))
    , m_delegate(other.m_delegate)
    , m_context(other.m_context)
{ }

OcaCommandHandlerController::CommandResponse &
OcaCommandHandlerController::CommandResponse::operator=(CommandResponse &&other) noexcept
{
    if (this != &other) {
        ReturnResponse();
        m_network = other.m_network;
        m_response = std::exchange(other.m_response, nullptr);
        m_delegate = other.m_delegate;
        m_context = other.m_context;
    }
    return *this;
}

void OcaCommandHandlerController::CommandResponse::ReturnResponse()
{
    if (m_response != nullptr) {
        m_network->ReturnMessage(m_response);
        m_response = nullptr;
    }
}

std::optional<OcaCommandHandlerController::CommandResponse> *
OcaCommandHandlerController::AsyncCommands::Slot(unsigned int handle)
{
    // A handle before the window wraps round to a distance beyond its end.
    const unsigned int distance = handle - m_first;
    return distance < m_window.size() ? &m_window[distance] : nullptr;
}

OcaCommandHandlerController::CommandResponse *
OcaCommandHandlerController::AsyncCommands::Find(unsigned int handle)
{
    if (std::optional<CommandResponse> *slot = Slot(handle)) {
        return slot->has_value() ? &**slot : nullptr;
    }
    if (m_side.empty()) {
        return nullptr;
    }
    const auto aside = m_side.find(handle);
    return aside != m_side.end() ? &aside->second : nullptr;
}

void OcaCommandHandlerController::AsyncCommands::Add(unsigned int handle, CommandResponse command)
{
    if (std::optional<CommandResponse> *slot = Slot(handle)) {
        if (!slot->has_value()) {
            ++m_live;
        }
        *slot = std::move(command);
        return;
    }
    const auto aside = m_side.find(handle);
    if (aside != m_side.end()) {
        aside->second = std::move(command);
        return;
    }
    if (m_window.empty()) {
        m_first = handle;
    } else {
        const unsigned int distance = handle - m_first;
        // Before the window: a wrapped distance is larger than any window.
        const bool before = distance > std::numeric_limits<unsigned int>::max() / 2;
        if (before) {
            m_side.emplace(handle, std::move(command));
            return;
        }
        if (distance - m_window.size() > MaxGap) {
            MoveWindowAside();
            m_first = handle;
        } else {
            m_window.resize(distance);
        }
    }
    m_window.emplace_back(std::move(command));
    ++m_live;
    MoveStaleFrontAside();
}

bool OcaCommandHandlerController::AsyncCommands::Erase(unsigned int handle)
{
    if (std::optional<CommandResponse> *slot = Slot(handle)) {
        if (!slot->has_value()) {
            return false;
        }
        // Gives its response back now.
        slot->reset();
        --m_live;
        DropFrontHoles();
        return true;
    }
    return m_side.erase(handle) != 0;
}

void OcaCommandHandlerController::AsyncCommands::DropFrontHoles()
{
    while (!m_window.empty() && !m_window.front().has_value()) {
        m_window.pop_front();
        ++m_first;
    }
}

void OcaCommandHandlerController::AsyncCommands::MoveStaleFrontAside()
{
    while (!m_window.empty() && m_window.size() > 2 * m_live + 64) {
        if (m_window.front().has_value()) {
            m_side.emplace(m_first, std::move(*m_window.front()));
            --m_live;
        }
        m_window.pop_front();
        ++m_first;
    }
    DropFrontHoles();
}

void OcaCommandHandlerController::AsyncCommands::MoveWindowAside()
{
    for (std::optional<CommandResponse> &slot : m_window) {
        if (slot.has_value()) {
            m_side.emplace(m_first, std::move(*slot));
        }
        ++m_first;
    }
    m_window.clear();
    m_live = 0;
}

void OcaCommandHandlerController::AsyncCommands::Clear()
{
    m_window.clear();
    m_side.clear();
    m_live = 0;
}

OcaCommandHandlerController::SynchronousMessageInfo::SynchronousMessageInfo(OcaNetwork &network)
    : m_network(&network)
    , m_syncMutex(OcfHostInterface::GetInstance()->RetrieveMutex())
    , m_eventSemaphore(OcfHostInterface::GetInstance()->RetrieveEventSemaphore())
{ }

OcaCommandHandlerController::SynchronousMessageInfo::~SynchronousMessageInfo()
{
    Reset();
    FreeResources();
}

void OcaCommandHandlerController::SynchronousMessageInfo::Reset()
{
    if (m_response != nullptr) {
        m_network->ReturnMessage(m_response);
        m_response = nullptr;
    }
    m_handle = 0;
}

void OcaCommandHandlerController::SynchronousMessageInfo::FreeResources()
{
    OcfHostInterface::GetInstance()->ReleaseMutex(m_syncMutex);
    OcfHostInterface::GetInstance()->ReleaseEventSemaphore(m_eventSemaphore);
    m_syncMutex = nullptr;
    m_eventSemaphore = nullptr;
}

OcaCommandHandlerController *OcaCommandHandlerController::GetInstance()
{
    if (m_pSingletonController == nullptr && m_pSingleton == nullptr) {
        m_pSingletonController = new OcaCommandHandlerController();
        m_pSingleton = m_pSingletonController;
    }
    return m_pSingletonController;
}

void OcaCommandHandlerController::FreeInstance()
{
    delete m_pSingletonController;
    m_pSingletonController = nullptr;
    m_pSingleton = nullptr;
}

void OcaCommandHandlerController::SetResponseTimeoutForTesting(std::int32_t timeoutMs)
{
    g_responseTimeoutMs = timeoutMs;
}

void OcaCommandHandlerController::HoldSends()
{
    if (t_sendHolds++ == 0) {
        ++t_holdGeneration;
    }
}

void OcaCommandHandlerController::ReleaseSends()
{
    if (t_sendHolds == 0 || --t_sendHolds != 0) {
        return;
    }
    std::vector<std::uint16_t> sessions;
    sessions.swap(t_heldSessions);
    // Lock order: the caller has just let go of its outermost hold (the device layer's mutex)
    // and holds no mutex of this stack; this mutex and then the network's are taken one after
    // the other, never together. The stack calls out to the device layer (delegates, answers,
    // notifications, commands to local objects) only after letting go of its own mutexes, so
    // no thread ends its hold while it holds either.
    OcaCommandHandlerController *controller = m_pSingletonController;
    if (controller == nullptr) {
        return;
    }
    for (std::uint16_t sessionID : sessions) {
        if (OcaNetwork *network = controller->FindNetwork(sessionID)) {
            network->FlushSession(sessionID);
        }
    }
}

bool OcaCommandHandlerController::SendsHeld()
{
    return t_sendHolds != 0;
}

std::uint32_t OcaCommandHandlerController::HoldGeneration()
{
    return t_holdGeneration;
}

void OcaCommandHandlerController::NoteHeldSession(unsigned short sessionID)
{
    if (t_sendHolds != 0 &&
        std::find(t_heldSessions.rbegin(), t_heldSessions.rend(), sessionID) ==
            t_heldSessions.rend()) {
        t_heldSessions.push_back(sessionID);
    }
}

OcaCommandHandlerController::~OcaCommandHandlerController()
{
    TakeMutex();
    m_asyncCommands.Clear();
    m_syncRecords.clear();
    ReleaseMutex();
    if (m_pSingletonController == this) {
        m_pSingletonController = nullptr;
    }
}

void OcaCommandHandlerController::Shutdown()
{
    TakeMutex();
    m_shuttingDown = true;
    std::vector<SyncRecord> records;
    for (auto &entry : m_syncRecords) {
        records.push_back(entry.second);
    }
    ReleaseMutex();
    // Wake every synchronous caller and wait until it has left.
    for (SyncRecord &record : records) {
        record->GetEventSemaphore()->Signal();
        record->GetSyncMutex()->Take();
        record->GetSyncMutex()->Release();
    }
    TakeMutex();
    m_asyncCommands.Clear();
    ReleaseMutex();
    OcaCommandHandler::Shutdown();
    TakeMutex();
    m_shuttingDown = false;
    ReleaseMutex();
}

unsigned int OcaCommandHandlerController::NextHandleInternal()
{
    ++m_handleCounter;
    if (m_handleCounter == 0) {
        m_handleCounter = 1;
    }
    return m_handleCounter;
}

unsigned int OcaCommandHandlerController::GetHandle()
{
    TakeMutex();
    const unsigned int handle = NextHandleInternal();
    ReleaseMutex();
    return handle;
}

void OcaCommandHandlerController::SetHandleCounterForTesting(unsigned int counter)
{
    TakeMutex();
    m_handleCounter = counter;
    ReleaseMutex();
}

std::size_t OcaCommandHandlerController::SetAsideForTesting() const
{
    TakeMutex();
    const std::size_t count = m_asyncCommands.SetAside();
    ReleaseMutex();
    return count;
}

void OcaCommandHandlerController::SetHeartbeatTime(unsigned short seconds)
{
    TakeMutex();
    m_heartbeatTime = seconds;
    ReleaseMutex();
}

unsigned short OcaCommandHandlerController::GetHeartbeatTime() const
{
    TakeMutex();
    const unsigned short seconds = m_heartbeatTime;
    ReleaseMutex();
    return seconds;
}

bool OcaCommandHandlerController::IsUsable(unsigned short sessionID) const
{
    return !m_shuttingDown &&
        std::find(m_pendingDisconnections.begin(), m_pendingDisconnections.end(), sessionID) ==
        m_pendingDisconnections.end() &&
        FindNetworkInternal(sessionID) != nullptr;
}

std::uint16_t OcaCommandHandlerController::Connect(unsigned int networkONo,
                                                   OcaConnectParameters const &parameters)
{
    OcaConnectFailure failure = OcaConnectFailure::None;
    return Connect(networkONo, parameters, failure);
}

std::uint16_t OcaCommandHandlerController::Connect(unsigned int networkONo,
                                                   OcaConnectParameters const &parameters,
                                                   OcaConnectFailure &failure)
{
    failure = OcaConnectFailure::Other;
    auto *network = dynamic_cast<OcaNetwork *>(OcaBlock::GetRootBlock()->GetObject(networkONo));
    if (network == nullptr) {
        return 0;
    }
    unsigned short sessionID = 0;
    const OcaStatus status = network->TryConnect(GetHeartbeatTime(), parameters, sessionID, failure);
    if (status == OCASTATUS_PARAMETER_ERROR) {
        OCA_LOG_ERROR("Invalid connection parameters");
        return 0;
    }
    if (status != OCASTATUS_OK) {
        return 0;
    }
    TakeMutex();
    AddSession(sessionID, NetworkSessionInfo(network->GetObjectNumber(), true));
    ReleaseMutex();
    return sessionID;
}

bool OcaCommandHandlerController::Disconnect(unsigned short sessionID)
{
    if (FindNetwork(sessionID) == nullptr) {
        return false;
    }
    TakeMutex();
    m_pendingDisconnections.push_back(sessionID);
    auto record = m_syncRecords.find(sessionID);
    SyncRecord waiting = record != m_syncRecords.end() ? record->second : nullptr;
    ReleaseMutex();
    if (waiting) {
        waiting->GetEventSemaphore()->Signal();
    }
    return true;
}

void OcaCommandHandlerController::HandleNetworks(unsigned int timeoutMs)
{
    TakeMutex();
    for (std::uint16_t sessionID : m_pendingDisconnections) {
        ExecuteDisconnect(sessionID);
    }
    m_pendingDisconnections.clear();
    ReleaseMutex();
    OcaCommandHandler::HandleNetworks(timeoutMs);
}

bool OcaCommandHandlerController::ExecuteDisconnect(unsigned short sessionID)
{
    OcaNetwork *network = FindNetworkInternal(sessionID);
    const bool result = network != nullptr && network->Disconnect(sessionID);
    RemoveSession(sessionID);
    // A waiter still holds the record; it is freed after the last one left.
    m_syncRecords.erase(sessionID);
    return result;
}

bool OcaCommandHandlerController::SendCommand(unsigned short sessionID, unsigned int targetONo,
                                              OcaMethodID const &methodID,
                                              OcaMessageParameters const &parameters)
{
    TakeMutex();
    if (!IsUsable(sessionID)) {
        ReleaseMutex();
        OCA_LOG_ERROR("Failed to find network for sessionID %d", static_cast<int>(sessionID));
        return false;
    }
    OcaNetwork *network = FindNetworkInternal(sessionID);
    const unsigned int handle = NextHandleInternal();
    ReleaseMutex();
    NoteHeldSession(sessionID);
    return network->SendCommand(false, sessionID, handle, targetONo, methodID, parameters) ==
        OCASTATUS_OK;
}

OcaStatus OcaCommandHandlerController::SendCommandWithResponse(unsigned short sessionID,
                                                               unsigned int targetONo,
                                                               OcaMethodID const &methodID,
                                                               OcaMessageParameters const &in,
                                                               OcaMessageParameters &out)
{
    TakeMutex();
    if (!IsUsable(sessionID)) {
        ReleaseMutex();
        OCA_LOG_ERROR("Failed to find connection with sessionID %d, targetONo %u, methodIndex %d",
                      static_cast<int>(sessionID), targetONo,
                      static_cast<int>(methodID.GetIndex()));
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaNetwork *network = FindNetworkInternal(sessionID);
    SyncRecord &slot = m_syncRecords[sessionID];
    if (!slot) {
        slot = std::make_shared<SynchronousMessageInfo>(*network);
    }
    SyncRecord record = slot;
    const unsigned int handle = NextHandleInternal();
    ReleaseMutex();

    // One synchronous command per session at a time; later callers queue here.
    record->GetSyncMutex()->Take();
    TakeMutex();
    auto current = m_syncRecords.find(sessionID);
    if (!IsUsable(sessionID) || current == m_syncRecords.end() || current->second != record) {
        // Disconnected while this caller queued.
        ReleaseMutex();
        record->GetSyncMutex()->Release();
        return OCASTATUS_DEVICE_ERROR;
    }
    record->SetHandle(handle);
    ReleaseMutex();

    OcaStatus status = network->SendCommand(true, sessionID, handle, targetONo, methodID, in);
    if (SendsHeld()) {
        // This caller waits for the answer: its command cannot wait for the hold to end.
        network->FlushSession(sessionID);
    }
    if (status != OCASTATUS_OK) {
        TakeMutex();
        record->SetHandle(0);
        ReleaseMutex();
    } else {
        status = WaitForResponse(sessionID, *record, out);
    }
    record->GetSyncMutex()->Release();
    return status;
}

OcaStatus OcaCommandHandlerController::WaitForResponse(unsigned short sessionID,
                                                       SynchronousMessageInfo &record,
                                                       OcaMessageParameters &out)
{
    for (;;) {
        const bool signalled = record.GetEventSemaphore()->Wait(g_responseTimeoutMs);
        TakeMutex();
        if (!signalled) {
            OCA_LOG_ERROR("Message with handle %u timed out", record.GetHandle());
            record.Reset();
            ReleaseMutex();
            return OCASTATUS_TIMEOUT;
        }
        OcaMessageResponse *response = record.GetResponse();
        if (response != nullptr) {
            const OcaStatus status = response->GetStatus();
            if (status == OCASTATUS_OK && response->HasParameters()) {
                out = *response->GetParameters();
            }
            record.Reset();
            ReleaseMutex();
            return status;
        }
        auto current = m_syncRecords.find(sessionID);
        if (!IsUsable(sessionID) || current == m_syncRecords.end() ||
            current->second.get() != &record) {
            // Woken by the session's disconnection: no response can come any more.
            record.Reset();
            ReleaseMutex();
            return OCASTATUS_DEVICE_ERROR;
        }
        ReleaseMutex();
    }
}

bool OcaCommandHandlerController::BeginSendCommandWithResponse(
    unsigned short sessionID, unsigned int targetONo, OcaMethodID const &methodID,
    unsigned int &handle, OcaMessageParameters const &in, IAsyncDelegate &delegate, void *context)
{
    TakeMutex();
    if (!IsUsable(sessionID)) {
        ReleaseMutex();
        OCA_LOG_ERROR("Failed to find connection with sessionID %d", static_cast<int>(sessionID));
        return false;
    }
    OcaNetwork *network = FindNetworkInternal(sessionID);
    handle = NextHandleInternal();
    m_asyncCommands.Add(handle, CommandResponse(*network, &delegate, context));
    ReleaseMutex();
    NoteHeldSession(sessionID);
    if (network->SendCommand(true, sessionID, handle, targetONo, methodID, in) != OCASTATUS_OK) {
        TakeMutex();
        m_asyncCommands.Erase(handle);
        ReleaseMutex();
        return false;
    }
    return true;
}

OcaStatus OcaCommandHandlerController::EndSendCommandWithResponse(unsigned int handle,
                                                                  OcaMessageParameters &out)
{
    TakeMutex();
    CommandResponse *entry = m_asyncCommands.Find(handle);
    if (entry == nullptr) {
        ReleaseMutex();
        return OCASTATUS_PROCESSING_FAILED;
    }
    OcaStatus status = OCASTATUS_PROCESSING_FAILED;
    OcaMessageResponse *response = entry->GetResponse();
    if (response != nullptr) {
        status = response->GetStatus();
        if (response->HasParameters()) {
            out = *response->GetParameters();
        }
    }
    m_asyncCommands.Erase(handle);
    ReleaseMutex();
    return status;
}

void OcaCommandHandlerController::HandleControllerMessage(unsigned short sessionID,
                                                          OcaNetwork const &network,
                                                          OcaMessageGeneral const &message,
                                                          bool &handled)
{
    switch (message.GetMessageType()) {
    case OcaHeader::OCA_MSG_RSP:
        HandleResponse(sessionID, message, handled);
        break;
    case OcaHeader::OCA_MSG_NTF:
        HandleNotification(sessionID, network, message);
        break;
    default:
        OCA_LOG_ERROR("Unexpected message from device (session %d)", static_cast<int>(sessionID));
        break;
    }
}

void OcaCommandHandlerController::HandleResponse(unsigned short sessionID,
                                                 OcaMessageGeneral const &message, bool &handled)
{
    auto *response =
        const_cast<OcaMessageResponse *>(static_cast<OcaMessageResponse const *>(&message));
    const unsigned int handle = response->GetHandle();
    handled = true;
    TakeMutex();
    auto record = m_syncRecords.find(sessionID);
    if (record != m_syncRecords.end() && record->second->GetHandle() != 0 &&
        record->second->GetHandle() == handle && record->second->GetResponse() == nullptr) {
        record->second->SetResponse(response);
        SyncRecord waiting = record->second;
        ReleaseMutex();
        if (!waiting->GetEventSemaphore()->Signal()) {
            OCA_LOG_ERROR(
                "Failed to signal that a synchronous response is available for session %u",
                static_cast<unsigned int>(sessionID));
        }
        return;
    }
    CommandResponse *entry = m_asyncCommands.Find(handle);
    if (entry != nullptr && entry->GetResponse() == nullptr) {
        entry->SetResponse(response);
        IAsyncDelegate *delegate = entry->GetDelegate();
        void *context = entry->GetContext();
        ReleaseMutex();
        if (delegate != nullptr) {
            delegate->CommandCallback(handle, context);
        }
        return;
    }
    OCA_LOG_WARNING("Got an unknown response handle=%u from device (session %d)", handle,
                    static_cast<int>(sessionID));
    handled = false;
    ReleaseMutex();
}

void OcaCommandHandlerController::HandleNotification(unsigned short sessionID,
                                                     OcaNetwork const &network,
                                                     OcaMessageGeneral const &message)
{
    auto const &notification = static_cast<OcaMessageNotification const &>(message);
    OcaRoot *object = GetDeviceObject(notification.GetTargetONo());
    if (object == nullptr) {
        OCA_LOG_WARNING("Notification recipient %u not found", notification.GetTargetONo());
        return;
    }
    // Only an event handler's OnEvent may be called by a device.
    OcaMethodID const &method = notification.GetMethodID();
    if (dynamic_cast<OcaEventHandler *>(object) == nullptr ||
        !SameMethod(method, OcaEventHandler::GetOnEventMethodID())) {
        OCA_LOG_WARNING("Notification to object %u, method %u.%u is dropped: not an event "
                        "handler's OnEvent",
                        notification.GetTargetONo(),
                        static_cast<unsigned int>(method.GetDefLevel()),
                        static_cast<unsigned int>(method.GetIndex()));
        return;
    }
    if (!notification.HasParameters()) {
        return;
    }
    const OcaStatus status = object->Execute(network.GetReader(), network.GetWriter(), sessionID,
                                             method, *notification.GetParameters(), nullptr);
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("OCA_MSG_NTF failure execution rc = %i", static_cast<int>(status));
    }
}
