// The network-change hooks of Ocp1NetworkHelper: no platform event reports a change on Linux.

#include "Ocp1NetworkHelper.h"

void Ocp1NetworkHelper::GetOcp1NetworkPlatformEventIDs(std::vector<std::int32_t> &eventIds)
{
    eventIds.clear();
}

void Ocp1NetworkHelper::HandleOcp1NetworkEvent(INetworkChangedEventHandler *, std::int32_t,
                                               const std::uint8_t *)
{ }
