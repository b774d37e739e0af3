#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaUint16Actuator.
class ASTREL_EXPORT OcaUint16ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaUint16ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned short minimum = 0;
    unsigned short maximum = 65535;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint16ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint16ActuatorConstructionParameters::maximum, "maximum"));
    }
};
