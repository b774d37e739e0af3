#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaMute: the wire form of OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaMuteConstructionParameters : public OcaActuatorConstructionParameters
{
};
