#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaTemperatureSensor.
class ASTREL_EXPORT OcaTemperatureSensorConstructionParameters
    : public OcaConstructionRecord<OcaTemperatureSensorConstructionParameters,
                                   OcaSensorConstructionParameters>
{
public:
    float minTemperature = -20.0f;
    float maxTemperature = 100.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaTemperatureSensorConstructionParameters::minTemperature, "minTemperature"),
            OcaField(&OcaTemperatureSensorConstructionParameters::maxTemperature,
                     "maxTemperature"));
    }
};
