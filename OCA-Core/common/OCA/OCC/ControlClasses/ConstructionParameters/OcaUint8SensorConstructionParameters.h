#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaUint8Sensor.
class ASTREL_EXPORT OcaUint8SensorConstructionParameters
    : public OcaConstructionRecord<OcaUint8SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    unsigned char minimum = 0;
    unsigned char maximum = 255;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaUint8SensorConstructionParameters::minimum, "minimum"),
                               OcaField(&OcaUint8SensorConstructionParameters::maximum, "maximum"));
    }
};
