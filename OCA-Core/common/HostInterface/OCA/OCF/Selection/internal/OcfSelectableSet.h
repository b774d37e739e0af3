#pragma once

#include "IOcfSelectable.h"
#include "OcfSelectablePlatform.h"

#include <cstdint>
#include <vector>

// An ordered set of selectables (at most 4096), selected with the platform's select (epoll
// on Linux: descriptors of any number).
class OcfSelectableSet
{
public:
    static constexpr std::uint16_t MaxCount = 4096;

    OcfSelectableSet() = default;
    OcfSelectableSet(const OcfSelectableSet &other);
    OcfSelectableSet &operator=(const OcfSelectableSet &other);

    // True also when the selectable is in the set already; false when the set is full.
    bool Add(IOcfSelectable &selectable);
    bool Remove(const IOcfSelectable &selectable);
    bool Contains(const IOcfSelectable &selectable) const;
    void Clear();
    std::uint16_t GetCount() const { return m_count; }
    IOcfSelectable *GetSelectable(std::uint16_t index) const;

    // Cuts the sets down to their ready entries; returns the platform select's result.
    static std::int32_t Select(OcfSelectableSet *readSet, OcfSelectableSet *writeSet,
                               OcfSelectableSet *exceptSet, std::int32_t timeoutMs);

private:
    static HostInterfaceSelectableSet *CreatePlatformSet(std::uint16_t expectedCount);
    static void AddToPlatformSet(HostInterfaceSelectableSet *set, std::int32_t descriptor);
    static std::int32_t PlatformSelect(std::int32_t highestDescriptor,
                                       HostInterfaceSelectableSet *readSet,
                                       HostInterfaceSelectableSet *writeSet,
                                       HostInterfaceSelectableSet *exceptSet,
                                       std::int32_t timeoutMs, std::uint32_t &eventCount);
    static std::int32_t GetPlatformSelectError();
    static bool PlatformSetContains(const HostInterfaceSelectableSet *set, std::int32_t descriptor);
    static void DestroyPlatformSet(HostInterfaceSelectableSet *set);

    int IndexOf(const IOcfSelectable &selectable) const;
    void RemoveAt(std::uint16_t index);
    // Indexes the members from the position on by their descriptors.
    void Reindex(std::uint16_t from);
    // Drops the slots of the members from the position on.
    void Unindex(std::uint16_t from);
    HostInterfaceSelectableSet *ToPlatformSet(std::int32_t &highestDescriptor) const;
    // Keeps the ready entries; readSet keeps pending-data entries too.
    void KeepReady(const HostInterfaceSelectableSet *platformSet, std::int32_t &counter,
                   bool keepPendingData);

    std::uint16_t m_count = 0;
    IOcfSelectable *m_selectables[MaxCount] = {};
    // Position + 1 of the member with each descriptor, 0 for none: membership in O(1) without
    // an allocation per member. Members without a descriptor of their own (none, or one that
    // another member has) are found by a search.
    std::vector<std::uint16_t> m_slots;
    std::uint16_t m_unindexed = 0;
};
