#include "OcaRootProxy.h"

OcaNetwork *OcaRootProxy::FindNetwork(std::uint16_t sessionID)
{
    OcaCommandHandlerController *controller = OcaCommandHandlerController::GetInstance();
    return controller != nullptr ? controller->FindNetwork(sessionID) : nullptr;
}

void OcaRootProxy::LogUnwritable()
{
    OCA_LOG_WARNING("The parameters could not be written to the parameter buffer");
}

void OcaRootProxy::LogUnreadable()
{
    OCA_LOG_WARNING("The response could not be unmarshaled");
}

OcaRootProxy::EventHandler::EventHandler(std::uint32_t objectNumber, bool lockable,
                                         OcaString const &role)
    : OcaEventHandler(objectNumber, lockable, role)
{ }

OcaRootProxy::EventHandler::~EventHandler() = default;

void OcaRootProxy::EventHandler::OnEvent(unsigned short sessionID, OcaBlob const &context,
                                         OcaEventData const &eventData, IOcaReader const &reader,
                                         IOcaWriter const &writer,
                                         OcaMessageParameters const &parameters)
{
    OcaEventID const &eventID = eventData.GetEvent().GetEventID();
    OcaStatus status = OCASTATUS_OK;
    if (eventID.GetDefLevel() != 1) {
        status = OCASTATUS_DEVICE_ERROR;
    } else if (eventID.GetIndex() != 1) {
        status = OCASTATUS_PARAMETER_ERROR;
    } else {
        // The property ID follows the context blob and the event header.
        unsigned int const offset =
            context.GetSize(writer) + eventData.OcaEventData::GetSize(writer);
        OcaPropertyID propertyID;
        unsigned char const *cursor = parameters.GetBuffer() + offset;
        unsigned int remaining = parameters.GetLength() > offset ? parameters.GetLength() - offset : 0;
        if (parameters.GetLength() < offset ||
            !UnmarshalValue(propertyID, remaining, &cursor, reader)) {
            status = OCASTATUS_PARAMETER_ERROR;
        } else {
            status = OnPropertyChangedEvent(sessionID, context,
                                            eventData.GetEvent().GetEmitterONo(), propertyID,
                                            reader, writer, parameters);
        }
    }
    if (status != OCASTATUS_OK) {
        LogInvalidEvent(status);
    }
}

OcaStatus OcaRootProxy::EventHandler::OnPropertyChangedEvent(std::uint16_t, OcaBlob const &,
                                                             std::uint32_t, OcaPropertyID const &,
                                                             IOcaReader const &,
                                                             IOcaWriter const &,
                                                             OcaMessageParameters const &)
{
    return OCASTATUS_PARAMETER_ERROR;
}

OcaEventID const &OcaRootProxy::EventHandler::GetPropertyChangedEventID()
{
    static OcaEventID const eventID(1, 1);
    return eventID;
}

void OcaRootProxy::EventHandler::LogInvalidEvent(OcaStatus status)
{
    OCA_LOG_WARNING("Invalid event data (status = %u)", static_cast<unsigned int>(status));
}
