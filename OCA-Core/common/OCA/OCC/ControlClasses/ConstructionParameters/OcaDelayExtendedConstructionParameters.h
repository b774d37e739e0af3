#pragma once

#include "OcaDelayConstructionParameters.h"

// Construction values of OcaDelayExtended: the wire form of OcaDelayConstructionParameters.
class ASTREL_EXPORT OcaDelayExtendedConstructionParameters : public OcaDelayConstructionParameters
{
};
