#include "CqvOcaAlarmLevel.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<CqvOcaAlarmLevel> const alarmLevelMethods[] = {
    &OcaMethodEntry<&CqvOcaAlarmLevel::GetAlarmLevel>,
    &OcaMethodEntry<&CqvOcaAlarmLevel::SetAlarmLevel>,
};
} // namespace

CqvOcaAlarmLevel::CqvOcaAlarmLevel(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   bool alarmLevel)
    : OcaSettingPatterns<OcaAgent>(objectNumber, lockable, role)
    , m_alarmLevel(alarmLevel)
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaAlarmLevel, OcaAgent, OcaMakeMethodTable(alarmLevelMethods))

OcaStatus CqvOcaAlarmLevel::GetAlarmLevelValue(bool &alarmLevel) const
{
    alarmLevel = m_alarmLevel;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaAlarmLevel::GetAlarmLevel(bool &alarmLevel) const
{
    return GetHooked(&CqvOcaAlarmLevel::GetAlarmLevelValue, alarmLevel);
}

OcaStatus CqvOcaAlarmLevel::SetAlarmLevel(bool alarmLevel)
{
    return SetValue(m_alarmLevel, alarmLevel, OcaPropertyID(3, 1),
                    &CqvOcaAlarmLevel::GetAlarmLevelValue, &CqvOcaAlarmLevel::SetAlarmLevelValue,
                    false);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaAlarmLevel, AlarmLevel, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0,
                               0)
