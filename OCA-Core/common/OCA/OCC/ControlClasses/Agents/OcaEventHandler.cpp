#include "OcaEventHandler.h"

#include "OcaMethodTable.h"

namespace {
// Reads the context and the event data leniently; the rest stays for the subclass. Writes
// no outputs.
OcaStatus OnEventMethod(OcaEventHandler &self, OcaMethodCall const &call)
{
    OcaBlob context;
    OcaEventData eventData;
    std::tuple<OcaBlob &, OcaEventData &> inputs(context, eventData);
    if (!call.parameters.ReadParameters(inputs, call.reader, true)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    self.OnEvent(call.sessionID, context, eventData, call.reader, call.writer, call.parameters);
    return OCASTATUS_OK;
}

OcaMethodHandler<OcaEventHandler> const eventHandlerMethods[] = { &OnEventMethod };
} // namespace

OcaEventHandler::OcaEventHandler(unsigned int objectNumber, bool lockable, OcaString const &role)
    : OcaAgent(objectNumber, lockable, role)
{ }

OcaStatus OcaEventHandler::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                   unsigned short sessionID, OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters,
                                   OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaEventHandler, OcaAgent>(*this, call,
                                                      OcaMakeMethodTable(eventHandlerMethods));
}

OcaClassID const &OcaEventHandler::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaEventHandler::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

OcaMethodID const &OcaEventHandler::GetOnEventMethodID()
{
    static OcaMethodID const methodID(CLASS_ID.GetLevel(), 1);
    return methodID;
}
