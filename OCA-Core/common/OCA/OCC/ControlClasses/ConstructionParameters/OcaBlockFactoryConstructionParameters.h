#pragma once

#include "OcaWorkerConstructionParameters.h"

// Construction values of OcaBlockFactory: the wire form of OcaWorkerConstructionParameters.
class ASTREL_EXPORT OcaBlockFactoryConstructionParameters : public OcaWorkerConstructionParameters
{
};
