#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A temperature in degrees Celsius within fixed bounds.
class ASTREL_EXPORT OcaTemperatureActuator : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 20 } };

    OcaTemperatureActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                           OcaList<OcaPort> const &ports, float minimumTemperature,
                           float maximumTemperature);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTemperatureValue(float &temperature) const;
    virtual OcaStatus SetTemperatureValue(float temperature) = 0;

    OcaStatus GetTemperature(float &temperature, float &minimumTemperature,
                             float &maximumTemperature) const;
    OcaStatus SetTemperature(float temperature);

    static OcaPropertyDescriptor const &GetTemperaturePropertyDescriptor();

private:
    float m_temperature;
    float const m_minimumTemperature;
    float const m_maximumTemperature;
};
