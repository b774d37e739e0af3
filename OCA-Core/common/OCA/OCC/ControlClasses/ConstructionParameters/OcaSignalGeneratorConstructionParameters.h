#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaSignalGenerator.
class ASTREL_EXPORT OcaSignalGeneratorConstructionParameters
    : public OcaConstructionRecord<OcaSignalGeneratorConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minFrequency1 = 10.0f;
    float maxFrequency1 = 20000.0f;
    float minFrequency2 = 10.0f;
    float maxFrequency2 = 20000.0f;
    float minLevel = -140.0f;
    float maxLevel = 140.0f;
    float minSweepTime = 0.0f;
    float maxSweepTime = 60.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaSignalGeneratorConstructionParameters::minFrequency1, "minFrequency1"),
            OcaField(&OcaSignalGeneratorConstructionParameters::maxFrequency1, "maxFrequency1"),
            OcaField(&OcaSignalGeneratorConstructionParameters::minFrequency2, "minFrequency2"),
            OcaField(&OcaSignalGeneratorConstructionParameters::maxFrequency2, "maxFrequency2"),
            OcaField(&OcaSignalGeneratorConstructionParameters::minLevel, "minLevel"),
            OcaField(&OcaSignalGeneratorConstructionParameters::maxLevel, "maxLevel"),
            OcaField(&OcaSignalGeneratorConstructionParameters::minSweepTime, "minSweepTime"),
            OcaField(&OcaSignalGeneratorConstructionParameters::maxSweepTime, "maxSweepTime"));
    }
};
