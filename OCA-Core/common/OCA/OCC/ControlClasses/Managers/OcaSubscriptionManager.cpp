#include "OcaSubscriptionManager.h"

#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaDeviceManager.h"
#include "OcaMethodTable.h"
#include "OcaNetworkManager.h"
#include "OcaObjectListEventData.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"
#include "Ocp1HostInterface.h"
#include "Ocp1NetworkAddress.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace {
// The subscriber method (the class; OcaMethod is also the dispatch template).
using Subscriber = class OcaMethod;
constexpr unsigned int RootBlockObjectNumber = 100;
constexpr unsigned int FirstDynamicONo = 4096;

bool SameSubscriber(Subscriber const &left, Subscriber const &right)
{
    return left.GetONo() == right.GetONo() && left.GetMethodID() == right.GetMethodID();
}

using Controller = OcaSubscriptionManager::OcaEventController;
using ControllerLock = OcfScopedLock<Controller const>;
} // namespace

inline bool OcfLock(Controller const &controller)
{
    controller.TakeMutex();
    return true;
}
inline void OcfUnlock(Controller const &controller)
{
    controller.ReleaseMutex();
}

Controller::OcaEventController(OcaSubscriptionManager &manager)
    : m_manager(manager)
    , m_mutex(OcfHostInterface::GetInstance()->RetrieveMutex())
{ }

Controller::~OcaEventController()
{
    {
        ControllerLock lock(*this);
        m_destinations.clear();
    }
    RemoveEventSubscription();
    ClearPending();
    OcfHostInterface::GetInstance()->ReleaseMutex(m_mutex);
}

void Controller::TakeMutex() const
{
    if (m_mutex != nullptr) {
        m_mutex->Take();
    }
}

void Controller::ReleaseMutex() const
{
    if (m_mutex != nullptr) {
        m_mutex->Release();
    }
}

OcaRoot *Controller::GetOcaRootObject(unsigned int objectNumber)
{
    if (objectNumber == RootBlockObjectNumber || objectNumber >= FirstDynamicONo) {
        return OcaBlock::GetRootBlock()->GetObject(objectNumber);
    }
    return OcaDeviceManager::GetInstance()->GetManager(objectNumber);
}

