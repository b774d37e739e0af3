#pragma once

#include "OcaList.h"
#include "OcaPort.h"
#include "OcaRootConstructionParameters.h"

// Construction values of OcaWorker: the ports are held, never marshalled, so the wire form
// is the root record's.
class ASTREL_EXPORT OcaWorkerConstructionParameters : public OcaRootConstructionParameters
{
public:
    OcaList<OcaPort> ports;
};
