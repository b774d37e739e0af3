#include "OcaFilterParametric.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFilterParametric> const parametricMethods[] = {
    &OcaMethodEntry<&OcaFilterParametric::GetFrequency>,
    &OcaMethodEntry<&OcaFilterParametric::SetFrequency>,
    &OcaMethodEntry<&OcaFilterParametric::GetShape>,
    &OcaMethodEntry<&OcaFilterParametric::SetShape>,
    &OcaMethodEntry<&OcaFilterParametric::GetQ>,
    &OcaMethodEntry<&OcaFilterParametric::SetQ>,
    &OcaMethodEntry<&OcaFilterParametric::GetPassbandGain>,
    &OcaMethodEntry<&OcaFilterParametric::SetPassbandGain>,
};
} // namespace

OcaFilterParametric::OcaFilterParametric(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         float minimumFrequency, float maximumFrequency,
                                         float minimumPassbandGain, float maximumPassbandGain)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_frequency(minimumFrequency)
    , m_minimumFrequency(minimumFrequency)
    , m_maximumFrequency(maximumFrequency)
    , m_passbandGain(minimumPassbandGain)
    , m_minimumPassbandGain(minimumPassbandGain)
    , m_maximumPassbandGain(maximumPassbandGain)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFilterParametric, OcaActuator, OcaMakeMethodTable(parametricMethods))

OcaStatus OcaFilterParametric::GetFrequencyValue(float &frequency) const
{
    frequency = m_frequency;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterParametric::GetShapeValue(OcaParametricEQShape &shape) const
{
    shape = m_shape;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterParametric::GetQValue(float &q) const
{
    q = m_q;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterParametric::GetPassbandGainValue(float &gain) const
{
    gain = m_passbandGain;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterParametric::GetFrequency(float &frequency, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterParametric::GetFrequencyValue, frequency, m_minimumFrequency,
                     m_maximumFrequency, minimum, maximum);
}

OcaStatus OcaFilterParametric::SetFrequency(float frequency)
{
    return SetRanged(m_frequency, frequency, m_minimumFrequency, m_maximumFrequency,
                     OcaPropertyID(4, 1), &OcaFilterParametric::GetFrequencyValue,
                     &OcaFilterParametric::SetFrequencyValue);
}

OcaStatus OcaFilterParametric::GetShape(OcaParametricEQShape &shape) const
{
    return GetHooked(&OcaFilterParametric::GetShapeValue, shape);
}

OcaStatus OcaFilterParametric::SetShape(OcaParametricEQShape shape)
{
    return SetValue(m_shape, shape, OcaPropertyID(4, 2), &OcaFilterParametric::GetShapeValue,
                    &OcaFilterParametric::SetShapeValue);
}

OcaStatus OcaFilterParametric::GetQ(float &q) const
{
    return GetHooked(&OcaFilterParametric::GetQValue, q);
}

OcaStatus OcaFilterParametric::SetQ(float q)
{
    return SetValue(m_q, q, OcaPropertyID(4, 3), &OcaFilterParametric::GetQValue,
                    &OcaFilterParametric::SetQValue);
}

OcaStatus OcaFilterParametric::GetPassbandGain(float &gain, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterParametric::GetPassbandGainValue, gain, m_minimumPassbandGain,
                     m_maximumPassbandGain, minimum, maximum);
}

OcaStatus OcaFilterParametric::SetPassbandGain(float gain)
{
    return SetRanged(m_passbandGain, gain, m_minimumPassbandGain, m_maximumPassbandGain,
                     OcaPropertyID(4, 4), &OcaFilterParametric::GetPassbandGainValue,
                     &OcaFilterParametric::SetPassbandGainValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterParametric, Frequency, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1,
                               4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterParametric, Shape, 4, 2, OCABASEDATATYPE_UINT8, 4, 3, 4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterParametric, Q, 4, 3, OCABASEDATATYPE_FLOAT32, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterParametric, PassbandGain, 4, 4, OCABASEDATATYPE_FLOAT32, 4,
                               7, 4, 8)
