#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaPolarity: the wire form of OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaPolarityConstructionParameters : public OcaActuatorConstructionParameters
{
};
