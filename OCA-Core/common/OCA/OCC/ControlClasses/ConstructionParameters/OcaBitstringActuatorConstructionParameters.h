#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaBitstringActuator.
class ASTREL_EXPORT OcaBitstringActuatorConstructionParameters
    : public OcaConstructionRecord<OcaBitstringActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned short nrBits = 65535;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaBitstringActuatorConstructionParameters::nrBits, "nrBits"));
    }
};
