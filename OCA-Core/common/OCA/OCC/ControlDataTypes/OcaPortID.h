#pragma once

#include "OcaModeIndex.h"

// The identity of a port within its object.
class OcaPortID : public OcaModeIndex<OcaPortID>
{
public:
    using OcaModeIndex<OcaPortID>::OcaModeIndex;
};
