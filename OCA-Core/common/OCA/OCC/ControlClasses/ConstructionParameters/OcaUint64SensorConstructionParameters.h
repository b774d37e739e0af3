#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaUint64Sensor.
class ASTREL_EXPORT OcaUint64SensorConstructionParameters
    : public OcaConstructionRecord<OcaUint64SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    unsigned long long minimum = 0;
    unsigned long long maximum = 18446744073709551615ull;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint64SensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint64SensorConstructionParameters::maximum, "maximum"));
    }
};
