#pragma once

#include "OcaLevelIndex.h"

// A property of an OCA class.
class OcaPropertyID : public OcaLevelIndex<OcaPropertyID>
{
public:
    using OcaLevelIndex<OcaPropertyID>::OcaLevelIndex;
};
