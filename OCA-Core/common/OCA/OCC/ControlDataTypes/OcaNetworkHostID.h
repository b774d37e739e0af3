#pragma once

#include "OcaBlobValue.h"

// The identity of a host on a network.
class OcaNetworkHostID : public OcaBlobValue<OcaNetworkHostID>
{
public:
    using OcaBlobValue<OcaNetworkHostID>::OcaBlobValue;
};
