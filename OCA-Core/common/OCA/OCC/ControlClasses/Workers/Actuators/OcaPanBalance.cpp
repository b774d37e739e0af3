#include "OcaPanBalance.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaPanBalance> const panBalanceMethods[] = {
    &OcaMethodEntry<&OcaPanBalance::GetPosition>,
    &OcaMethodEntry<&OcaPanBalance::SetPosition>,
    &OcaMethodEntry<&OcaPanBalance::GetMidpointGain>,
    &OcaMethodEntry<&OcaPanBalance::SetMidpointGain>,
};
} // namespace

OcaPanBalance::OcaPanBalance(unsigned int objectNumber, bool lockable, OcaString const &role,
                             OcaList<OcaPort> const &ports, float minimumPosition,
                             float maximumPosition, float minimumMidpointGain,
                             float maximumMidpointGain)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_position(minimumPosition)
    , m_minimumPosition(minimumPosition)
    , m_maximumPosition(maximumPosition)
    , m_midpointGain(minimumMidpointGain)
    , m_minimumMidpointGain(minimumMidpointGain)
    , m_maximumMidpointGain(maximumMidpointGain)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaPanBalance, OcaActuator, OcaMakeMethodTable(panBalanceMethods))

OcaStatus OcaPanBalance::GetPositionValue(float &position) const
{
    position = m_position;
    return OCASTATUS_OK;
}

OcaStatus OcaPanBalance::GetMidpointGainValue(float &midpointGain) const
{
    midpointGain = m_midpointGain;
    return OCASTATUS_OK;
}

OcaStatus OcaPanBalance::GetPosition(float &position, float &minimum, float &maximum) const
{
    return GetRanged(&OcaPanBalance::GetPositionValue, position, m_minimumPosition,
                     m_maximumPosition, minimum, maximum);
}

OcaStatus OcaPanBalance::SetPosition(float position)
{
    return SetRanged(m_position, position, m_minimumPosition, m_maximumPosition,
                     OcaPropertyID(4, 1), &OcaPanBalance::GetPositionValue,
                     &OcaPanBalance::SetPositionValue);
}

OcaStatus OcaPanBalance::GetMidpointGain(float &midpointGain, float &minimum, float &maximum) const
{
    return GetRanged(&OcaPanBalance::GetMidpointGainValue, midpointGain, m_minimumMidpointGain,
                     m_maximumMidpointGain, minimum, maximum);
}

OcaStatus OcaPanBalance::SetMidpointGain(float midpointGain)
{
    return SetRanged(m_midpointGain, midpointGain, m_minimumMidpointGain, m_maximumMidpointGain,
                     OcaPropertyID(4, 2), &OcaPanBalance::GetMidpointGainValue,
                     &OcaPanBalance::SetMidpointGainValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPanBalance, Position, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1, 4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPanBalance, MidpointGain, 4, 2, OCABASEDATATYPE_FLOAT32, 4, 3, 4,
                               4)
