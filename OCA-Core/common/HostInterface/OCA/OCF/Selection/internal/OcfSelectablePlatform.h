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

// A watch keeps descriptors registered from one select to the next, each with what it is
// watched for and a token of the caller's; its own descriptor is readable while any of them
// is ready, so that one entry of a select's set stands for all of them.
struct HostInterfaceSelectableWatch;
struct HostInterfaceWatchReady
{
    std::uint32_t token;
    bool readable;
    bool writable;
};
// Null when the platform has none.
HostInterfaceSelectableWatch *CreateSelectableWatch();
std::int32_t SelectableWatchDescriptor(const HostInterfaceSelectableWatch *watch);
// Watches the descriptor for input and/or output with the token; neither ends its watch. The
// registration changes only when what is watched changes. False when it could not be made.
bool SetSelectableWatched(HostInterfaceSelectableWatch *watch, std::int32_t descriptor,
                          bool read, bool write, std::uint32_t token);
// The descriptors ready now, without waiting, at most capacity; -1 on failure.
std::int32_t CollectSelectableWatch(HostInterfaceSelectableWatch *watch,
                                    HostInterfaceWatchReady *ready, std::int32_t capacity);
void DestroySelectableWatch(HostInterfaceSelectableWatch *watch);
