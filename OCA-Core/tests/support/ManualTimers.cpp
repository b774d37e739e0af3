#include "ManualTimers.h"

#include <algorithm>

ManualTimer::ManualTimer(ManualTimerFactory const &factory, std::shared_ptr<ManualTimerRecord> record)
    : m_factory(factory)
    , m_record(std::move(record))
{ }

ManualTimer::~ManualTimer()
{
    Terminate();
    m_factory.forget(this);
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_record->alive = false;
}

bool ManualTimer::Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    ++m_record->initializeCalls;
    if (m_factory.refuseInitialize) {
        return false;
    }
    m_record->periodic = periodic;
    m_record->intervalMs = intervalMs;
    m_shared->handler = &handler;
    return true;
}

void ManualTimer::Terminate()
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    ++m_record->terminates;
    m_record->running = false;
    Shared &shared = *m_shared;
    if (!(shared.firing && shared.firingThread == std::this_thread::get_id())) {
        shared.idle.wait(lock, [&shared] { return !shared.firing; });
    }
    shared.handler = nullptr;
}

bool ManualTimer::Start(void *context)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->handler == nullptr) {
        return false;
    }
    ++m_record->starts;
    m_record->running = true;
    m_shared->context = context;
    return true;
}

bool ManualTimer::Stop()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    ++m_record->stops;
    m_record->running = false;
    return true;
}

bool ManualTimer::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_record->running;
}

bool ManualTimer::fire()
{
    // The callback may delete this timer: only the shared part is touched after it.
    std::shared_ptr<Shared> const shared = m_shared;
    IOcfTimerElapse *handler = nullptr;
    void *context = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!m_record->running || shared->handler == nullptr || shared->firing) {
            return false;
        }
        shared->firing = true;
        shared->firingThread = std::this_thread::get_id();
        handler = shared->handler;
        context = shared->context;
    }
    handler->OnTimerElapsed(context);
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->firing = false;
    shared->firingThread = std::thread::id();
    shared->idle.notify_all();
    return true;
}

IOcfTimer *ManualTimerFactory::CreateTimer() const
{
    auto record = std::make_shared<ManualTimerRecord>();
    auto *timer = new ManualTimer(*this, record);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.push_back(record);
    m_timers.push_back(timer);
    return timer;
}

std::vector<std::shared_ptr<ManualTimerRecord>> ManualTimerFactory::records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

ManualTimer *ManualTimerFactory::timer(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_timers.size() ? m_timers[index] : nullptr;
}

int ManualTimerFactory::fireAll() const
{
    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        count = m_timers.size();
    }
    // Looked up one by one: a callback may give another timer back.
    int fired = 0;
    for (std::size_t index = 0; index < count; ++index) {
        ManualTimer *live = timer(index);
        fired += live != nullptr && live->fire() ? 1 : 0;
    }
    return fired;
}

void ManualTimerFactory::forget(ManualTimer const *timer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::replace(m_timers.begin(), m_timers.end(), const_cast<ManualTimer *>(timer),
                 static_cast<ManualTimer *>(nullptr));
}
