#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaFilterParametric. Six values where the filter's constructor takes four.
class ASTREL_EXPORT OcaFilterParametricConstructionParameters
    : public OcaConstructionRecord<OcaFilterParametricConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float value1 = -20.0f;
    float value2 = 20.0f;
    float value3 = 10.0f;
    float value4 = 20000.0f;
    float value5 = -140.0f;
    float value6 = 140.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFilterParametricConstructionParameters::value1, "value1"),
            OcaField(&OcaFilterParametricConstructionParameters::value2, "value2"),
            OcaField(&OcaFilterParametricConstructionParameters::value3, "value3"),
            OcaField(&OcaFilterParametricConstructionParameters::value4, "value4"),
            OcaField(&OcaFilterParametricConstructionParameters::value5, "value5"),
            OcaField(&OcaFilterParametricConstructionParameters::value6, "value6"));
    }
};
