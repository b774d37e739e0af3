#include "CAsyncDelegate.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace quorvel::RemLib::OcaLib::Proxy {

namespace {

// The live delegates by ticket, in shards of their own mutex. Tickets are never reused.
//
// A full read of many devices makes thousands of properties (each adds a ticket) while the
// OCA thread calls back thousands of completions (each looks one up and emits under the
// mutex): with a single mutex the two threads took turns at almost every call. A callback
// and an add or remove meet now only when their tickets fall in the same shard.
class Registry : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    quintptr add(CAsyncDelegate *delegate)
    {
        const quintptr ticket = ++m_lastTicket;
        Shard &shard = shardOf(ticket);
        std::lock_guard<std::mutex> lock(shard.mutex);
        shard.live.emplace(ticket, delegate);
        return ticket;
    }
    void remove(quintptr ticket)
    {
        Shard &shard = shardOf(ticket);
        std::lock_guard<std::mutex> lock(shard.mutex);
        shard.live.erase(ticket);
        // The table of a rig that goes is given back once, when the last of it has gone.
        if (shard.live.empty()) {
            Table().swap(shard.live);
        }
    }
    void sync(quintptr ticket) { std::lock_guard<std::mutex> lock(shardOf(ticket).mutex); }
    // The live delegate of a ticket, or null once it has been withdrawn.
    CAsyncDelegate *find(quintptr ticket)
    {
        Shard &shard = shardOf(ticket);
        std::lock_guard<std::mutex> lock(shard.mutex);
        const auto found = shard.live.find(ticket);
        return found != shard.live.end() ? found->second : nullptr;
    }
    // Every shard in turn, never two at once.
    void syncAll()
    {
        for (Shard &shard : m_shards) {
            std::lock_guard<std::mutex> lock(shard.mutex);
        }
    }
    // On the OCA thread: the emission runs under the shard's mutex, so the delegate cannot
    // die in it.
    void CommandCallback(unsigned int handle, void *context) override
    {
        const quintptr ticket = reinterpret_cast<quintptr>(context);
        Shard &shard = shardOf(ticket);
        std::lock_guard<std::mutex> lock(shard.mutex);
        const auto found = shard.live.find(ticket);
        if (found != shard.live.end() && found->second != nullptr) {
            found->second->CommandCallback(handle, nullptr);
        }
    }

private:
    // Enough that the two threads rarely meet; a sync of all stays cheap.
    static constexpr std::size_t ShardCount = 16;

    // A table that keeps its buckets while it drains: a rig's properties go one by one when
    // its devices are removed, and a table that shrinks on the way rebuilds its buckets at
    // every step, each time for all the thousands still listed.
    using Table = std::unordered_map<quintptr, CAsyncDelegate *>;

    struct Shard
    {
        // A standard mutex: the thread checker sees it.
        std::mutex mutex;
        Table live;
    };

    Shard &shardOf(quintptr ticket) { return m_shards[ticket % ShardCount]; }

    std::atomic<quintptr> m_lastTicket { 0 };
    std::array<Shard, ShardCount> m_shards;
};

// Lives until the process ends, after every OCA thread has been joined.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

} // namespace

CAsyncDelegate::CAsyncDelegate()
    : m_ticket(registry().add(this))
{ }

CAsyncDelegate::~CAsyncDelegate()
{
    withdraw();
}

void CAsyncDelegate::withdraw()
{
    if (m_ticket != 0) {
        registry().remove(m_ticket);
        m_ticket = 0;
    }
}

void CAsyncDelegate::CommandCallback(unsigned int handle, void *)
{
    emit commandCallBack(handle);
}

void CAsyncDelegate::deliverQueued(void *context, quint32 handle)
{
    // Found under the mutex its completion was queued under; a delegate is withdrawn on its
    // own thread, the one that delivers, so it lives on through the call.
    if (CAsyncDelegate *delegate = registry().find(reinterpret_cast<quintptr>(context))) {
        delegate->completeQueued(handle);
    }
}

void CAsyncDelegate::completeQueued(quint32 handle)
{
    emit commandCallBack(handle);
}

void CAsyncDelegate::syncWithCallbacks()
{
    registry().syncAll();
}

void CAsyncDelegate::syncWithCallbacks(void *context)
{
    registry().sync(reinterpret_cast<quintptr>(context));
}

OcaCommandHandlerController::IAsyncDelegate &CAsyncDelegate::delegate()
{
    return registry();
}

} // namespace quorvel::RemLib::OcaLib::Proxy
