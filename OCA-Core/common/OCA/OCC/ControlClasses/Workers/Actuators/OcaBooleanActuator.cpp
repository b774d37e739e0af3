#include "OcaBooleanActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBooleanActuator> const booleanActuatorMethods[] = {
    &OcaMethodEntry<&OcaBooleanActuator::GetSetting>,
    &OcaMethodEntry<&OcaBooleanActuator::SetSetting>,
};
} // namespace

OcaBooleanActuator::OcaBooleanActuator(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaBasicActuator>(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBooleanActuator, OcaBasicActuator,
                       OcaMakeMethodTable(booleanActuatorMethods))

OcaStatus OcaBooleanActuator::GetSettingValue(bool &setting) const
{
    setting = m_setting;
    return OCASTATUS_OK;
}

OcaStatus OcaBooleanActuator::GetSetting(bool &setting) const
{
    return GetHooked(&OcaBooleanActuator::GetSettingValue, setting);
}

OcaStatus OcaBooleanActuator::SetSetting(bool setting)
{
    return SetValue(m_setting, setting, OcaPropertyID(5, 1), &OcaBooleanActuator::GetSettingValue,
                    &OcaBooleanActuator::SetSettingValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBooleanActuator, Setting, 5, 1, OCABASEDATATYPE_BOOLEAN, 5, 1, 5,
                               2)
