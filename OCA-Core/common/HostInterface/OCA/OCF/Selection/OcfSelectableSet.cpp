#include "OcfSelectableSet.h"

#include "HostInterfaceSockets.h"
#include "OcfHostInterfaceEventHelper.h"
#include "OcfLog.h"

#include <algorithm>

OcfSelectableSet::OcfSelectableSet(const OcfSelectableSet &other)
    : m_count(other.m_count)
    , m_slots(other.m_slots)
    , m_unindexed(other.m_unindexed)
{
    std::copy(other.m_selectables, other.m_selectables + other.m_count, m_selectables);
}

OcfSelectableSet &OcfSelectableSet::operator=(const OcfSelectableSet &other)
{
    if (this != &other) {
        // Only the members are copied; the slots past them are kept empty.
        std::copy(other.m_selectables, other.m_selectables + other.m_count, m_selectables);
        if (m_count > other.m_count) {
            std::fill(m_selectables + other.m_count, m_selectables + m_count, nullptr);
        }
        m_count = other.m_count;
        m_slots = other.m_slots;
        m_unindexed = other.m_unindexed;
    }
    return *this;
}

int OcfSelectableSet::IndexOf(const IOcfSelectable &selectable) const
{
    // A set emptied by a quiet select is asked about every session of a pass.
    if (m_count == 0) {
        return -1;
    }
    const std::int32_t descriptor = selectable.GetDescriptor();
    if (descriptor >= 0 && static_cast<std::size_t>(descriptor) < m_slots.size()) {
        const std::uint16_t slot = m_slots[static_cast<std::size_t>(descriptor)];
        if (slot != 0 && m_selectables[slot - 1] == &selectable) {
            return slot - 1;
        }
    }
    if (m_unindexed == 0) {
        return -1;
    }
    const auto found = std::find(m_selectables, m_selectables + m_count, &selectable);
    return found != m_selectables + m_count ? static_cast<int>(found - m_selectables) : -1;
}

void OcfSelectableSet::Reindex(std::uint16_t from)
{
    for (std::uint16_t i = from; i < m_count; ++i) {
        const std::int32_t descriptor = m_selectables[i]->GetDescriptor();
        if (descriptor < 0) {
            ++m_unindexed;
            continue;
        }
        const auto at = static_cast<std::size_t>(descriptor);
        if (at >= m_slots.size()) {
            // Grown by half at least: a pass adds its sessions in rising descriptor order.
            m_slots.resize(std::max(at + 1, m_slots.size() + m_slots.size() / 2), 0);
        }
        if (m_slots[at] != 0) {
            ++m_unindexed;
        } else {
            m_slots[at] = static_cast<std::uint16_t>(i + 1);
        }
    }
}

void OcfSelectableSet::Unindex(std::uint16_t from)
{
    if (from == 0) {
        // Cheaper than asking every member for its descriptor.
        std::fill(m_slots.begin(), m_slots.end(), 0);
        m_unindexed = 0;
        return;
    }
    for (std::uint16_t i = from; i < m_count; ++i) {
        const std::int32_t descriptor = m_selectables[i]->GetDescriptor();
        if (descriptor >= 0 && static_cast<std::size_t>(descriptor) < m_slots.size() &&
            m_slots[static_cast<std::size_t>(descriptor)] == i + 1) {
            m_slots[static_cast<std::size_t>(descriptor)] = 0;
        }
    }
    // The members before the position keep their slots; a Reindex from it counts the rest.
    m_unindexed = 0;
    for (std::uint16_t i = 0; i < from; ++i) {
        const std::int32_t descriptor = m_selectables[i]->GetDescriptor();
        if (descriptor < 0 || static_cast<std::size_t>(descriptor) >= m_slots.size() ||
            m_slots[static_cast<std::size_t>(descriptor)] != i + 1) {
            ++m_unindexed;
        }
    }
}

void OcfSelectableSet::Clear()
{
    Unindex(0);
    std::fill(m_selectables, m_selectables + m_count, nullptr);
    m_count = 0;
}

bool OcfSelectableSet::Add(IOcfSelectable &selectable)
{
    if (IndexOf(selectable) >= 0) {
        return true;
    }
    if (m_count >= MaxCount) {
        return false;
    }
    m_selectables[m_count++] = &selectable;
    Reindex(static_cast<std::uint16_t>(m_count - 1));
    return true;
}

void OcfSelectableSet::RemoveAt(std::uint16_t index)
{
    Unindex(index);
    std::copy(m_selectables + index + 1, m_selectables + m_count, m_selectables + index);
    --m_count;
    m_selectables[m_count] = nullptr;
    Reindex(index);
}

bool OcfSelectableSet::Remove(const IOcfSelectable &selectable)
{
    const int index = IndexOf(selectable);
    if (index < 0) {
        return false;
    }
    RemoveAt(static_cast<std::uint16_t>(index));
    return true;
}

