#pragma once

#include "OcaLevelIndex.h"

// An event of an OCA class; the property-changed event is 1.1.
class OcaEventID : public OcaLevelIndex<OcaEventID>
{
public:
    using OcaLevelIndex<OcaEventID>::OcaLevelIndex;
};
