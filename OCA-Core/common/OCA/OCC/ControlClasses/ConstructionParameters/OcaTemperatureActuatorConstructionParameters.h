#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaTemperatureActuator.
class ASTREL_EXPORT OcaTemperatureActuatorConstructionParameters
    : public OcaConstructionRecord<OcaTemperatureActuatorConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minTemperature = -273.15f;
    float maxTemperature = 1000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaTemperatureActuatorConstructionParameters::minTemperature,
                     "minTemperature"),
            OcaField(&OcaTemperatureActuatorConstructionParameters::maxTemperature,
                     "maxTemperature"));
    }
};
