#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaIdentificationActuator: the wire form of
// OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaIdentificationActuatorConstructionParameters
    : public OcaActuatorConstructionParameters
{
};
