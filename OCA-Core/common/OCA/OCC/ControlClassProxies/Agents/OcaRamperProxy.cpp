#include "OcaRamperProxy.h"

#include "OcaRampEndEventData.h"

namespace {
namespace OcaRamperProxyEvents {
using Handler = OcaRamperProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaRamperState, &Handler::OnStateChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaProperty, &Handler::OnRampedPropertyChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaRamperTimeMode, &Handler::OnTimeModeChanged> },
    { 4, &OcaDeliverProperty<Handler, std::uint64_t, &Handler::OnStartTimeChanged> },
    { 5, &OcaDeliverProperty<Handler, float, &Handler::OnDurationChanged> },
    { 6,
      &OcaDeliverProperty<Handler, OcaRamperInterpolationLaw,
                          &Handler::OnInterpolationLawChanged> },
    { 7, &OcaDeliverProperty<Handler, double, &Handler::OnGoalChanged> },
};
} // namespace OcaRamperProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaRamperProxy, OcaAgentProxy::EventHandler)

void OcaRamperProxy::EventHandler::OnEvent(unsigned short sessionID, OcaBlob const &context,
                                           OcaEventData const &eventData, IOcaReader const &reader,
                                           IOcaWriter const &writer,
                                           OcaMessageParameters const &parameters)
{
    OcaHandleOwnEvent<OcaRampEndEventData>(
        *this, OcaRamperProxy::Level, sessionID, context, eventData, reader, writer, parameters,
        [&](OcaRampEndEventData const &data) {
            OnRampEnd(sessionID, context, eventData.GetEvent().GetEmitterONo(), data.GetComplete());
        },
        // Logged here, so that the line names this file.
        [](OcaStatus status) {
            OCA_LOG_WARNING("Invalid event data (status = %u)", static_cast<unsigned int>(status));
        });
}

OcaEventID const &OcaRamperProxy::EventHandler::GetRampEndEventID()
{
    static OcaEventID const eventID(OcaRamperProxy::Level, 1);
    return eventID;
}
