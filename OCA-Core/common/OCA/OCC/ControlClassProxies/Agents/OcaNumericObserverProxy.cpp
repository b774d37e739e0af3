#include "OcaNumericObserverProxy.h"

#include "OcaObservationEventData.h"

namespace {
namespace OcaNumericObserverProxyEvents {
using Handler = OcaNumericObserverProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaObserverState, &Handler::OnStateChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaProperty, &Handler::OnObservedPropertyChanged> },
    { 3, &OcaDeliverProperty<Handler, double, &Handler::OnThresholdChanged> },
    { 4, &OcaDeliverProperty<Handler, OcaRelationalOperator, &Handler::OnOperatorChanged> },
    { 5, &OcaDeliverProperty<Handler, bool, &Handler::OnTwoWayChanged> },
    { 6, &OcaDeliverProperty<Handler, double, &Handler::OnHysteresisChanged> },
    { 7, &OcaDeliverProperty<Handler, float, &Handler::OnPeriodChanged> },
};
} // namespace OcaNumericObserverProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNumericObserverProxy, OcaAgentProxy::EventHandler)

void OcaNumericObserverProxy::EventHandler::OnEvent(
    unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
    IOcaReader const &reader, IOcaWriter const &writer, OcaMessageParameters const &parameters)
{
    OcaHandleOwnEvent<OcaObservationEventData>(
        *this, OcaNumericObserverProxy::Level, sessionID, context, eventData, reader, writer,
        parameters,
        [&](OcaObservationEventData const &data) {
            OnObservation(sessionID, context, eventData.GetEvent().GetEmitterONo(),
                          data.GetReading());
        },
        &LogInvalidEvent);
}

OcaEventID const &OcaNumericObserverProxy::EventHandler::GetObservationEventID()
{
    static OcaEventID const eventID(OcaNumericObserverProxy::Level, 1);
    return eventID;
}
