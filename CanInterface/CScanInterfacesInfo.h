#pragma once

#include "CClockTime.h"
#include "carnit_global.h"

namespace quorvel::Carnit {

// Scan state of the interface list.
class CARNIT_EXPORT CScanInterfacesInfo
{
public:
    // Milliseconds between the starts of automatic scans.
    quint32 scanInterval = 10000;
    // Started and its result not yet arrived.
    bool scanRunning = false;
    bool autoScanning = false;
    // A one-shot scan was asked for.
    bool scanRequested = false;
    CClockTime lastScanStart;
};

} // namespace quorvel::Carnit
