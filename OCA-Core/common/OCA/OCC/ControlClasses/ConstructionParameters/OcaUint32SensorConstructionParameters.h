#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaUint32Sensor.
class ASTREL_EXPORT OcaUint32SensorConstructionParameters
    : public OcaConstructionRecord<OcaUint32SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    unsigned int minimum = 0;
    unsigned int maximum = 4294967295u;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint32SensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint32SensorConstructionParameters::maximum, "maximum"));
    }
};
