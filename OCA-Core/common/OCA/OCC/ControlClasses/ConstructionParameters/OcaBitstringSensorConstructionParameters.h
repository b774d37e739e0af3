#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaBitstringSensor.
class ASTREL_EXPORT OcaBitstringSensorConstructionParameters
    : public OcaConstructionRecord<OcaBitstringSensorConstructionParameters,
                                   OcaBasicSensorConstructionParameters>
{
public:
    unsigned short nrBits = 65535;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaBitstringSensorConstructionParameters::nrBits, "nrBits"));
    }
};
