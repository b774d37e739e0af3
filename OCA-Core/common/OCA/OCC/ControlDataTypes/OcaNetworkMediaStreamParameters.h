#pragma once

#include "OcaBlobValue.h"

// Parameters of a media stream.
class OcaNetworkMediaStreamParameters : public OcaBlobValue<OcaNetworkMediaStreamParameters>
{
public:
    using OcaBlobValue<OcaNetworkMediaStreamParameters>::OcaBlobValue;
};
