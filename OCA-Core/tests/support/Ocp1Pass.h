#pragma once

#include "OcfSelectableSet.h"
#include "Ocp1Network.h"

// One pass of the loop as the command handler makes it, for this network alone.
inline void Ocp1Pass(Ocp1Network &network, int timeoutMs)
{
    OcfSelectableSet readSet;
    OcfSelectableSet writeSet;
    OcfSelectableSet exceptionSet;
    network.AddSelectables(readSet, writeSet, exceptionSet);
    OcfSelectableSet::Select(readSet.GetCount() > 0 ? &readSet : nullptr,
                             writeSet.GetCount() > 0 ? &writeSet : nullptr, nullptr, timeoutMs);
    network.HandleSelectables(readSet, writeSet, exceptionSet);
}
