#include "OcaSignalInput.h"

#include "OcaMethodTable.h"

OcaSignalInput::OcaSignalInput(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaList<OcaPort> const &ports)
    : OcaActuator(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaSignalInput::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                  unsigned short sessionID, OcaMethodID const &methodID,
                                  OcaMessageParameters const &parameters,
                                  OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaSignalInput, OcaActuator>(
        *this, call, OcaMethodTable<OcaSignalInput> { nullptr, 0 });
}

OcaClassID const &OcaSignalInput::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaSignalInput::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}
