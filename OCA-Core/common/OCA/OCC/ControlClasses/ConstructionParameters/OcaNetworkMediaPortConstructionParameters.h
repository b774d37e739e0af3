#pragma once

#include "OcaMap.h"
#include "OcaNetworkMediaPortID.h"
#include "OcaNetworkMediaSourceOrSink.h"
#include "OcaPortID.h"
#include "OcaWorkerConstructionParameters.h"

// Construction values of OcaNetworkMediaPort.
class ASTREL_EXPORT OcaNetworkMediaPortConstructionParameters
    : public OcaConstructionRecord<OcaNetworkMediaPortConstructionParameters,
                                   OcaWorkerConstructionParameters>
{
public:
    unsigned int networkObjectNumber = 0;
    OcaNetworkMediaPortID portID;
    OcaNetworkMediaSourceOrSink sourceOrSink = OCANETWORKMEDIASOURCEORSINK_NONE;
    OcaMap<unsigned short, OcaPortID> portMap;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaNetworkMediaPortConstructionParameters::networkObjectNumber,
                     "networkObjectNumber"),
            OcaField(&OcaNetworkMediaPortConstructionParameters::portID, "portID"),
            OcaField(&OcaNetworkMediaPortConstructionParameters::sourceOrSink, "sourceOrSink"),
            OcaField(&OcaNetworkMediaPortConstructionParameters::portMap, "portMap"));
    }
};
