#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaDynamicsDetector.
class ASTREL_EXPORT OcaDynamicsDetectorConstructionParameters
    : public OcaConstructionRecord<OcaDynamicsDetectorConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minAttackTime = 0.0f;
    float maxAttackTime = 1.0f;
    float minReleaseTime = 0.0f;
    float maxReleaseTime = 1.0f;
    float minHoldTime = 0.0f;
    float maxHoldTime = 1.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaDynamicsDetectorConstructionParameters::minAttackTime, "minAttackTime"),
            OcaField(&OcaDynamicsDetectorConstructionParameters::maxAttackTime, "maxAttackTime"),
            OcaField(&OcaDynamicsDetectorConstructionParameters::minReleaseTime, "minReleaseTime"),
            OcaField(&OcaDynamicsDetectorConstructionParameters::maxReleaseTime, "maxReleaseTime"),
            OcaField(&OcaDynamicsDetectorConstructionParameters::minHoldTime, "minHoldTime"),
            OcaField(&OcaDynamicsDetectorConstructionParameters::maxHoldTime, "maxHoldTime"));
    }
};
