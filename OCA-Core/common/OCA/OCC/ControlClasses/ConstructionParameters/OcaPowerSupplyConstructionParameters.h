#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaPowerSupplyType.h"

// Construction values of OcaPowerSupply.
class ASTREL_EXPORT OcaPowerSupplyConstructionParameters
    : public OcaConstructionRecord<OcaPowerSupplyConstructionParameters,
                                   OcaAgentConstructionParameters>
{
public:
    OcaPowerSupplyType type = OCAPOWERSUPPLYTYPE_NONE;
    OcaString text;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaPowerSupplyConstructionParameters::type, "type"),
                               OcaField(&OcaPowerSupplyConstructionParameters::text, "text"));
    }
};
