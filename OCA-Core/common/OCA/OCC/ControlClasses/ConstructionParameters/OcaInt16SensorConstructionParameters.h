#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaInt16Sensor.
class ASTREL_EXPORT OcaInt16SensorConstructionParameters
    : public OcaConstructionRecord<OcaInt16SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    short minimum = -32768;
    short maximum = 32767;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaInt16SensorConstructionParameters::minimum, "minimum"),
                               OcaField(&OcaInt16SensorConstructionParameters::maximum, "maximum"));
    }
};
