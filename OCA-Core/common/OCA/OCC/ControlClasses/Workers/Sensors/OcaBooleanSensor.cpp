#include "OcaBooleanSensor.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBooleanSensor> const booleanSensorMethods[] = {
    &OcaMethodEntry<&OcaBooleanSensor::GetReading>,
};
} // namespace

OcaBooleanSensor::OcaBooleanSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   OcaList<OcaPort> const &ports)
    : OcaBasicSensor(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBooleanSensor, OcaBasicSensor, OcaMakeMethodTable(booleanSensorMethods))

OcaStatus OcaBooleanSensor::GetReading(bool &reading) const
{
    return GetHooked(&OcaBooleanSensor::GetReadingValue, reading);
}

void OcaBooleanSensor::ReadingChanged(bool reading)
{
    AnnounceReading(OcaPropertyID(5, 1), reading);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBooleanSensor, Reading, 5, 1, OCABASEDATATYPE_BOOLEAN, 5, 1, 0, 0)
