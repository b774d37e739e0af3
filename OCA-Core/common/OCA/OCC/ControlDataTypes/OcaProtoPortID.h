#pragma once

#include "OcaModeIndex.h"

// The identity of a port of a prototype object.
class OcaProtoPortID : public OcaModeIndex<OcaProtoPortID>
{
public:
    using OcaModeIndex<OcaProtoPortID>::OcaModeIndex;
};
