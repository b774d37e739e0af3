#pragma once

#include "OcaBasicSensorConstructionParameters.h"

#include <limits>

// Construction values of OcaFloat64Sensor.
class ASTREL_EXPORT OcaFloat64SensorConstructionParameters
    : public OcaConstructionRecord<OcaFloat64SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFloat64SensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaFloat64SensorConstructionParameters::maximum, "maximum"));
    }
};
