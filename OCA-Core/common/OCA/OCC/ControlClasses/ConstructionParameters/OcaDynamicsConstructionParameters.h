#pragma once

#include "OcaActuatorConstructionParameters.h"

#include <limits>

// Construction values of OcaDynamics.
class ASTREL_EXPORT OcaDynamicsConstructionParameters
    : public OcaConstructionRecord<OcaDynamicsConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minRatio = -std::numeric_limits<float>::infinity();
    float maxRatio = std::numeric_limits<float>::infinity();
    float minThreshold = -140.0f;
    float maxThreshold = 140.0f;
    float minAttackTime = 0.0f;
    float maxAttackTime = 1.0f;
    float minReleaseTime = 0.0f;
    float maxReleaseTime = 1.0f;
    float minHoldTime = 0.0f;
    float maxHoldTime = 1.0f;
    float minDynamicGainCeiling = -140.0f;
    float maxDynamicGainCeiling = 140.0f;
    float minDynamicGainFloor = -140.0f;
    float maxDynamicGainFloor = 140.0f;
    float minKneeParameter = 0.0f;
    float maxKneeParameter = 0.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaDynamicsConstructionParameters::minRatio, "minRatio"),
            OcaField(&OcaDynamicsConstructionParameters::maxRatio, "maxRatio"),
            OcaField(&OcaDynamicsConstructionParameters::minThreshold, "minThreshold"),
            OcaField(&OcaDynamicsConstructionParameters::maxThreshold, "maxThreshold"),
            OcaField(&OcaDynamicsConstructionParameters::minAttackTime, "minAttackTime"),
            OcaField(&OcaDynamicsConstructionParameters::maxAttackTime, "maxAttackTime"),
            OcaField(&OcaDynamicsConstructionParameters::minReleaseTime, "minReleaseTime"),
            OcaField(&OcaDynamicsConstructionParameters::maxReleaseTime, "maxReleaseTime"),
            OcaField(&OcaDynamicsConstructionParameters::minHoldTime, "minHoldTime"),
            OcaField(&OcaDynamicsConstructionParameters::maxHoldTime, "maxHoldTime"),
            OcaField(&OcaDynamicsConstructionParameters::minDynamicGainCeiling,
                     "minDynamicGainCeiling"),
            OcaField(&OcaDynamicsConstructionParameters::maxDynamicGainCeiling,
                     "maxDynamicGainCeiling"),
            OcaField(&OcaDynamicsConstructionParameters::minDynamicGainFloor,
                     "minDynamicGainFloor"),
            OcaField(&OcaDynamicsConstructionParameters::maxDynamicGainFloor,
                     "maxDynamicGainFloor"),
            OcaField(&OcaDynamicsConstructionParameters::minKneeParameter, "minKneeParameter"),
            OcaField(&OcaDynamicsConstructionParameters::maxKneeParameter, "maxKneeParameter"));
    }
};
