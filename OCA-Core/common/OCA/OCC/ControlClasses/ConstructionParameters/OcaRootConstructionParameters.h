#pragma once

#include "OcaConstructionRecord.h"
#include "OcaString.h"
#include "astrel_global.h"

// Construction values of OcaRoot, and the root fields every record starts with. Records carry
// no class ID: whoever reads one picks its class from the class ID first.
class ASTREL_EXPORT OcaRootConstructionParameters
    : public OcaConstructionRecord<OcaRootConstructionParameters, OcaConstructionRecordBase>
{
public:
    bool lockable = false;
    OcaString role;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaRootConstructionParameters::lockable, "lockable"),
                               OcaField(&OcaRootConstructionParameters::role, "role"));
    }
};
