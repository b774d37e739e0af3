#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaSignalOutput: the wire form of OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaSignalOutputConstructionParameters : public OcaActuatorConstructionParameters
{
};
