#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaList.h"
#include "OcaNetworkControlProtocol.h"
#include "OcaNetworkLinkType.h"
#include "OcaNetworkMediaProtocol.h"
#include "OcaNetworkNodeID.h"
#include "OcaNetworkSystemInterfaceID.h"

// Construction values of OcaNetwork.
class ASTREL_EXPORT OcaNetworkConstructionParameters
    : public OcaConstructionRecord<OcaNetworkConstructionParameters, OcaAgentConstructionParameters>
{
public:
    OcaNetworkLinkType linkType = OCANETWORKLINKTYPE_NONE;
    OcaNetworkNodeID nodeID;
    OcaNetworkControlProtocol controlProtocol = OCANETWORKCONTROLPROTOCOL_NONE;
    OcaNetworkMediaProtocol mediaProtocol = OCANETWORKMEDIAPROTOCOL_NONE;
    OcaList<OcaNetworkSystemInterfaceID> systemInterfaces;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaNetworkConstructionParameters::linkType, "linkType"),
            OcaField(&OcaNetworkConstructionParameters::nodeID, "nodeID"),
            OcaField(&OcaNetworkConstructionParameters::controlProtocol, "controlProtocol"),
            OcaField(&OcaNetworkConstructionParameters::mediaProtocol, "mediaProtocol"),
            OcaField(&OcaNetworkConstructionParameters::systemInterfaces, "systemInterfaces"));
    }
};
