#pragma once

#include "OcaBlob.h"
#include "OcaEvent.h"
#include "OcaList.h"
#include "OcaManagerProxy.h"
#include "OcaMethod.h"
#include "OcaNetworkAddress.h"
#include "OcaNotificationDeliveryMode.h"
#include "OcaSubscriptionManager.h"
#include "OcaSubscriptionManagerState.h"

// Controller-side proxy of the subscription manager (object 4): adds and removes event
// subscriptions, suspends and resumes notifications, sets the hold-off time (in the device's
// unit).
class ASTREL_EXPORT OcaSubscriptionManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaSubscriptionManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaSubscriptionManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(AddSubscription, 1, ObjectNumber, false,
                           (OcaEvent, OcaMethod, OcaBlob, OcaNotificationDeliveryMode,
                            OcaNetworkAddress),
                           ());
    OCA_PROXY_FIXED_METHOD(RemoveSubscription, 2, ObjectNumber, false, (OcaEvent, OcaMethod), ());
    OCA_PROXY_FIXED_METHOD(DisableNotifications, 3, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(ReEnableNotifications, 4, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(ConfigureHoldOffTime, 5, ObjectNumber, false, (std::uint32_t), ());
};

class ASTREL_EXPORT OcaSubscriptionManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    // Decodes EventsDisabled (3.1) and SynchronizeState (3.2); other levels go to the root
    // handler.
    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
                 IOcaReader const &reader, IOcaWriter const &writer,
                 OcaMessageParameters const &parameters) override;
    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaSubscriptionManagerState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnEventsDisabled(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo) = 0;
    virtual void OnSynchronizeState(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo,
                                    OcaList<std::uint32_t> const &objectNumbers) = 0;

    // Events 3.1 and 3.2, the same objects on every call.
    static OcaEventID const &GetEventsDisabledEventID();
    static OcaEventID const &GetSynchronizeStateEventID();
};
