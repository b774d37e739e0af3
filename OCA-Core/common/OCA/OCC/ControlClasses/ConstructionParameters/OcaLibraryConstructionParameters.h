#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaLibAccess.h"
#include "OcaLibVolType.h"

// Construction values of OcaLibrary. The default access 0 is outside what a reader accepts (1 to
// 3).
class ASTREL_EXPORT OcaLibraryConstructionParameters
    : public OcaConstructionRecord<OcaLibraryConstructionParameters, OcaAgentConstructionParameters>
{
public:
    OcaLibVolType volumeType = OCALIBVOLTYPE_PARAM_SET;
    OcaLibAccess access = static_cast<OcaLibAccess>(0);

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaLibraryConstructionParameters::volumeType, "volumeType"),
            OcaField(&OcaLibraryConstructionParameters::access, "access"));
    }
};
