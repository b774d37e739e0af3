// Selectable sets over one epoll instance per thread, kept across selects (poll() where
// there is none), so descriptors of any number work and a select costs what changed and what
// is ready rather than every descriptor; watches, epoll instances of their own whose
// registrations live as long as their sockets; and the platform event queue that a select
// drains.

#include "LinuxCloseSelectableDescriptor.h"
#include "LinuxOcfMutex.h"
#include "OcfPlatformEvents.h"
#include "OcfSelectablePlatform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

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

// Closes per descriptor number: a registration made before the last close of its number
// belonged to a socket that is gone (the kernel dropped it with the file).
std::mutex &closeMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::uint32_t> &closeCounts()
{
    static std::vector<std::uint32_t> counts;
    return counts;
}

std::uint32_t closeCountOf(int descriptor)
{
    const std::vector<std::uint32_t> &counts = closeCounts();
    return static_cast<std::size_t>(descriptor) < counts.size()
        ? counts[static_cast<std::size_t>(descriptor)]
        : 0;
}

// The thread's epoll instance and what it has registered, by descriptor.
class Poller
{
public:
    Poller()
        : m_epoll(epoll_create1(EPOLL_CLOEXEC))
    { }
    ~Poller()
    {
        if (m_epoll >= 0) {
            ::close(m_epoll);
        }
    }
    Poller(const Poller &) = delete;
    Poller &operator=(const Poller &) = delete;

    bool usable() const { return m_epoll >= 0; }
    // The count of ready entries of the sets, or -1 with errno.
    int select(HostInterfaceSelectableSet *const sets[3], int timeoutMs);

private:
    struct Registration
    {
        std::uint32_t registered = 0;
        std::uint32_t wanted = 0;
        std::uint32_t closes = 0;
        std::uint32_t pass = 0;
        bool active = false;
    };
    Registration &at(int descriptor)
    {
        if (static_cast<std::size_t>(descriptor) >= m_registrations.size()) {
            m_registrations.resize(static_cast<std::size_t>(descriptor) + 1);
        }
        return m_registrations[static_cast<std::size_t>(descriptor)];
    }
    bool update(int descriptor, Registration &registration, bool verify);

    int m_epoll;
    std::uint32_t m_pass = 0;
    std::chrono::steady_clock::time_point m_lastVerify;
    std::size_t m_verifyCursor = 0;
    std::vector<Registration> m_registrations;
    // Descriptors registered now, and those wanted by this select.
    std::vector<int> m_active;
    std::vector<int> m_wanted;
    std::vector<epoll_event> m_events;
};

constexpr std::chrono::nanoseconds kVerifyPeriod(100000000);
constexpr std::uint32_t kEpollEvents[3] = { EPOLLIN | EPOLLRDHUP, EPOLLOUT, EPOLLPRI };
constexpr std::uint32_t kEpollReady[3] = { EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR,
                                           EPOLLOUT | EPOLLERR, EPOLLPRI };

bool Poller::update(int descriptor, Registration &registration, bool verify)
{
    const std::uint32_t closes = closeCountOf(descriptor);
    epoll_event event {};
    event.events = registration.wanted;
    // The close count travels with the event, so that one of a closed socket is known.
    event.data.u64 = (static_cast<std::uint64_t>(closes) << 32) |
        static_cast<std::uint32_t>(descriptor);
    if (registration.active && registration.closes == closes) {
        if (registration.registered == registration.wanted && !verify) {
            return true;
        }
        // A descriptor closed some other way went with its registration: it is made again.
        if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, descriptor, &event) != 0 &&
            (errno != ENOENT || epoll_ctl(m_epoll, EPOLL_CTL_ADD, descriptor, &event) != 0)) {
            return false;
        }
    } else if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, descriptor, &event) != 0 &&
               (errno != EEXIST || epoll_ctl(m_epoll, EPOLL_CTL_MOD, descriptor, &event) != 0)) {
        return false;
    }
    if (!registration.active) {
        m_active.push_back(descriptor);
    }
    registration.active = true;
    registration.registered = registration.wanted;
    registration.closes = closes;
    return true;
}

