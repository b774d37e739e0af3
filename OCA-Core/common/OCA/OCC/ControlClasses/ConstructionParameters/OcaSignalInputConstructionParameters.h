#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaSignalInput: the wire form of OcaActuatorConstructionParameters.
class ASTREL_EXPORT OcaSignalInputConstructionParameters : public OcaActuatorConstructionParameters
{
};
