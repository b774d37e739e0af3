#include "OcaTemperatureActuator.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaTemperatureActuator> const temperatureMethods[] = {
    &OcaMethod<&OcaTemperatureActuator::GetTemperature>,
    &OcaMethod<&OcaTemperatureActuator::SetTemperature>,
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

OcaStatus OcaTemperatureActuator::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                          unsigned short sessionID, OcaMethodID const &methodID,
                                          OcaMessageParameters const &parameters,
                                          OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaTemperatureActuator, OcaActuator>(
        *this, call, OcaMakeMethodTable(temperatureMethods));
}

OcaClassID const &OcaTemperatureActuator::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaTemperatureActuator::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}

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
