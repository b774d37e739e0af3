#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaGain.
class ASTREL_EXPORT OcaGainConstructionParameters
    : public OcaConstructionRecord<OcaGainConstructionParameters, OcaActuatorConstructionParameters>
{
public:
    float minGain = -140.0f;
    float maxGain = 140.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaGainConstructionParameters::minGain, "minGain"),
                               OcaField(&OcaGainConstructionParameters::maxGain, "maxGain"));
    }
};
