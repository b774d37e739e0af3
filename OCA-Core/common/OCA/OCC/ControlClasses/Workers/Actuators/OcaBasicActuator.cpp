#include "OcaBasicActuator.h"

#include "OcaMethodTable.h"

OcaBasicActuator::OcaBasicActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   OcaList<OcaPort> const &ports)
    : OcaActuator(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaBasicActuator::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                    unsigned short sessionID, OcaMethodID const &methodID,
                                    OcaMessageParameters const &parameters,
                                    OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaBasicActuator, OcaActuator>(
        *this, call, OcaMethodTable<OcaBasicActuator> { nullptr, 0 });
}

OcaClassID const &OcaBasicActuator::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaBasicActuator::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}
