#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaLevelSensor.
class ASTREL_EXPORT OcaLevelSensorConstructionParameters
    : public OcaConstructionRecord<OcaLevelSensorConstructionParameters,
                                   OcaSensorConstructionParameters>
{
public:
    float minLevel = -140.0f;
    float maxLevel = 140.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaLevelSensorConstructionParameters::minLevel, "minLevel"),
            OcaField(&OcaLevelSensorConstructionParameters::maxLevel, "maxLevel"));
    }
};
