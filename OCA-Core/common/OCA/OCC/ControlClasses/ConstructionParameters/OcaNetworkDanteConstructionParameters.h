#pragma once

#include "OcaNetworkConstructionParameters.h"

// Construction values of OcaNetworkDante: the wire form of OcaNetworkConstructionParameters.
class ASTREL_EXPORT OcaNetworkDanteConstructionParameters : public OcaNetworkConstructionParameters
{
};
