#include "OcaAudioLevelSensor.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaAudioLevelSensor> const audioLevelMethods[] = {
    &OcaMethodEntry<&OcaAudioLevelSensor::GetLaw>,
    &OcaMethodEntry<&OcaAudioLevelSensor::SetLaw>,
};
} // namespace

OcaAudioLevelSensor::OcaAudioLevelSensor(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         float minimum, float maximum, OcaLevelMeterLaw law)
    : OcaLevelSensor(objectNumber, lockable, role, ports, minimum, maximum)
    , m_law(law)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaAudioLevelSensor, OcaLevelSensor, OcaMakeMethodTable(audioLevelMethods))

OcaStatus OcaAudioLevelSensor::GetLawValue(OcaLevelMeterLaw &law) const
{
    law = m_law;
    return OCASTATUS_OK;
}

OcaStatus OcaAudioLevelSensor::GetLaw(OcaLevelMeterLaw &law) const
{
    return GetHooked(&OcaAudioLevelSensor::GetLawValue, law);
}

OcaStatus OcaAudioLevelSensor::SetLaw(OcaLevelMeterLaw law)
{
    return SetHookedProperty(
        m_law, law, OcaPropertyID(5, 1),
        [this](OcaLevelMeterLaw &current) { return GetLawValue(current); },
        [this](OcaLevelMeterLaw value) { return SetLawValue(value); },
        OcaValueSetOptions { false, false, OCA_LOG_SOURCE, false });
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAudioLevelSensor, Law, 5, 1, OCABASEDATATYPE_UINT8, 5, 1, 5, 2)
