// Selectable sets over poll(), so descriptors of any number work, and the platform
// event queue that a select drains.

#include "LinuxOcfMutex.h"
#include "OcfPlatformEvents.h"
#include "OcfSelectablePlatform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include <poll.h>

struct HostInterfaceSelectableSet
{
    std::vector<int> descriptors;
    std::vector<bool> ready;
    // Position of each descriptor in descriptors, -1 when absent: membership in O(1).
    std::vector<int> slots;

    int slotOf(int descriptor) const
    {
        return descriptor >= 0 && static_cast<std::size_t>(descriptor) < slots.size()
            ? slots[static_cast<std::size_t>(descriptor)]
            : -1;
    }
};

namespace {
thread_local int t_lastSelectError = 0;

// Sets given back, kept with their descriptor index for the thread's next pass: a pass
// allocates nothing and clears only what it used.
struct SetCache
{
    std::vector<std::unique_ptr<HostInterfaceSelectableSet>> free;
    std::vector<pollfd> entries;
};
thread_local SetCache t_cache;
constexpr std::size_t CachedSets = 4;

struct EventData
{
    std::int32_t id;
    std::uint8_t data[OcfPlatformEventDataSize];
};

// A deque keeps the first entry in place while later ones are appended.
std::deque<EventData> &eventQueue()
{
    static std::deque<EventData> queue;
    return queue;
}

LinuxOcfMutex &eventMutex()
{
    static LinuxOcfMutex mutex;
    return mutex;
}

constexpr short kReadEvents = POLLIN | POLLRDNORM | POLLRDBAND | POLLHUP | POLLERR;
constexpr short kWriteEvents = POLLOUT | POLLWRNORM | POLLWRBAND | POLLERR;
constexpr short kExceptEvents = POLLPRI;

void appendPollEntries(std::vector<pollfd> &entries, const HostInterfaceSelectableSet *set,
                       short events)
{
    if (set == nullptr) {
        return;
    }
    for (int descriptor : set->descriptors) {
        entries.push_back(pollfd { descriptor, events, 0 });
    }
}

// Marks the set's ready descriptors from the poll results starting at offset.
int collectReady(HostInterfaceSelectableSet *set, const std::vector<pollfd> &entries,
                 std::size_t &offset, short mask)
{
    if (set == nullptr) {
        return 0;
    }
    int count = 0;
    for (std::size_t i = 0; i < set->descriptors.size(); ++i, ++offset) {
        const bool isReady = (entries[offset].revents & mask) != 0;
        set->ready[i] = isReady;
        count += isReady ? 1 : 0;
    }
    return count;
}
} // namespace

HostInterfaceSelectableSet *CreateSelectableSet(std::uint16_t expectedCount)
{
    HostInterfaceSelectableSet *set = nullptr;
    if (!t_cache.free.empty()) {
        set = t_cache.free.back().release();
        t_cache.free.pop_back();
    } else {
        set = new HostInterfaceSelectableSet();
    }
    set->descriptors.reserve(expectedCount);
    return set;
}

void AddToSelectableSet(HostInterfaceSelectableSet *set, std::int32_t descriptor)
{
    if (set == nullptr || descriptor < 0 || set->slotOf(descriptor) >= 0) {
        return;
    }
    if (static_cast<std::size_t>(descriptor) >= set->slots.size()) {
        set->slots.resize(static_cast<std::size_t>(descriptor) + 1, -1);
    }
    set->slots[static_cast<std::size_t>(descriptor)] = static_cast<int>(set->descriptors.size());
    set->descriptors.push_back(descriptor);
    set->ready.push_back(false);
}

std::int32_t SelectObjects(std::int32_t, HostInterfaceSelectableSet *readSet,
                           HostInterfaceSelectableSet *writeSet,
                           HostInterfaceSelectableSet *exceptSet, std::int32_t timeoutMs,
                           std::uint32_t &eventCount)
{
    eventCount = SelectPendingEventCount();
    if (timeoutMs < -1) {
        t_lastSelectError = EINVAL;
        errno = EINVAL;
        return -1;
    }
    std::vector<pollfd> &entries = t_cache.entries;
    entries.clear();
    appendPollEntries(entries, readSet, kReadEvents);
    appendPollEntries(entries, writeSet, kWriteEvents);
    appendPollEntries(entries, exceptSet, kExceptEvents);

    const int result = poll(entries.empty() ? nullptr : entries.data(), entries.size(), timeoutMs);
    if (result < 0) {
        t_lastSelectError = errno;
        return -1;
    }
    for (const pollfd &entry : entries) {
        if ((entry.revents & POLLNVAL) != 0) {
            t_lastSelectError = EBADF;
            errno = EBADF;
            return -1;
        }
    }
    std::size_t offset = 0;
    int count = collectReady(readSet, entries, offset, kReadEvents);
    count += collectReady(writeSet, entries, offset, kWriteEvents);
    count += collectReady(exceptSet, entries, offset, kExceptEvents);
    return count;
}

bool SelectableSetContains(const HostInterfaceSelectableSet *set, std::int32_t descriptor)
{
    if (set == nullptr) {
        return false;
    }
    const int slot = set->slotOf(descriptor);
    return slot >= 0 && set->ready[static_cast<std::size_t>(slot)];
}

void DestroySelectableSet(HostInterfaceSelectableSet *set)
{
    if (set == nullptr) {
        return;
    }
    if (t_cache.free.size() >= CachedSets) {
        delete set;
        return;
    }
    for (int descriptor : set->descriptors) {
        set->slots[static_cast<std::size_t>(descriptor)] = -1;
    }
    set->descriptors.clear();
    set->ready.clear();
    t_cache.free.emplace_back(set);
}

int HostInterfaceGetLastSelectError()
{
    return t_lastSelectError;
}

void SelectAddEvent(std::int32_t eventId, std::uint32_t length, const std::uint8_t *data)
{
    EventData entry { eventId, {} };
    if (data != nullptr) {
        std::memcpy(entry.data, data, std::min(length, OcfPlatformEventDataSize));
    }
    if (!eventMutex().Take()) {
        return;
    }
    eventQueue().push_back(entry);
    eventMutex().Release();
}

bool SelectGetEvent(std::int32_t &eventId, const std::uint8_t *&data)
{
    if (!eventMutex().Take()) {
        return false;
    }
    const bool found = !eventQueue().empty();
    if (found) {
        eventId = eventQueue().front().id;
        data = eventQueue().front().data;
    }
    eventMutex().Release();
    return found;
}

void SelectRemoveFirstEvent()
{
    if (!eventMutex().Take()) {
        return;
    }
    if (!eventQueue().empty()) {
        eventQueue().pop_front();
    }
    eventMutex().Release();
}

std::uint32_t SelectPendingEventCount()
{
    if (!eventMutex().Take()) {
        return 0;
    }
    const auto count = static_cast<std::uint32_t>(eventQueue().size());
    eventMutex().Release();
    return count;
}
