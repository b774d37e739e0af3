#include "OcaSubscriptionManagerProxy.h"

#include "OcaObjectListEventData.h"

namespace {
namespace OcaSubscriptionManagerProxyEvents {
using Handler = OcaSubscriptionManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaSubscriptionManagerState, &Handler::OnStateChanged> },
};
} // namespace OcaSubscriptionManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSubscriptionManagerProxy, OcaManagerProxy::EventHandler)

void OcaSubscriptionManagerProxy::EventHandler::OnEvent(unsigned short sessionID,
                                                        OcaBlob const &context,
                                                        OcaEventData const &eventData,
                                                        IOcaReader const &reader,
                                                        IOcaWriter const &writer,
                                                        OcaMessageParameters const &parameters)
{
    OcaEventID const &eventID = eventData.GetEvent().GetEventID();
    if (eventID.GetDefLevel() != OcaSubscriptionManagerProxy::Level) {
        OcaRootProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer,
                                            parameters);
        return;
    }
    std::uint32_t const emitterONo = eventData.GetEvent().GetEmitterONo();
    if (eventID.GetIndex() == 1) {
        // Nothing but the context and the event.
        if (parameters.GetLength() ==
            context.GetSize(writer) + eventData.OcaEventData::GetSize(writer)) {
            OnEventsDisabled(sessionID, context, emitterONo);
            return;
        }
    } else if (eventID.GetIndex() == 2) {
        OcaObjectListEventData data;
        if (OcaReadEventAfterContext(data, context, reader, writer, parameters)) {
            OnSynchronizeState(sessionID, context, emitterONo, data.GetObjectList());
            return;
        }
    }
    LogInvalidEvent(OCASTATUS_PARAMETER_ERROR);
}

OcaEventID const &OcaSubscriptionManagerProxy::EventHandler::GetEventsDisabledEventID()
{
    static OcaEventID const eventID(OcaSubscriptionManagerProxy::Level, 1);
    return eventID;
}

OcaEventID const &OcaSubscriptionManagerProxy::EventHandler::GetSynchronizeStateEventID()
{
    static OcaEventID const eventID(OcaSubscriptionManagerProxy::Level, 2);
    return eventID;
}
