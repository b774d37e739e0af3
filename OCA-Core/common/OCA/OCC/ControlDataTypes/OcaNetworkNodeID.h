#pragma once

#include "OcaBlobValue.h"

// The identity of a node on a network.
class OcaNetworkNodeID : public OcaBlobValue<OcaNetworkNodeID>
{
public:
    using OcaBlobValue<OcaNetworkNodeID>::OcaBlobValue;
};