OcaStatus Controller::AddSubscription(unsigned short sessionID, OcaEvent const &event,
                                      Subscriber const &subscriber, OcaBlob const &context,
                                      OcaNotificationDeliveryMode deliveryMode,
                                      OcaNetworkAddress const &destination)
{
    ControllerLock lock(*this);
    for (OcaEventDestination const &existing : m_destinations) {
        if (existing.sessionID == sessionID && SameSubscriber(existing.subscriber, subscriber)) {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    if (m_destinations.empty()) {
        OcaRoot *emitter = GetOcaRootObject(event.GetEmitterONo());
        if (emitter == nullptr) {
            m_event = OcaEvent();
            return OCASTATUS_BAD_ONO;
        }
        if (m_event.GetEmitterONo() == 0) {
            if (!emitter->AddEventSubscription(event.GetEventID(), *this)) {
                return OCASTATUS_PROCESSING_FAILED;
            }
            m_event = event;
        }
    }
    OcaEventDestination added;
    added.subscriber = subscriber;
    added.sessionID = sessionID;
    added.deliveryMode = deliveryMode;
    added.context = context;
    added.destination = destination;
    m_destinations.push_back(added);
    return OCASTATUS_OK;
}

OcaStatus Controller::RemoveSubscription(unsigned short sessionID, OcaEvent const &,
                                         Subscriber const &subscriber)
{
    {
        ControllerLock lock(*this);
        auto const it = std::find_if(m_destinations.begin(), m_destinations.end(),
                                     [&](OcaEventDestination const &destination) {
                                         return destination.sessionID == sessionID &&
                                             SameSubscriber(destination.subscriber, subscriber);
                                     });
        if (it != m_destinations.end()) {
            m_destinations.erase(it);
        }
    }
    return RemoveEventSubscription();
}

OcaStatus Controller::RemoveEventSubscription()
{
    ControllerLock lock(*this);
    if (!m_destinations.empty() || m_event.GetEmitterONo() == 0) {
        return OCASTATUS_OK;
    }
    OcaEvent const event = m_event;
    m_event = OcaEvent();
    OcaRoot *emitter = GetOcaRootObject(event.GetEmitterONo());
    if (emitter == nullptr) {
        return OCASTATUS_BAD_ONO;
    }
    emitter->RemoveEventSubscription(event.GetEventID());
    return OCASTATUS_OK;
}

void Controller::InternalErasePending(unsigned short sessionID)
{
    auto const it = m_pending.find(sessionID);
    if (it != m_pending.end()) {
        delete it->second.GetEventData();
        m_pending.erase(it);
    }
}

void Controller::HoldOffEnable(unsigned short sessionID, bool enable)
{
    ControllerLock lock(*this);
    if (enable) {
        m_pending.emplace(sessionID, OcaNotificationData());
    } else {
        InternalErasePending(sessionID);
    }
}

OcaStatus Controller::GetPendingEventData(unsigned short sessionID, OcaNotificationData &data)
{
    ControllerLock lock(*this);
    auto const it = m_pending.find(sessionID);
    if (it == m_pending.end()) {
        data = OcaNotificationData();
        return OCASTATUS_OK;
    }
    data = it->second;
    it->second = OcaNotificationData();
    return OCASTATUS_OK;
}

void Controller::SessionLost(unsigned short sessionID)
{
    {
        ControllerLock lock(*this);
        m_destinations.erase(std::remove_if(m_destinations.begin(), m_destinations.end(),
                                            [&](OcaEventDestination const &destination) {
                                                return destination.sessionID == sessionID;
                                            }),
                             m_destinations.end());
    }
    RemoveEventSubscription();
    ControllerLock lock(*this);
    InternalErasePending(sessionID);
}

void Controller::ClearPending()
{
    ControllerLock lock(*this);
    for (auto &entry : m_pending) {
        delete entry.second.GetEventData();
    }
    m_pending.clear();
}

bool Controller::HasDestinations() const
{
    ControllerLock lock(*this);
    return !m_destinations.empty();
}

void Controller::OnEvent(OcaEventData const &eventData)
{
    Enter();
    if (OcaSubscriptionManager::GetInstance()->NoteChangeWhenDisabled(
            eventData.GetEvent().GetEmitterONo())) {
        Leave();
        return;
    }
    // Sessions whose timer must run: started once the controller's mutex is released.
    std::vector<unsigned short> holding;
    {
        ControllerLock lock(*this);
        std::size_t i = 0;
        while (i < m_destinations.size()) {
            OcaEventDestination const &destination = m_destinations[i];
            auto const pending = m_pending.find(destination.sessionID);
            if (pending != m_pending.end() &&
                destination.deliveryMode != OCANOTIFICATIONDELIVERYMODE_FAST) {
                delete pending->second.GetEventData();
                pending->second = OcaNotificationData(destination.subscriber.GetONo(),
                                                      destination.subscriber.GetMethodID(),
                                                      destination.context, eventData.Clone());
                if (std::find(holding.begin(), holding.end(), destination.sessionID) ==
                    holding.end()) {
                    holding.push_back(destination.sessionID);
                }
                ++i;
                continue;
            }
            std::vector<OcaNotificationData> const notification { OcaNotificationData(
                destination.subscriber.GetONo(), destination.subscriber.GetMethodID(),
                destination.context, &eventData) };
            if (OcaCommandHandler::GetInstance()->SendNotifications(
                    destination.deliveryMode, destination.sessionID, notification,
                    destination.destination)) {
                ++i;
                continue;
            }
            OCA_LOG_WARNING("%s", "SendNotification failed.");
            m_destinations.erase(m_destinations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    RemoveEventSubscription();
    for (unsigned short sessionID : holding) {
        m_manager.OnEventForSession(sessionID);
    }
    Leave();
}

// The manager.

namespace {
bool IsNumericDestination(OcaNetworkAddress const &destination)
{
    OcaString host;
    unsigned short port = 0;
    return Ocp1NetworkAddress::GetValuesFromBase(destination, host, port) &&
        Ocp1HostInterface::IsNumericAddress(host.GetText());
}

OcaStatus AddSubscriptionMethod(OcaSubscriptionManager &self, OcaMethodCall const &call)
{
    OcaEvent event;
    Subscriber subscriber;
    OcaBlob context;
    OcaNotificationDeliveryMode mode = OCANOTIFICATIONDELIVERYMODE_RELIABLE;
    OcaNetworkAddress destination;
    if (!OcaReadInputs(call, event, subscriber, context, mode, destination)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status =
        self.AddSubscription(call.sessionID, event, subscriber, context, mode, destination);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaStatus RemoveSubscriptionMethod(OcaSubscriptionManager &self, OcaMethodCall const &call)
{
    OcaEvent event;
    Subscriber subscriber;
    if (!OcaReadInputs(call, event, subscriber)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = self.RemoveSubscription(call.sessionID, event, subscriber);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

// A method whose operation takes the calling session and the inputs.
template<auto Operation, typename... Inputs>
OcaStatus SessionMethod(OcaSubscriptionManager &self, OcaMethodCall const &call)
{
    std::tuple<Inputs...> inputs;
    if (!std::apply([&](Inputs &...value) { return OcaReadInputs(call, value...); }, inputs)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = std::apply(
        [&](Inputs &...value) { return (self.*Operation)(call.sessionID, value...); }, inputs);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaSubscriptionManager> const subscriptionManagerMethods[] = {
    &AddSubscriptionMethod,
    &RemoveSubscriptionMethod,
    &SessionMethod<&OcaSubscriptionManager::DisableNotifications>,
    &SessionMethod<&OcaSubscriptionManager::ReEnableNotifications>,
    &SessionMethod<&OcaSubscriptionManager::ConfigureHoldOffTime, std::uint32_t>,
};

void *SessionContext(unsigned short sessionID)
{
    return reinterpret_cast<void *>(static_cast<std::uintptr_t>(sessionID));
}

OcaEventID const NotificationsDisabledEvent(3, 1);
OcaEventID const SynchronizeStateEvent(3, 2);
} // namespace

bool event_comparator::operator()(OcaEvent const &left, OcaEvent const &right) const
{
    if (left.GetEmitterONo() != right.GetEmitterONo()) {
        return left.GetEmitterONo() < right.GetEmitterONo();
    }
    if (left.GetEventID().GetDefLevel() != right.GetEventID().GetDefLevel()) {
        return left.GetEventID().GetDefLevel() < right.GetEventID().GetDefLevel();
    }
    return left.GetEventID().GetIndex() < right.GetEventID().GetIndex();
}

Controller *OcaSubscriptionManager::EventControllerPool::CreateObject() const
{
    return new Controller(m_manager);
}

void OcaSubscriptionManager::EventControllerPool::DestroyObject(Controller *controller) const
{
    delete controller;
}

IOcfMutex *OcaSubscriptionManager::EventControllerPool::CreateMutex() const
{
    return OcfHostInterface::GetInstance()->RetrieveMutex();
}

void OcaSubscriptionManager::EventControllerPool::DestroyMutex(IOcfMutex *mutex) const
{
    OcfHostInterface::GetInstance()->ReleaseMutex(mutex);
}

OcaSubscriptionManager *OcaSubscriptionManager::GetInstance()
{
    return OcaSingleton<OcaSubscriptionManager>::Get();
}

void OcaSubscriptionManager::FreeInstance()
{
    OcaSingleton<OcaSubscriptionManager>::Free();
}

OcaSubscriptionManager::OcaSubscriptionManager()
    : OcaManager(OBJECT_NUMBER, OcaString("SubscriptionManager"), OcaString("SubscriptionManager"))
{ }

OcaSubscriptionManager::~OcaSubscriptionManager()
{
    if (m_pool) {
        Shutdown();
    }
}

OcaStatus OcaSubscriptionManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                          unsigned short sessionID, OcaMethodID const &methodID,
                                          OcaMessageParameters const &parameters,
                                          OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaSubscriptionManager, OcaManager>(
        *this, call, OcaMakeMethodTable(subscriptionManagerMethods));
}

OcaClassID const &OcaSubscriptionManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaSubscriptionManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

bool OcaSubscriptionManager::SetNrEvents(unsigned short count)
{
    MutexGuard guard(*this);
    if (m_pool) {
        return false;
    }
    m_numberOfEvents = count;
    return true;
}

bool OcaSubscriptionManager::Initialize()
{
    {
        MutexGuard guard(*this);
        if (m_pool) {
            return false;
        }
    }
    if (!OcaManager::Initialize()) {
        return false;
    }
    MutexGuard guard(*this);
    if (!m_pool) {
        m_pool = MakeOwnedPool<EventControllerPool>(m_numberOfEvents, *this);
    }
    return true;
}

bool OcaSubscriptionManager::Shutdown()
{
    MutexGuard guard(*this);
    ControllerMap controllers;
    controllers.swap(m_controllers);
    OcaOwnedPool<EventControllerPool> pool = std::move(m_pool);
    std::map<unsigned short, IOcfTimer *> timers;
    timers.swap(m_timers);
    guard.Release();
    // Controllers unbind from their emitters, so no mutex of ours is held here.
    for (auto const &entry : controllers) {
        entry.second->ClearPending();
        if (pool) {
            pool->ReturnObject(entry.second);
        } else {
            delete entry.second;
        }
    }
    pool.reset();
    for (auto const &entry : timers) {
        entry.second->Terminate();
        OcfHostInterface::GetInstance()->ReleaseTimer(entry.second);
    }
    return OcaManager::Shutdown();
}

std::size_t OcaSubscriptionManager::GetControllerCount() const
{
    MutexGuard guard(*this);
    return m_controllers.size();
}

OcaStatus OcaSubscriptionManager::AddSubscription(unsigned short sessionID, OcaEvent const &event,
                                                  Subscriber const &subscriber,
                                                  OcaBlob const &context,
                                                  OcaNotificationDeliveryMode deliveryMode,
                                                  OcaNetworkAddress const &destination)
{
    // Fast notifications go only to a numeric address (a host name chosen by the peer is never
    // resolved: a slow name service would hold up every session), and that of the subscriber's
    // own host.
    if (deliveryMode == OCANOTIFICATIONDELIVERYMODE_FAST && !IsNumericDestination(destination)) {
        OCA_LOG_WARNING("Fast notification destination of session %u is not a numeric address",
                        static_cast<unsigned int>(sessionID));
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (deliveryMode == OCANOTIFICATIONDELIVERYMODE_FAST && sessionID != 1 &&
        !OcaNetworkManager::GetInstance()->IsSessionPeerAddress(sessionID, destination)) {
        OCA_LOG_WARNING("Fast notification destination is not the host of session %u",
                        static_cast<unsigned int>(sessionID));
        return OCASTATUS_INVALID_REQUEST;
    }
    MutexGuard guard(*this);
    auto const found = m_controllers.find(event);
    if (found != m_controllers.end()) {
        return found->second->AddSubscription(sessionID, event, subscriber, context, deliveryMode,
                                              destination);
    }
    Controller *controller = m_pool ? m_pool->RetrieveObject() : nullptr;
    if (controller == nullptr) {
        OCA_LOG_WARNING("%s", "No more event controllers available in pool");
        return OCASTATUS_DEVICE_ERROR;
    }
    guard.Release();
    OcaStatus const status = controller->AddSubscription(sessionID, event, subscriber, context,
                                                         deliveryMode, destination);
    guard.Take();
    if (status != OCASTATUS_OK || !m_pool || m_controllers.count(event) != 0) {
        // Refused, shut down meanwhile, or another thread mapped the event first.
        if (status == OCASTATUS_OK) {
            controller->SessionLost(sessionID);
        }
        controller->ClearPending();
        if (m_pool) {
            m_pool->ReturnObject(controller);
        } else {
            delete controller;
        }
        return status == OCASTATUS_OK ? OCASTATUS_DEVICE_ERROR : status;
    }
    if (m_timers.count(sessionID) != 0) {
        controller->HoldOffEnable(sessionID, true);
    }
    m_controllers.emplace(event, controller);
    return OCASTATUS_OK;
}

void OcaSubscriptionManager::InternalRecycleIfIdle(OcaEvent const &event, Controller *controller)
{
    auto const it = m_controllers.find(event);
    if (it == m_controllers.end() || it->second != controller || controller->IsBusy() ||
        controller->HasDestinations()) {
        return;
    }
    m_controllers.erase(it);
    controller->ClearPending();
    m_pool->ReturnObject(controller);
}

OcaStatus OcaSubscriptionManager::RemoveSubscription(unsigned short sessionID,
                                                     OcaEvent const &event,
                                                     Subscriber const &subscriber)
{
    MutexGuard guard(*this);
    auto const found = m_controllers.find(event);
    if (found == m_controllers.end()) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    Controller *controller = found->second;
    controller->Enter();
    guard.Release();
    OcaStatus const status = controller->RemoveSubscription(sessionID, event, subscriber);
    guard.Take();
    controller->Leave();
    if (status == OCASTATUS_OK && m_pool) {
        InternalRecycleIfIdle(event, controller);
    }
    return status;
}

void OcaSubscriptionManager::RaiseState(OcaSubscriptionManagerState state)
{
    ReportPropertyChanged(OcaPropertyID(3, 1), state, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OcaStatus OcaSubscriptionManager::DisableNotifications(unsigned short sessionID)
{
    MutexGuard guard(*this);
    if (sessionID == 0 || m_state != OCASUBSCRIPTIONMANAGERSTATE_NORMAL ||
        m_disablingSession != 0) {
        return OCASTATUS_INVALID_REQUEST;
    }
    // Claimed now, disabled after the events went out.
    m_disablingSession = sessionID;
    guard.Release();
    RaiseState(OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED);
    guard.Take();
    IEventDelegate *delegate = m_notificationsDisabledDelegate;
    if (delegate != nullptr) {
        delegate->BeginEvent();
    }
    guard.Release();
    if (delegate != nullptr) {
        delegate->OnEvent(OcaEventData(OcaEvent(OBJECT_NUMBER, NotificationsDisabledEvent)));
        delegate->EndEvent();
    }
    guard.Take();
    m_state = OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED;
    return OCASTATUS_OK;
}

void OcaSubscriptionManager::ReEnable(OcaList<unsigned int> const &changed)
{
    RaiseState(OCASUBSCRIPTIONMANAGERSTATE_NORMAL);
    TakeMutex();
    IEventDelegate *delegate = m_synchronizeStateDelegate;
    if (delegate != nullptr) {
        delegate->BeginEvent();
    }
    ReleaseMutex();
    if (delegate != nullptr) {
        delegate->OnEvent(
            OcaObjectListEventData(OcaEvent(OBJECT_NUMBER, SynchronizeStateEvent), changed));
        delegate->EndEvent();
    }
}

OcaStatus OcaSubscriptionManager::ReEnableNotifications(unsigned short sessionID)
{
    MutexGuard guard(*this);
    if (sessionID == 0 || m_state != OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED ||
        m_disablingSession != sessionID) {
        return OCASTATUS_INVALID_REQUEST;
    }
    m_state = OCASUBSCRIPTIONMANAGERSTATE_NORMAL;
    OcaList<unsigned int> changed = m_changedObjects;
    m_changedObjects.Clear();
    m_disablingSession = 0;
    guard.Release();
    ReEnable(changed);
    return OCASTATUS_OK;
}

std::vector<OcaNotificationData>
OcaSubscriptionManager::InternalTakePending(unsigned short sessionID)
{
    std::vector<OcaNotificationData> held;
    for (auto const &entry : m_controllers) {
        OcaNotificationData data;
        entry.second->GetPendingEventData(sessionID, data);
        if (data.GetEventData() != nullptr) {
            held.push_back(data);
        }
    }
    return held;
}

void OcaSubscriptionManager::SendHeld(unsigned short sessionID,
                                      std::vector<OcaNotificationData> &held)
{
    if (!held.empty()) {
        OcaCommandHandler::GetInstance()->SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                                            sessionID, held, OcaNetworkAddress());
    }
    for (OcaNotificationData const &data : held) {
        delete data.GetEventData();
    }
    held.clear();
}

void OcaSubscriptionManager::DropHoldOff(unsigned short sessionID, IOcfTimer *timer)
{
    MutexGuard guard(*this);
    std::vector<OcaNotificationData> held = InternalTakePending(sessionID);
    for (auto const &entry : m_controllers) {
        entry.second->HoldOffEnable(sessionID, false);
    }
    guard.Release();
    if (timer != nullptr) {
        timer->Terminate();
        OcfHostInterface::GetInstance()->ReleaseTimer(timer);
    }
    SendHeld(sessionID, held);
}

OcaStatus OcaSubscriptionManager::ConfigureHoldOffTime(unsigned short sessionID,
                                                       std::uint32_t holdOffTimeMs)
{
    if (sessionID == 0) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    MutexGuard guard(*this);
    for (auto const &entry : m_controllers) {
        entry.second->HoldOffEnable(sessionID, holdOffTimeMs != 0);
    }
    IOcfTimer *timer = nullptr;
    auto const found = m_timers.find(sessionID);
    if (found != m_timers.end()) {
        timer = found->second;
        m_timers.erase(found);
    }
    guard.Release();
    OcfHostInterface *host = OcfHostInterface::GetInstance();
    if (timer != nullptr) {
        timer->Terminate();
        if (holdOffTimeMs == 0) {
            host->ReleaseTimer(timer);
            return OCASTATUS_OK;
        }
    } else {
        if (holdOffTimeMs == 0) {
            OCA_LOG_WARNING("No timer configured for sessionID %d", static_cast<int>(sessionID));
            return OCASTATUS_PARAMETER_ERROR;
        }
        timer = host->RetrieveTimer();
        if (timer == nullptr) {
            OCA_LOG_WARNING("%s", "No more timers available in pool");
            DropHoldOff(sessionID, nullptr);
            return OCASTATUS_DEVICE_ERROR;
        }
    }
    if (!timer->Initialize(true, holdOffTimeMs, *this)) {
        OCA_LOG_WARNING("%s", "Unable to initialize timer");
        DropHoldOff(sessionID, timer);
        return OCASTATUS_DEVICE_ERROR;
    }
    guard.Take();
    IOcfTimer *&slot = m_timers[sessionID];
    IOcfTimer *replaced = slot;
    slot = timer;
    guard.Release();
    if (replaced != nullptr) {
        // Another call for the session configured one meanwhile.
        replaced->Terminate();
        host->ReleaseTimer(replaced);
    }
    return OCASTATUS_OK;
}

OcaSubscriptionManagerState OcaSubscriptionManager::GetState() const
{
    MutexGuard guard(*this);
    return m_state;
}

void OcaSubscriptionManager::AddChangedObject(unsigned int objectNumber)
{
    MutexGuard guard(*this);
    if (!m_changedObjects.Contains(objectNumber)) {
        m_changedObjects.Add(objectNumber);
    }
}

bool OcaSubscriptionManager::NoteChangeWhenDisabled(unsigned int objectNumber)
{
    MutexGuard guard(*this);
    if (m_state != OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED) {
        return false;
    }
    if (!m_changedObjects.Contains(objectNumber)) {
        m_changedObjects.Add(objectNumber);
    }
    return true;
}

void OcaSubscriptionManager::OnEventForSession(unsigned short sessionID)
{
    MutexGuard guard(*this);
    auto const found = m_timers.find(sessionID);
    if (found != m_timers.end() && !found->second->IsRunning()) {
        found->second->Start(SessionContext(sessionID));
    }
}

void OcaSubscriptionManager::OnTimerElapsed(void *context)
{
    auto const sessionID = static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(context));
    MutexGuard guard(*this);
    std::vector<OcaNotificationData> held = InternalTakePending(sessionID);
    guard.Release();
    SendHeld(sessionID, held);
}

void OcaSubscriptionManager::SessionLost(unsigned short sessionID)
{
    MutexGuard guard(*this);
    bool first = true;
    OcaEvent last;
    while (true) {
        auto const it = first ? m_controllers.begin() : m_controllers.upper_bound(last);
        if (it == m_controllers.end()) {
            break;
        }
        first = false;
        last = it->first;
        Controller *controller = it->second;
        controller->Enter();
        guard.Release();
        controller->SessionLost(sessionID);
        guard.Take();
        controller->Leave();
        if (m_pool) {
            InternalRecycleIfIdle(last, controller);
        }
    }
    OcaList<unsigned int> changed;
    bool const reEnable =
        m_state == OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED && m_disablingSession == sessionID;
    if (reEnable) {
        m_state = OCASUBSCRIPTIONMANAGERSTATE_NORMAL;
        changed = m_changedObjects;
        m_changedObjects.Clear();
        m_disablingSession = 0;
    }
    IOcfTimer *timer = nullptr;
    auto const found = m_timers.find(sessionID);
    if (found != m_timers.end()) {
        timer = found->second;
        m_timers.erase(found);
    }
    guard.Release();
    if (reEnable) {
        ReEnable(changed);
    }
    if (timer != nullptr) {
        timer->Terminate();
        OcfHostInterface::GetInstance()->ReleaseTimer(timer);
    }
    OcaManager::SessionLost(sessionID);
}

bool OcaSubscriptionManager::AddEventSubscription(OcaEventID const &eventID,
                                                  IEventDelegate &eventDelegate)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetLevel()) {
        return OcaManager::AddEventSubscription(eventID, eventDelegate);
    }
    MutexGuard guard(*this);
    IEventDelegate **slot = eventID.GetIndex() == 1 ? &m_notificationsDisabledDelegate
        : eventID.GetIndex() == 2                   ? &m_synchronizeStateDelegate
                                                    : nullptr;
    if (slot == nullptr) {
        OCA_LOG_WARNING("%s", "Invalid event id");
        return false;
    }
    if (*slot != nullptr) {
        OCA_LOG_WARNING("%s", "Trying to subscribe event delegate when already subscribed");
        return false;
    }
    *slot = &eventDelegate;
    return true;
}

void OcaSubscriptionManager::RemoveEventSubscription(OcaEventID const &eventID)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetLevel()) {
        OcaManager::RemoveEventSubscription(eventID);
        return;
    }
    MutexGuard guard(*this);
    if (eventID.GetIndex() == 1) {
        m_notificationsDisabledDelegate = nullptr;
    } else if (eventID.GetIndex() == 2) {
        m_synchronizeStateDelegate = nullptr;
    } else {
        OCA_LOG_WARNING("%s", "Invalid event id");
    }
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSubscriptionManager, State, 3, 1, OCABASEDATATYPE_UINT8, 0, 0, 0,
                               0)
