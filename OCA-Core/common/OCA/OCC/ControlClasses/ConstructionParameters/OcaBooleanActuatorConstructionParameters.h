#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaBooleanActuator: the wire form of
// OcaBasicActuatorConstructionParameters.
class ASTREL_EXPORT OcaBooleanActuatorConstructionParameters
    : public OcaBasicActuatorConstructionParameters
{
};
