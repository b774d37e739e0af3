#include "OcaTemperatureActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaTemperatureActuator> const temperatureMethods[] = {
    &OcaMethodEntry<&OcaTemperatureActuator::GetTemperature>,
    &OcaMethodEntry<&OcaTemperatureActuator::SetTemperature>,
};
} // namespace

OcaTemperatureActuator::OcaTemperatureActuator(unsigned int objectNumber, bool lockable,
                                               OcaString const &role, OcaList<OcaPort> const &ports,
                                               float minimumTemperature, float maximumTemperature)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_temperature(minimumTemperature)
    , m_minimumTemperature(minimumTemperature)
    , m_maximumTemperature(maximumTemperature)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaTemperatureActuator, OcaActuator, OcaMakeMethodTable(temperatureMethods))

OcaStatus OcaTemperatureActuator::GetTemperatureValue(float &temperature) const
{
    temperature = m_temperature;
    return OCASTATUS_OK;
}

OcaStatus OcaTemperatureActuator::GetTemperature(float &temperature, float &minimumTemperature,
                                                 float &maximumTemperature) const
{
    return GetRanged(&OcaTemperatureActuator::GetTemperatureValue, temperature,
                     m_minimumTemperature, m_maximumTemperature, minimumTemperature,
                     maximumTemperature);
}

OcaStatus OcaTemperatureActuator::SetTemperature(float temperature)
{
    return SetRanged(m_temperature, temperature, m_minimumTemperature, m_maximumTemperature,
                     OcaPropertyID(4, 1), &OcaTemperatureActuator::GetTemperatureValue,
                     &OcaTemperatureActuator::SetTemperatureValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaTemperatureActuator, Temperature, 4, 1, OCABASEDATATYPE_FLOAT32,
                               4, 1, 4, 2)
