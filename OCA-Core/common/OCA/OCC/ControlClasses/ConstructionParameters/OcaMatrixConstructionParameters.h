#pragma once

#include "OcaWorkerConstructionParameters.h"

// Construction values of OcaMatrix. The matrix constructor that takes sizes has no lockable flag;
// the record still carries it.
class ASTREL_EXPORT OcaMatrixConstructionParameters
    : public OcaConstructionRecord<OcaMatrixConstructionParameters, OcaWorkerConstructionParameters>
{
public:
    unsigned short minXSize = 1;
    unsigned short maxXSize = 65535;
    unsigned short minYSize = 1;
    unsigned short maxYSize = 65535;
    unsigned char portsPerColumn = 1;
    unsigned char portsPerRow = 1;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaMatrixConstructionParameters::minXSize, "minXSize"),
            OcaField(&OcaMatrixConstructionParameters::maxXSize, "maxXSize"),
            OcaField(&OcaMatrixConstructionParameters::minYSize, "minYSize"),
            OcaField(&OcaMatrixConstructionParameters::maxYSize, "maxYSize"),
            OcaField(&OcaMatrixConstructionParameters::portsPerColumn, "portsPerColumn"),
            OcaField(&OcaMatrixConstructionParameters::portsPerRow, "portsPerRow"));
    }
};
