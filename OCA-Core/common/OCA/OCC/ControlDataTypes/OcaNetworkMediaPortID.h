#pragma once

#include "OcaBlobValue.h"

// The identity of a media port on a network.
class OcaNetworkMediaPortID : public OcaBlobValue<OcaNetworkMediaPortID>
{
public:
    using OcaBlobValue<OcaNetworkMediaPortID>::OcaBlobValue;
};
