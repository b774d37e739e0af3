#pragma once

#include "OcaActuatorConstructionParameters.h"

#include <limits>

// Construction values of OcaFilterArbitraryCurve.
class ASTREL_EXPORT OcaFilterArbitraryCurveConstructionParameters
    : public OcaConstructionRecord<OcaFilterArbitraryCurveConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minFrequency = 10.0f;
    float maxFrequency = 20000.0f;
    float minAmplitude = -140.0f;
    float maxAmplitude = 140.0f;
    float minPhase = -std::numeric_limits<float>::infinity();
    float maxPhase = std::numeric_limits<float>::infinity();
    float minSampleRate = 10.0f;
    float maxSampleRate = 192000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::minFrequency, "minFrequency"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::maxFrequency, "maxFrequency"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::minAmplitude, "minAmplitude"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::maxAmplitude, "maxAmplitude"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::minPhase, "minPhase"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::maxPhase, "maxPhase"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::minSampleRate,
                     "minSampleRate"),
            OcaField(&OcaFilterArbitraryCurveConstructionParameters::maxSampleRate,
                     "maxSampleRate"));
    }
};
