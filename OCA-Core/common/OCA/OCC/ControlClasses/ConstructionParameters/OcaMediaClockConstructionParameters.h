#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaList.h"
#include "OcaMediaClockRate.h"
#include "OcaMediaClockType.h"

// Construction values of OcaMediaClock.
class ASTREL_EXPORT OcaMediaClockConstructionParameters
    : public OcaConstructionRecord<OcaMediaClockConstructionParameters,
                                   OcaAgentConstructionParameters>
{
public:
    OcaMediaClockType type = OCAMEDIACLOCKTYPE_NONE;
    unsigned short domainID = 0;
    OcaList<OcaMediaClockRate> rates;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaMediaClockConstructionParameters::type, "type"),
                               OcaField(&OcaMediaClockConstructionParameters::domainID, "domainID"),
                               OcaField(&OcaMediaClockConstructionParameters::rates, "rates"));
    }
};
