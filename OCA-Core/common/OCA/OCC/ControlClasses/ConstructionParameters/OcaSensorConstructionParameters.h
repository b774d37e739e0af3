#pragma once

#include "OcaWorkerConstructionParameters.h"

// Construction values of OcaSensor: the wire form of OcaWorkerConstructionParameters.
class ASTREL_EXPORT OcaSensorConstructionParameters : public OcaWorkerConstructionParameters
{
};
