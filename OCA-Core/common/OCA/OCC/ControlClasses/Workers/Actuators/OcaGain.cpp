#include "OcaGain.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaGain> const gainMethods[] = {
    &OcaMethodEntry<&OcaGain::GetGain>,
    &OcaMethodEntry<&OcaGain::SetGain>,
};
} // namespace

OcaGain::OcaGain(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports, float minimumGain, float maximumGain)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_gain(minimumGain)
    , m_minimumGain(minimumGain)
    , m_maximumGain(maximumGain)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaGain, OcaActuator, OcaMakeMethodTable(gainMethods))

OcaStatus OcaGain::GetGainValue(float &gain) const
{
    gain = m_gain;
    return OCASTATUS_OK;
}

OcaStatus OcaGain::GetGain(float &gain, float &minimumGain, float &maximumGain) const
{
    return GetRanged(&OcaGain::GetGainValue, gain, m_minimumGain, m_maximumGain, minimumGain,
                     maximumGain);
}

OcaStatus OcaGain::SetGain(float gain)
{
    return SetRanged(m_gain, gain, m_minimumGain, m_maximumGain, OcaPropertyID(4, 1),
                     &OcaGain::GetGainValue, &OcaGain::SetGainValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGain, Gain, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1, 4, 2)
