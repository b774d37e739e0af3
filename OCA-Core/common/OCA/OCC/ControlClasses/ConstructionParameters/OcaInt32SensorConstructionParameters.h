#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaInt32Sensor.
class ASTREL_EXPORT OcaInt32SensorConstructionParameters
    : public OcaConstructionRecord<OcaInt32SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    int minimum = -2147483647 - 1;
    int maximum = 2147483647;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaInt32SensorConstructionParameters::minimum, "minimum"),
                               OcaField(&OcaInt32SensorConstructionParameters::maximum, "maximum"));
    }
};
