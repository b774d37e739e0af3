#include "OcaBooleanSensor.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBooleanSensor> const booleanSensorMethods[] = {
    &OcaMethod<&OcaBooleanSensor::GetReading>,
};
} // namespace

OcaBooleanSensor::OcaBooleanSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   OcaList<OcaPort> const &ports)
    : OcaBasicSensor(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaBooleanSensor::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                    unsigned short sessionID, OcaMethodID const &methodID,
                                    OcaMessageParameters const &parameters,
                                    OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaBooleanSensor, OcaBasicSensor>(
        *this, call, OcaMakeMethodTable(booleanSensorMethods));
}

OcaClassID const &OcaBooleanSensor::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaBooleanSensor::GetClassVersion() const
{
    return OcaBasicSensor::GetClassVersion();
}

OcaStatus OcaBooleanSensor::GetReading(bool &reading) const
{
    return GetHooked(&OcaBooleanSensor::GetReadingValue, reading);
}

void OcaBooleanSensor::ReadingChanged(bool reading)
{
    AnnounceReading(OcaPropertyID(5, 1), reading);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBooleanSensor, Reading, 5, 1, OCABASEDATATYPE_BOOLEAN, 5, 1, 0, 0)