int Poller::select(HostInterfaceSelectableSet *const sets[3], int timeoutMs)
{
    ++m_pass;
    m_wanted.clear();
    for (int kind = 0; kind < 3; ++kind) {
        if (sets[kind] == nullptr) {
            continue;
        }
        for (int descriptor : sets[kind]->descriptors) {
            Registration &registration = at(descriptor);
            if (registration.pass != m_pass) {
                registration.pass = m_pass;
                registration.wanted = 0;
                m_wanted.push_back(descriptor);
            }
            registration.wanted |= kEpollEvents[kind];
        }
    }
    // Closes through HostInterfaceCloseSocket are seen at once; any other close of a
    // registered descriptor within about a tenth of a second. The registrations are made again
    // in turns, a share per select in proportion to the time passed: checking a thousand
    // sessions at once stalls the loop for a millisecond, while a burst of connects fills a
    // listen queue of ten in a tenth of that.
    const std::size_t wanted = m_wanted.size();
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_lastVerify);
    m_lastVerify = now;
    std::size_t verifyCount = wanted;
    if (elapsed < kVerifyPeriod) {
        // Rounded up, so every registration is checked within the period.
        verifyCount = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(wanted) * static_cast<std::uint64_t>(elapsed.count()) +
             kVerifyPeriod.count() - 1) /
            kVerifyPeriod.count());
    }
    const std::size_t verifyFrom = wanted > 0 ? m_verifyCursor % wanted : 0;
    m_verifyCursor = wanted > 0 ? (verifyFrom + verifyCount) % wanted : 0;
    {
        // No socket is closed while its registration changes.
        std::lock_guard<std::mutex> lock(closeMutex());
        for (std::size_t i = 0; i < wanted; ++i) {
            const int descriptor = m_wanted[i];
            const bool verify = (i + wanted - verifyFrom) % wanted < verifyCount;
            if (!update(descriptor, at(descriptor), verify)) {
                // A descriptor that is not open, as poll's POLLNVAL.
                return -1;
            }
        }
        // Descriptors no set wants any more leave the instance; level-triggered events of
        // theirs would end every wait at once. One closed since went with its file.
        for (std::size_t i = 0; i < m_active.size();) {
            const int descriptor = m_active[i];
            Registration &registration = at(descriptor);
            if (registration.pass == m_pass) {
                ++i;
                continue;
            }
            if (registration.closes == closeCountOf(descriptor)) {
                epoll_ctl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
            }
            registration.active = false;
            m_active[i] = m_active.back();
            m_active.pop_back();
        }
    }
    m_events.resize(std::max<std::size_t>(m_wanted.size(), 1));
    const int count =
        epoll_wait(m_epoll, m_events.data(), static_cast<int>(m_events.size()), timeoutMs);
    if (count < 0) {
        return -1;
    }
    int ready = 0;
    for (int e = 0; e < count; ++e) {
        const auto descriptor = static_cast<int>(m_events[e].data.u64 & 0xFFFFFFFFU);
        const auto closes = static_cast<std::uint32_t>(m_events[e].data.u64 >> 32);
        const Registration &registration = at(descriptor);
        if (registration.pass != m_pass || registration.closes != closes) {
            continue;
        }
        for (int kind = 0; kind < 3; ++kind) {
            HostInterfaceSelectableSet *set = sets[kind];
            const int slot = set != nullptr ? set->slotOf(descriptor) : -1;
            if (slot >= 0 && (m_events[e].events & kEpollReady[kind]) != 0) {
                set->ready[static_cast<std::size_t>(slot)] = true;
                ++ready;
            }
        }
    }
    return ready;
}

