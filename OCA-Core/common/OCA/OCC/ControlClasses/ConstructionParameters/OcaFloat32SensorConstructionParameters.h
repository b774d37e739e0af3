#pragma once

#include "OcaBasicSensorConstructionParameters.h"

#include <limits>

// Construction values of OcaFloat32Sensor.
class ASTREL_EXPORT OcaFloat32SensorConstructionParameters
    : public OcaConstructionRecord<OcaFloat32SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    float minimum = -std::numeric_limits<float>::infinity();
    float maximum = std::numeric_limits<float>::infinity();

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFloat32SensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaFloat32SensorConstructionParameters::maximum, "maximum"));
    }
};
