#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaInt64Sensor.
class ASTREL_EXPORT OcaInt64SensorConstructionParameters
    : public OcaConstructionRecord<OcaInt64SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    long long minimum = -9223372036854775807ll - 1;
    long long maximum = 9223372036854775807ll;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaInt64SensorConstructionParameters::minimum, "minimum"),
                               OcaField(&OcaInt64SensorConstructionParameters::maximum, "maximum"));
    }
};
