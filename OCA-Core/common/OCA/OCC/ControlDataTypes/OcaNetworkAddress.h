#pragma once

#include "OcaBlobValue.h"

// A network address.
class OcaNetworkAddress : public OcaBlobValue<OcaNetworkAddress>
{
public:
    using OcaBlobValue<OcaNetworkAddress>::OcaBlobValue;
};
