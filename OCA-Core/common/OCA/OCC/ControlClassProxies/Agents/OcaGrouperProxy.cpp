#include "OcaGrouperProxy.h"

#include "OcaGrouperStatusChangeEventData.h"

namespace {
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
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaGrouperProxy, OcaAgentProxy::EventHandler)

void OcaGrouperProxy::EventHandler::OnEvent(unsigned short sessionID, OcaBlob const &context,
                                            OcaEventData const &eventData,
                                            IOcaReader const &reader, IOcaWriter const &writer,
                                            OcaMessageParameters const &parameters)
{
    OcaGrouperStatusChangeEventData data;
    switch (OcaReadOwnEvent(OcaGrouperProxy::Level, data, eventData, context, reader, writer,
                            parameters)) {
    case OcaOwnEvent::OtherLevel:
        OcaRootProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer,
                                            parameters);
        return;
    case OcaOwnEvent::Invalid:
        LogInvalidEvent(OCASTATUS_PARAMETER_ERROR);
        return;
    case OcaOwnEvent::Read:
        OnStatusChange(sessionID, context, eventData.GetEvent().GetEmitterONo(),
                       data.GetGroupIndex(), data.GetCitizenIndex(), data.GetChangeType());
        return;
    }
}

OcaEventID const &OcaGrouperProxy::EventHandler::GetStatusChangeEventID()
{
    static OcaEventID const eventID(OcaGrouperProxy::Level, 1);
    return eventID;
}
