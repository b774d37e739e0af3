#include "OcaDelay.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaDelay> const delayMethods[] = {
    &OcaMethodEntry<&OcaDelay::GetDelayTime>,
    &OcaMethodEntry<&OcaDelay::SetDelayTime>,
};
} // namespace

OcaDelay::OcaDelay(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaList<OcaPort> const &ports, float minimumDelayTime, float maximumDelayTime)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_delayTime(minimumDelayTime)
    , m_minimumDelayTime(minimumDelayTime)
    , m_maximumDelayTime(maximumDelayTime)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDelay, OcaActuator, OcaMakeMethodTable(delayMethods))

OcaStatus OcaDelay::GetDelayTimeValue(float &delayTime) const
{
    delayTime = m_delayTime;
    return OCASTATUS_OK;
}

OcaStatus OcaDelay::GetDelayTime(float &delayTime, float &minimumDelayTime,
                                 float &maximumDelayTime) const
{
    return GetRanged(&OcaDelay::GetDelayTimeValue, delayTime, m_minimumDelayTime,
                     m_maximumDelayTime, minimumDelayTime, maximumDelayTime);
}

OcaStatus OcaDelay::SetDelayTime(float delayTime)
{
    return SetRanged(m_delayTime, delayTime, m_minimumDelayTime, m_maximumDelayTime,
                     OcaPropertyID(4, 1), &OcaDelay::GetDelayTimeValue,
                     &OcaDelay::SetDelayTimeValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDelay, DelayTime, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1, 4, 2)
