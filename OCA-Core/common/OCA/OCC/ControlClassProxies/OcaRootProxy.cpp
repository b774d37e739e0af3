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

// After status 0, the strict read of the response into the locals (6 and a log on failure);
// the caller's outputs receive them only when all is well.
static OcaStatus
OcaProxyDeliver(OcaStatus status, OcaMessageParameters const &response, IOcaReader const &reader,
                bool (*read)(OcaMessageParameters const &, IOcaReader const &, void *, bool),
                void *locals, void (*store)(void *, void const *), void *outputs,
                void (*logUnreadable)())
{
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (!read(response, reader, locals, false)) {
        logUnreadable();
        return OCASTATUS_PARAMETER_ERROR;
    }
    store(outputs, locals);
    return OCASTATUS_OK;
}

OcaStatus OcaRootProxy::SendErased(std::uint16_t sessionID, std::uint32_t targetONo,
                                   OcaMethodID const &methodID, WriteFunction write,
                                   void const *inputs, ReadFunction read, void *locals,
                                   StoreFunction store, void *outputs, bool wipe)
{
    if (sessionID == 1) {
        OcaCommandHandler *handler = OcaCommandHandler::GetInstance();
        if (handler == nullptr) {
            return OCASTATUS_DEVICE_ERROR;
        }
        const OcaStatus status = handler->ExecuteLocalCommandWithResponse(
            targetONo, methodID, write, inputs, read, locals, false);
        if (status == OCASTATUS_OK) {
            store(outputs, locals);
        }
        return status;
    }
    OcaNetwork *network = FindNetwork(sessionID);
    if (network == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaProxyBuffer command(*network, wipe);
    OcaProxyBuffer response(*network, wipe);
    if (!command || !response) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!write(*command, network->GetWriter(), inputs)) {
        LogUnwritable();
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    const OcaStatus status = OcaCommandHandlerController::GetInstance()->SendCommandWithResponse(
        sessionID, targetONo, methodID, *command, *response);
    return OcaProxyDeliver(status, *response, network->GetReader(), read, locals, store, outputs,
                           &LogUnreadable);
}

bool OcaRootProxy::BeginErased(std::uint16_t sessionID, std::uint32_t targetONo,
                               OcaMethodID const &methodID, std::uint32_t &handle,
                               WriteFunction write, void const *inputs, IAsyncDelegate &delegate,
                               void *context, bool wipe)
{
    OcaNetwork *network = FindNetwork(sessionID);
    if (network == nullptr) {
        return false;
    }
    OcaProxyBuffer command(*network, wipe);
    if (!command) {
        return false;
    }
    if (!write(*command, network->GetWriter(), inputs)) {
        LogUnwritable();
        return false;
    }
    // The controller writes the handle before it sends, so a callback that runs first sees it.
    return OcaCommandHandlerController::GetInstance()->BeginSendCommandWithResponse(
        sessionID, targetONo, methodID, handle, *command, delegate, context);
}

OcaStatus OcaRootProxy::EndErased(std::uint16_t sessionID, std::uint32_t handle, ReadFunction read,
                                  void *locals, StoreFunction store, void *outputs, bool wipe)
{
    OcaNetwork *network = FindNetwork(sessionID);
    if (network == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaProxyBuffer response(*network, wipe);
    if (!response) {
        return OCASTATUS_DEVICE_ERROR;
    }
    const OcaStatus status =
        OcaCommandHandlerController::GetInstance()->EndSendCommandWithResponse(handle, *response);
    return OcaProxyDeliver(status, *response, network->GetReader(), read, locals, store, outputs,
                           &LogUnreadable);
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
        unsigned int remaining =
            parameters.GetLength() > offset ? parameters.GetLength() - offset : 0;
        if (parameters.GetLength() < offset ||
            !UnmarshalValue(propertyID, remaining, &cursor, reader)) {
            status = OCASTATUS_PARAMETER_ERROR;
        } else {
            status =
                OnPropertyChangedEvent(sessionID, context, eventData.GetEvent().GetEmitterONo(),
                                       propertyID, reader, writer, parameters);
        }
    }
    if (status != OCASTATUS_OK) {
        LogInvalidEvent(status);
    }
}

OcaStatus OcaRootProxy::EventHandler::OnPropertyChangedEvent(std::uint16_t, OcaBlob const &,
                                                             std::uint32_t, OcaPropertyID const &,
                                                             IOcaReader const &, IOcaWriter const &,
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
