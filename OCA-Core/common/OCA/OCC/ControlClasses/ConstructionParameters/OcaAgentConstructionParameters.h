#pragma once

#include "OcaRootConstructionParameters.h"

// Construction values of OcaAgent: the wire form of OcaRootConstructionParameters.
class ASTREL_EXPORT OcaAgentConstructionParameters : public OcaRootConstructionParameters
{
};
