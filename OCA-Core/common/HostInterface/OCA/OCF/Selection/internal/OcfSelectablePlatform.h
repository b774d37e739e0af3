#pragma once


#include <cstdint>

// A platform descriptor set for one select; its layout belongs to the platform.
struct HostInterfaceSelectableSet;

// Platform functions behind OcfSelectableSet.
HostInterfaceSelectableSet *CreateSelectableSet(std::uint16_t expectedCount);
void AddToSelectableSet(HostInterfaceSelectableSet *set, std::int32_t descriptor);
// Waits until a descriptor is ready or the time-out (ms, -1 without limit) passes.
// eventCount gets the number of platform events queued before the wait.
std::int32_t SelectObjects(std::int32_t highestDescriptor,
                                         HostInterfaceSelectableSet *readSet,
                                         HostInterfaceSelectableSet *writeSet,
                                         HostInterfaceSelectableSet *exceptSet,
                                         std::int32_t timeoutMs, std::uint32_t &eventCount);
// True when the descriptor is in the set and was reported ready by the last select.
bool SelectableSetContains(const HostInterfaceSelectableSet *set,
                                         std::int32_t descriptor);
void DestroySelectableSet(HostInterfaceSelectableSet *set);
