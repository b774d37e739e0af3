#include "OcaBasicSensor.h"

#include "OcaMethodTable.h"

OcaBasicSensor::OcaBasicSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaList<OcaPort> const &ports)
    : OcaSensor(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaBasicSensor::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                  unsigned short sessionID, OcaMethodID const &methodID,
                                  OcaMessageParameters const &parameters,
                                  OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaBasicSensor, OcaSensor>(
        *this, call, OcaMethodTable<OcaBasicSensor> { nullptr, 0 });
}

OcaClassID const &OcaBasicSensor::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaBasicSensor::GetClassVersion() const
{
    return OcaSensor::GetClassVersion();
}
