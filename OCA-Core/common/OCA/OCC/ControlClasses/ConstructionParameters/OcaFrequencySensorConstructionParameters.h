#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaFrequencySensor.
class ASTREL_EXPORT OcaFrequencySensorConstructionParameters
    : public OcaConstructionRecord<OcaFrequencySensorConstructionParameters,
                                   OcaSensorConstructionParameters>
{
public:
    float minFrequency = 20.0f;
    float maxFrequency = 20000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFrequencySensorConstructionParameters::minFrequency, "minFrequency"),
            OcaField(&OcaFrequencySensorConstructionParameters::maxFrequency, "maxFrequency"));
    }
};
