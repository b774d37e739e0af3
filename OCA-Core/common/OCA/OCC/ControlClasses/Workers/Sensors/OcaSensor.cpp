#include "OcaSensor.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaSensor> const sensorMethods[] = {
    &OcaMethodEntry<&OcaSensor::GetReadingState>,
};
} // namespace

OcaSensor::OcaSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaWorker>(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaSensor, OcaWorker, OcaMakeMethodTable(sensorMethods))

OcaStatus OcaSensor::GetReadingState(OcaSensorReadingState &state) const
{
    return GetHooked(&OcaSensor::GetReadingStateValue, state);
}

void OcaSensor::ReadingStateChanged(OcaSensorReadingState state)
{
    AnnounceReading(OcaPropertyID(3, 1), state);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSensor, ReadingState, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
