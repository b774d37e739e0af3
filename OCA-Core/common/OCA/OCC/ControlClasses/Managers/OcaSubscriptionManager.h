#pragma once

#include "IOcfTimer.h"
#include "ObjectPool.h"
#include "OcaBlob.h"
#include "OcaEvent.h"
#include "OcaList.h"
#include "OcaManager.h"
#include "OcaMethod.h"
#include "OcaNetworkAddress.h"
#include "OcaNotificationData.h"
#include "OcaNotificationDeliveryMode.h"
#include "OcaOwnedPool.h"
#include "OcaSingleton.h"
#include "OcaSubscriptionManagerState.h"

#include <atomic>
#include <map>
#include <vector>

// Orders events by emitter, then event level, then event index.
struct ASTREL_EXPORT event_comparator
{
    bool operator()(OcaEvent const &left, OcaEvent const &right) const;
};

// The device's subscriptions: one event controller per subscribed event, suspension of all
// notifications by one session, and per-session hold-off of notifications.
// Lock order: the manager's mutex before a controller's, never the reverse.
class ASTREL_EXPORT OcaSubscriptionManager : public OcaManager, public IOcfTimer::IOcfTimerElapse
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 4 } };
    static constexpr unsigned int OBJECT_NUMBER = 4;

    // Serves one subscribed event: the emitter's event delegate, its destinations and the
    // notifications held off per session.
    class ASTREL_EXPORT OcaEventController : public OcaRoot::IEventDelegate
    {
    public:
        class OcaEventDestination
        {
        public:
            virtual ~OcaEventDestination() = default;
            class OcaMethod subscriber;
            unsigned short sessionID = 0;
            OcaNotificationDeliveryMode deliveryMode = OCANOTIFICATIONDELIVERYMODE_RELIABLE;
            OcaBlob context;
            OcaNetworkAddress destination;
        };

        explicit OcaEventController(OcaSubscriptionManager &manager);
        ~OcaEventController() override;
        OcaEventController(OcaEventController const &) = delete;
        OcaEventController &operator=(OcaEventController const &) = delete;

        OcaStatus AddSubscription(unsigned short sessionID, OcaEvent const &event,
                                  class OcaMethod const &subscriber, OcaBlob const &context,
                                  OcaNotificationDeliveryMode deliveryMode,
                                  OcaNetworkAddress const &destination);
        OcaStatus RemoveSubscription(unsigned short sessionID, OcaEvent const &event,
                                     class OcaMethod const &subscriber);
        // Unbinds from the emitter when no destination remains.
        OcaStatus RemoveEventSubscription();
        void HoldOffEnable(unsigned short sessionID, bool enable);
        // Moves the session's held notification out (empty when none); holding goes on.
        OcaStatus GetPendingEventData(unsigned short sessionID, OcaNotificationData &data);
        void SessionLost(unsigned short sessionID);
        void OnEvent(OcaEventData const &eventData) override;
        void BeginEvent() override { Enter(); }
        void EndEvent() override { Leave(); }

        void TakeMutex() const;
        void ReleaseMutex() const;
        static OcaRoot *GetOcaRootObject(unsigned int objectNumber);

        bool HasDestinations() const;
        // Drops the held notifications before the controller goes back to the pool.
        void ClearPending();
        // Threads inside the controller; it is not given back while one is.
        bool IsBusy() const { return m_users.load() > 0; }
        void Enter() { ++m_users; }
        void Leave() { --m_users; }

    private:
        void InternalErasePending(unsigned short sessionID);

        OcaEvent m_event;
        std::vector<OcaEventDestination> m_destinations;
        std::map<unsigned short, OcaNotificationData> m_pending;
        OcaSubscriptionManager &m_manager;
        IOcfMutex *m_mutex;
        std::atomic<int> m_users { 0 };
    };

    class EventControllerPool : public ObjectPool<OcaEventController>
    {
    public:
        EventControllerPool(unsigned short count, OcaSubscriptionManager &manager)
            : ObjectPool<OcaEventController>(count)
            , m_manager(manager)
        { }

    protected:
        OcaEventController *CreateObject() const override;
        void DestroyObject(OcaEventController *controller) const override;
        IOcfMutex *CreateMutex() const override;
        void DestroyMutex(IOcfMutex *mutex) const override;

    private:
        OcaSubscriptionManager &m_manager;
    };

    static OcaSubscriptionManager *GetInstance();
    static void FreeInstance();

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    void SessionLost(unsigned short sessionID) override;
    bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate) override;
    void RemoveEventSubscription(OcaEventID const &eventID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    bool Initialize() override;
    bool Shutdown() override;
    void OnTimerElapsed(void *context) override;

    bool SetNrEvents(unsigned short count);
    OcaStatus AddSubscription(unsigned short sessionID, OcaEvent const &event,
                              class OcaMethod const &subscriber, OcaBlob const &context,
                              OcaNotificationDeliveryMode deliveryMode,
                              OcaNetworkAddress const &destination);
    OcaStatus RemoveSubscription(unsigned short sessionID, OcaEvent const &event,
                                 class OcaMethod const &subscriber);
    OcaStatus DisableNotifications(unsigned short sessionID);
    OcaStatus ReEnableNotifications(unsigned short sessionID);
    OcaStatus ConfigureHoldOffTime(unsigned short sessionID, std::uint32_t holdOffTimeMs);

    OcaSubscriptionManagerState GetState() const;
    void AddChangedObject(unsigned int objectNumber);
    // Starts the session's hold-off timer unless it runs.
    void OnEventForSession(unsigned short sessionID);
    // Notes the emitter when notifications are disabled; true then.
    bool NoteChangeWhenDisabled(unsigned int objectNumber);

    // For tests: the pool, and the number of events served.
    EventControllerPool const *GetPool() const { return m_pool.get(); }
    std::size_t GetControllerCount() const;

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();

private:
    friend class OcaSingleton<OcaSubscriptionManager>;

    using ControllerMap = std::map<OcaEvent, OcaEventController *, event_comparator>;

    OcaSubscriptionManager();
    ~OcaSubscriptionManager() override;

    // Under the manager's mutex: gives the controller back when its event still maps to it,
    // it has no destinations and no other thread is inside it.
    void InternalRecycleIfIdle(OcaEvent const &event, OcaEventController *controller);
    // Under the manager's mutex: moves the session's held notifications out.
    std::vector<OcaNotificationData> InternalTakePending(unsigned short sessionID);
    static void SendHeld(unsigned short sessionID, std::vector<OcaNotificationData> &held);
    // The hold-off could not get a timer: held notifications go out and holding stops.
    void DropHoldOff(unsigned short sessionID, IOcfTimer *timer);
    void RaiseState(OcaSubscriptionManagerState state);
    void ReEnable(OcaList<unsigned int> const &changed);

    std::map<unsigned short, IOcfTimer *> m_timers;
    OcaSubscriptionManagerState m_state = OCASUBSCRIPTIONMANAGERSTATE_NORMAL;
    unsigned short m_disablingSession = 0;
    OcaList<unsigned int> m_changedObjects;
    unsigned short m_numberOfEvents = 0;
    OcaOwnedPool<EventControllerPool> m_pool;
    ControllerMap m_controllers;
    IEventDelegate *m_notificationsDisabledDelegate = nullptr;
    IEventDelegate *m_synchronizeStateDelegate = nullptr;
};
