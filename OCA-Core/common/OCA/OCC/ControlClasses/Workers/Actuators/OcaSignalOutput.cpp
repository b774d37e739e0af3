#include "OcaSignalOutput.h"

#include "OcaMethodTable.h"

OcaSignalOutput::OcaSignalOutput(unsigned int objectNumber, bool lockable, OcaString const &role,
                                 OcaList<OcaPort> const &ports)
    : OcaActuator(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaSignalOutput::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                   unsigned short sessionID, OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters,
                                   OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaSignalOutput, OcaActuator>(
        *this, call, OcaMethodTable<OcaSignalOutput> { nullptr, 0 });
}

OcaClassID const &OcaSignalOutput::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaSignalOutput::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}
