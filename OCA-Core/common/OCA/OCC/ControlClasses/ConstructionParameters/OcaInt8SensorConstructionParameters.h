#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaInt8Sensor.
class ASTREL_EXPORT OcaInt8SensorConstructionParameters
    : public OcaConstructionRecord<OcaInt8SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    signed char minimum = -128;
    signed char maximum = 127;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaInt8SensorConstructionParameters::minimum, "minimum"),
                               OcaField(&OcaInt8SensorConstructionParameters::maximum, "maximum"));
    }
};
