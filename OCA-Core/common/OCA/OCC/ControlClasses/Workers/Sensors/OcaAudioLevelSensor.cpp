#include "OcaAudioLevelSensor.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaAudioLevelSensor> const audioLevelMethods[] = {
    &OcaMethod<&OcaAudioLevelSensor::GetLaw>,
    &OcaMethod<&OcaAudioLevelSensor::SetLaw>,
};
} // namespace

OcaAudioLevelSensor::OcaAudioLevelSensor(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         float minimum, float maximum, OcaLevelMeterLaw law)
    : OcaLevelSensor(objectNumber, lockable, role, ports, minimum, maximum)
    , m_law(law)
{ }

OcaStatus OcaAudioLevelSensor::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                       unsigned short sessionID, OcaMethodID const &methodID,
                                       OcaMessageParameters const &parameters,
                                       OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaAudioLevelSensor, OcaLevelSensor>(
        *this, call, OcaMakeMethodTable(audioLevelMethods));
}

OcaClassID const &OcaAudioLevelSensor::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaAudioLevelSensor::GetClassVersion() const
{
    return OcaLevelSensor::GetClassVersion();
}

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
