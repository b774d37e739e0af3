#include "OcaGrouperProxy.h"

#include "OcaGrouperStatusChangeEventData.h"

namespace {
namespace OcaGrouperProxyEvents {
using Handler = OcaGrouperProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 2, &OcaDeliverProperty<Handler, OcaGrouperProxyGrouperGroupList, &Handler::OnGroupsChanged> },
    { 3,
      &OcaDeliverProperty<Handler, OcaGrouperProxyGrouperCitizenList,
                          &Handler::OnCitizensChanged> },
    { 4,
      &OcaDeliverProperty<Handler, OcaGrouperProxyGrouperEnrollmentList,
                          &Handler::OnEnrollmentsChanged> },
};
} // namespace OcaGrouperProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaGrouperProxy, OcaAgentProxy::EventHandler)

void OcaGrouperProxy::EventHandler::OnEvent(unsigned short sessionID, OcaBlob const &context,
                                            OcaEventData const &eventData, IOcaReader const &reader,
                                            IOcaWriter const &writer,
                                            OcaMessageParameters const &parameters)
{
    OcaHandleOwnEvent<OcaGrouperStatusChangeEventData>(
        *this, OcaGrouperProxy::Level, sessionID, context, eventData, reader, writer, parameters,
        [&](OcaGrouperStatusChangeEventData const &data) {
            OnStatusChange(sessionID, context, eventData.GetEvent().GetEmitterONo(),
                           data.GetGroupIndex(), data.GetCitizenIndex(), data.GetChangeType());
        },
        &LogInvalidEvent);
}

OcaEventID const &OcaGrouperProxy::EventHandler::GetStatusChangeEventID()
{
    static OcaEventID const eventID(OcaGrouperProxy::Level, 1);
    return eventID;
}
