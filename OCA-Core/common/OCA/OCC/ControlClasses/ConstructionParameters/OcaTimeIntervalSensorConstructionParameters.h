#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaTimeIntervalSensor.
class ASTREL_EXPORT OcaTimeIntervalSensorConstructionParameters
    : public OcaConstructionRecord<OcaTimeIntervalSensorConstructionParameters,
                                   OcaSensorConstructionParameters>
{
public:
    float minimum = 0.0f;
    float maximum = 1.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaTimeIntervalSensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaTimeIntervalSensorConstructionParameters::maximum, "maximum"));
    }
};
