#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaFrequencyActuator.
class ASTREL_EXPORT OcaFrequencyActuatorConstructionParameters
    : public OcaConstructionRecord<OcaFrequencyActuatorConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minFrequency = 10.0f;
    float maxFrequency = 20000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFrequencyActuatorConstructionParameters::minFrequency, "minFrequency"),
            OcaField(&OcaFrequencyActuatorConstructionParameters::maxFrequency, "maxFrequency"));
    }
};
