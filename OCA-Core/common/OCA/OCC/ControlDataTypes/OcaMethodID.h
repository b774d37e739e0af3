#pragma once

#include "OcaLevelIndex.h"

// A method of an OCA class.
class OcaMethodID : public OcaLevelIndex<OcaMethodID>
{
public:
    using OcaLevelIndex<OcaMethodID>::OcaLevelIndex;
};
