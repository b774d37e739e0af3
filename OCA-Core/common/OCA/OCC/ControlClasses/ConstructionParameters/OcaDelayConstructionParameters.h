#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaDelay.
class ASTREL_EXPORT OcaDelayConstructionParameters
    : public OcaConstructionRecord<OcaDelayConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minDelay = 0.0f;
    float maxDelay = 1.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaDelayConstructionParameters::minDelay, "minDelay"),
                               OcaField(&OcaDelayConstructionParameters::maxDelay, "maxDelay"));
    }
};
