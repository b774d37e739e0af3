#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaFilterFIR. The lengths are uint16 here, uint32 in the filter's
// constructor.
class ASTREL_EXPORT OcaFilterFIRConstructionParameters
    : public OcaConstructionRecord<OcaFilterFIRConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    unsigned short minLength = 1;
    unsigned short maxLength = 65535;
    float minSampleRate = 1000.0f;
    float maxSampleRate = 192000.0f;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFilterFIRConstructionParameters::minLength, "minLength"),
            OcaField(&OcaFilterFIRConstructionParameters::maxLength, "maxLength"),
            OcaField(&OcaFilterFIRConstructionParameters::minSampleRate, "minSampleRate"),
            OcaField(&OcaFilterFIRConstructionParameters::maxSampleRate, "maxSampleRate"));
    }
};
