#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

#include <limits>

// Construction values of OcaFloat64Actuator.
class ASTREL_EXPORT OcaFloat64ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaFloat64ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFloat64ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaFloat64ActuatorConstructionParameters::maximum, "maximum"));
    }
};
