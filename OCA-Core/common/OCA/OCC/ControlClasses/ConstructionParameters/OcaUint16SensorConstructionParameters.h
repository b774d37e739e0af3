#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaUint16Sensor.
class ASTREL_EXPORT OcaUint16SensorConstructionParameters
    : public OcaConstructionRecord<OcaUint16SensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    unsigned short minimum = 0;
    unsigned short maximum = 65535;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint16SensorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint16SensorConstructionParameters::maximum, "maximum"));
    }
};
