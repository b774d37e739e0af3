#include "OcaFrequencyActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFrequencyActuator> const frequencyMethods[] = {
    &OcaMethodEntry<&OcaFrequencyActuator::GetFrequency>,
    &OcaMethodEntry<&OcaFrequencyActuator::SetFrequency>,
};
} // namespace

OcaFrequencyActuator::OcaFrequencyActuator(unsigned int objectNumber, bool lockable,
                                           OcaString const &role, OcaList<OcaPort> const &ports,
                                           float minimumFrequency, float maximumFrequency)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_frequency(minimumFrequency)
    , m_minimumFrequency(minimumFrequency)
    , m_maximumFrequency(maximumFrequency)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFrequencyActuator, OcaActuator, OcaMakeMethodTable(frequencyMethods))

OcaStatus OcaFrequencyActuator::GetFrequencyValue(float &frequency) const
{
    frequency = m_frequency;
    return OCASTATUS_OK;
}

OcaStatus OcaFrequencyActuator::GetFrequency(float &frequency, float &minimumFrequency,
                                             float &maximumFrequency) const
{
    return GetRanged(&OcaFrequencyActuator::GetFrequencyValue, frequency, m_minimumFrequency,
                     m_maximumFrequency, minimumFrequency, maximumFrequency);
}

OcaStatus OcaFrequencyActuator::SetFrequency(float frequency)
{
    return SetRanged(m_frequency, frequency, m_minimumFrequency, m_maximumFrequency,
                     OcaPropertyID(4, 1), &OcaFrequencyActuator::GetFrequencyValue,
                     &OcaFrequencyActuator::SetFrequencyValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFrequencyActuator, Frequency, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1,
                               4, 2)
