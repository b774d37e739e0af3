#pragma once

#include "OcaWorkerConstructionParameters.h"

// Construction values of OcaActuator: the wire form of OcaWorkerConstructionParameters.
class ASTREL_EXPORT OcaActuatorConstructionParameters : public OcaWorkerConstructionParameters
{
};
