#include "OcaActuator.h"

#include "OcaMethodTable.h"

OcaActuator::OcaActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                         OcaList<OcaPort> const &ports)
    : OcaWorker(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaActuator::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                               unsigned short sessionID, OcaMethodID const &methodID,
                               OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaActuator, OcaWorker>(*this, call,
                                                   OcaMethodTable<OcaActuator> { nullptr, 0 });
}

OcaClassID const &OcaActuator::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaActuator::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}
