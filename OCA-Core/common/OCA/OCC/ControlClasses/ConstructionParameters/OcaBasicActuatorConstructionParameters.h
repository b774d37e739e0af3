#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaBasicActuator: the wire form of OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaBasicActuatorConstructionParameters
    : public OcaActuatorConstructionParameters
{
};
