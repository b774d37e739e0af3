#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaFilterPolynomial. The maximum order is uint16 here, uint8 in the
// filter's constructor.
class ASTREL_EXPORT OcaFilterPolynomialConstructionParameters
    : public OcaConstructionRecord<OcaFilterPolynomialConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    unsigned short maxOrder = 8;
    float minSampleRate = 1000.0f;
    float maxSampleRate = 192000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFilterPolynomialConstructionParameters::maxOrder, "maxOrder"),
            OcaField(&OcaFilterPolynomialConstructionParameters::minSampleRate, "minSampleRate"),
            OcaField(&OcaFilterPolynomialConstructionParameters::maxSampleRate, "maxSampleRate"));
    }
};
