#include "OcaStringActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaStringActuator> const stringActuatorMethods[] = {
    &OcaMethodEntry<&OcaStringActuator::GetSetting>,
    &OcaMethodEntry<&OcaStringActuator::SetSetting>,
    &OcaMethodEntry<&OcaStringActuator::GetMaxLen>,
};
} // namespace

OcaStringActuator::OcaStringActuator(unsigned int objectNumber, bool lockable,
                                     OcaString const &role, OcaList<OcaPort> const &ports,
                                     unsigned short maxLength)
    : OcaSettingPatterns<OcaBasicActuator>(objectNumber, lockable, role, ports)
    , m_maxLength(maxLength)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaStringActuator, OcaBasicActuator,
                       OcaMakeMethodTable(stringActuatorMethods))

OcaStatus OcaStringActuator::GetSettingValue(OcaString &setting) const
{
    setting = m_setting;
    return OCASTATUS_OK;
}

OcaStatus OcaStringActuator::GetSetting(OcaString &setting) const
{
    return GetHooked(&OcaStringActuator::GetSettingValue, setting);
}

OcaStatus OcaStringActuator::SetSetting(OcaString const &setting)
{
    // Length in code points: a character of several UTF-8 bytes counts once.
    if (setting.GetLength() > m_maxLength) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetValue(m_setting, setting, OcaPropertyID(5, 1), &OcaStringActuator::GetSettingValue,
                    &OcaStringActuator::SetSettingValue);
}

OcaStatus OcaStringActuator::GetMaxLen(unsigned short &maxLength) const
{
    return ReadMember(m_maxLength, maxLength);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaStringActuator, Setting, 5, 1, OCABASEDATATYPE_STRING, 5, 1, 5, 2)