thread_local Poller t_poller;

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
    HostInterfaceSelectableSet *const sets[3] = { readSet, writeSet, exceptSet };
    for (HostInterfaceSelectableSet *set : sets) {
        if (set != nullptr) {
            std::fill(set->ready.begin(), set->ready.end(), false);
        }
    }
    if (t_poller.usable()) {
        const int count = t_poller.select(sets, timeoutMs);
        if (count < 0) {
            t_lastSelectError = errno;
        }
        return count;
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

struct HostInterfaceSelectableWatch
{
    struct Registration
    {
        std::uint32_t events = 0;
        std::uint32_t closes = 0;
        std::uint32_t token = 0;
        bool active = false;
    };
    int epoll = -1;
    std::vector<Registration> registrations;
    std::vector<epoll_event> events;

    Registration &at(int descriptor)
    {
        if (static_cast<std::size_t>(descriptor) >= registrations.size()) {
            registrations.resize(static_cast<std::size_t>(descriptor) + 1);
        }
        return registrations[static_cast<std::size_t>(descriptor)];
    }
};

HostInterfaceSelectableWatch *CreateSelectableWatch()
{
    auto watch = std::make_unique<HostInterfaceSelectableWatch>();
    watch->epoll = epoll_create1(EPOLL_CLOEXEC);
    return watch->epoll >= 0 ? watch.release() : nullptr;
}

std::int32_t SelectableWatchDescriptor(const HostInterfaceSelectableWatch *watch)
{
    return watch != nullptr ? watch->epoll : -1;
}

bool SetSelectableWatched(HostInterfaceSelectableWatch *watch, std::int32_t descriptor,
                          bool read, bool write, std::uint32_t token)
{
    if (watch == nullptr || descriptor < 0) {
        return !read && !write;
    }
    const std::uint32_t wanted = (read ? kEpollEvents[0] : 0U) | (write ? kEpollEvents[1] : 0U);
    // No socket is closed while its registration changes; one made before the last close of
    // its number went with that socket's file.
    std::lock_guard<std::mutex> lock(closeMutex());
    const std::uint32_t closes = closeCountOf(descriptor);
    HostInterfaceSelectableWatch::Registration &registration = watch->at(descriptor);
    const bool live = registration.active && registration.closes == closes;
    if (wanted == 0) {
        // Left registered, a hang-up would be reported on every select.
        if (live) {
            epoll_ctl(watch->epoll, EPOLL_CTL_DEL, descriptor, nullptr);
        }
        registration.active = false;
        return true;
    }
    if (live && registration.events == wanted && registration.token == token) {
        return true;
    }
    epoll_event event {};
    event.events = wanted;
    event.data.u64 = (static_cast<std::uint64_t>(closes) << 32) |
        static_cast<std::uint32_t>(descriptor);
    const bool made = live
        ? (epoll_ctl(watch->epoll, EPOLL_CTL_MOD, descriptor, &event) == 0 ||
           (errno == ENOENT && epoll_ctl(watch->epoll, EPOLL_CTL_ADD, descriptor, &event) == 0))
        : (epoll_ctl(watch->epoll, EPOLL_CTL_ADD, descriptor, &event) == 0 ||
           (errno == EEXIST && epoll_ctl(watch->epoll, EPOLL_CTL_MOD, descriptor, &event) == 0));
    if (!made) {
        registration.active = false;
        return false;
    }
    registration.events = wanted;
    registration.closes = closes;
    registration.token = token;
    registration.active = true;
    return true;
}

std::int32_t CollectSelectableWatch(HostInterfaceSelectableWatch *watch,
                                    HostInterfaceWatchReady *ready, std::int32_t capacity)
{
    if (watch == nullptr || capacity <= 0) {
        return watch == nullptr ? -1 : 0;
    }
    watch->events.resize(static_cast<std::size_t>(capacity));
    const int count = epoll_wait(watch->epoll, watch->events.data(), capacity, 0);
    if (count < 0) {
        return errno == EINTR ? 0 : -1;
    }
    std::int32_t kept = 0;
    for (int e = 0; e < count; ++e) {
        const epoll_event &event = watch->events[static_cast<std::size_t>(e)];
        const auto descriptor = static_cast<int>(event.data.u64 & 0xFFFFFFFFU);
        const auto closes = static_cast<std::uint32_t>(event.data.u64 >> 32);
        const HostInterfaceSelectableWatch::Registration &registration = watch->at(descriptor);
        if (!registration.active || registration.closes != closes) {
            continue;
        }
        // A hang-up or an error ends whichever wait the socket is watched for.
        const std::uint32_t failed = EPOLLHUP | EPOLLERR;
        const bool readable = (registration.events & EPOLLIN) != 0 &&
            (event.events & (kEpollReady[0] | failed)) != 0;
        const bool writable = (registration.events & EPOLLOUT) != 0 &&
            (event.events & (kEpollReady[1] | failed)) != 0;
        ready[kept++] = HostInterfaceWatchReady { registration.token, readable, writable };
    }
    return kept;
}

void DestroySelectableWatch(HostInterfaceSelectableWatch *watch)
{
    if (watch == nullptr) {
        return;
    }
    // Closed as a socket of the sets is: a select that registered it knows it gone.
    LinuxCloseSelectableDescriptor(watch->epoll);
    delete watch;
}

int HostInterfaceGetLastSelectError()
{
    return t_lastSelectError;
}

int LinuxCloseSelectableDescriptor(int descriptor)
{
    std::lock_guard<std::mutex> lock(closeMutex());
    const int result = ::close(descriptor);
    if (descriptor >= 0) {
        const int error = errno;
        std::vector<std::uint32_t> &counts = closeCounts();
        if (static_cast<std::size_t>(descriptor) >= counts.size()) {
            counts.resize(static_cast<std::size_t>(descriptor) + 1, 0);
        }
        ++counts[static_cast<std::size_t>(descriptor)];
        errno = error;
    }
    return result;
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