bool OcfSelectableSet::Contains(const IOcfSelectable &selectable) const
{
    return IndexOf(selectable) >= 0;
}

IOcfSelectable *OcfSelectableSet::GetSelectable(std::uint16_t index) const
{
    return index < m_count ? m_selectables[index] : nullptr;
}

HostInterfaceSelectableSet *OcfSelectableSet::ToPlatformSet(std::int32_t &highestDescriptor) const
{
    HostInterfaceSelectableSet *set = CreatePlatformSet(m_count);
    for (std::uint16_t i = 0; i < m_count; ++i) {
        const std::int32_t descriptor = m_selectables[i]->GetDescriptor();
        AddToPlatformSet(set, descriptor);
        highestDescriptor = std::max(highestDescriptor, descriptor);
    }
    return set;
}

void OcfSelectableSet::KeepReady(const HostInterfaceSelectableSet *platformSet,
                                 std::int32_t &counter, bool keepPendingData)
{
    // One pass keeps the ready entries in their order.
    Unindex(0);
    std::uint16_t kept = 0;
    for (std::uint16_t i = 0; i < m_count; ++i) {
        IOcfSelectable *selectable = m_selectables[i];
        if (PlatformSetContains(platformSet, selectable->GetDescriptor())) {
            --counter;
        } else if (!(keepPendingData && selectable->ReceiveDataPending())) {
            continue;
        }
        m_selectables[kept++] = selectable;
    }
    std::fill(m_selectables + kept, m_selectables + m_count, nullptr);
    m_count = kept;
    Reindex(0);
}

std::int32_t OcfSelectableSet::Select(OcfSelectableSet *readSet, OcfSelectableSet *writeSet,
                                      OcfSelectableSet *exceptSet, std::int32_t timeoutMs)
{
    std::int32_t highest = 0;
    HostInterfaceSelectableSet *platformRead = readSet ? readSet->ToPlatformSet(highest) : nullptr;
    HostInterfaceSelectableSet *platformWrite =
        writeSet ? writeSet->ToPlatformSet(highest) : nullptr;
    HostInterfaceSelectableSet *platformExcept =
        exceptSet ? exceptSet->ToPlatformSet(highest) : nullptr;

    std::uint32_t eventCount = 0;
    const std::int32_t result =
        PlatformSelect(highest, platformRead, platformWrite, platformExcept, timeoutMs, eventCount);
    OcfSelectableSet *sets[] = { readSet, writeSet, exceptSet };
    if (result <= 0) {
        if (result < 0) {
            OCA_LOG_ERROR("Select failed, errorcode=%d", GetPlatformSelectError());
        }
        for (OcfSelectableSet *set : sets) {
            if (set != nullptr) {
                set->Clear();
            }
        }
    } else {
        std::int32_t counter = result;
        if (readSet != nullptr) {
            readSet->KeepReady(platformRead, counter, true);
        }
        const HostInterfaceSelectableSet *platformSets[] = { platformWrite, platformExcept };
        for (int i = 0; i < 2; ++i) {
            OcfSelectableSet *set = sets[i + 1];
            if (set == nullptr) {
                continue;
            }
            if (counter <= 0) {
                set->Clear();
            } else {
                set->KeepReady(platformSets[i], counter, false);
            }
        }
    }
    if (result >= 0 && eventCount > 0) {
        OcfHostInterfaceEventHelper::HandleEvents(eventCount);
    }
    DestroyPlatformSet(platformRead);
    DestroyPlatformSet(platformWrite);
    DestroyPlatformSet(platformExcept);
    return result;
}

HostInterfaceSelectableSet *OcfSelectableSet::CreatePlatformSet(std::uint16_t expectedCount)
{
    return CreateSelectableSet(expectedCount);
}

void OcfSelectableSet::AddToPlatformSet(HostInterfaceSelectableSet *set, std::int32_t descriptor)
{
    AddToSelectableSet(set, descriptor);
}

std::int32_t OcfSelectableSet::PlatformSelect(std::int32_t highestDescriptor,
                                              HostInterfaceSelectableSet *readSet,
                                              HostInterfaceSelectableSet *writeSet,
                                              HostInterfaceSelectableSet *exceptSet,
                                              std::int32_t timeoutMs, std::uint32_t &eventCount)
{
    return SelectObjects(highestDescriptor, readSet, writeSet, exceptSet, timeoutMs, eventCount);
}

std::int32_t OcfSelectableSet::GetPlatformSelectError()
{
    return HostInterfaceGetLastSelectError();
}

bool OcfSelectableSet::PlatformSetContains(const HostInterfaceSelectableSet *set,
                                           std::int32_t descriptor)
{
    return SelectableSetContains(set, descriptor);
}

void OcfSelectableSet::DestroyPlatformSet(HostInterfaceSelectableSet *set)
{
    DestroySelectableSet(set);
}
