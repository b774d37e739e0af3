#include "OcaIdentificationSensorProxy.h"

#include "OcaEventData.h"

void OcaIdentificationSensorProxy::EventHandler::OnEvent(
    unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
    IOcaReader const &reader, IOcaWriter const &writer, OcaMessageParameters const &parameters)
{
    OcaEventID const &eventID = eventData.GetEvent().GetEventID();
    if (eventID.GetDefLevel() != Level) {
        OcaSensorProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer,
                                              parameters);
        return;
    }
    // The event carries nothing of its own: the parameters end with the event header.
    const unsigned int header = context.GetSize(writer) + eventData.OcaEventData::GetSize(writer);
    if (eventID.GetIndex() != 1 || parameters.GetLength() != header) {
        LogInvalidEvent(OCASTATUS_PARAMETER_ERROR);
        return;
    }
    OnIdentify(sessionID, context, eventData.GetEvent().GetEmitterONo());
}

OcaEventID const &OcaIdentificationSensorProxy::EventHandler::GetIdentifyEventID()
{
    static OcaEventID const eventID(Level, 1);
    return eventID;
}
