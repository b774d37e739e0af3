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
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record->alive = false;
}

bool ManualTimer::Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_record->initializeCalls;
    if (m_factory.refuseInitialize) {
        return false;
    }
    m_record->periodic = periodic;
    m_record->intervalMs = intervalMs;
    m_handler = &handler;
    return true;
}

void ManualTimer::Terminate()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_record->terminates;
    m_record->running = false;
    m_idle.wait(lock, [this] { return !m_firing; });
    m_handler = nullptr;
}

bool ManualTimer::Start(void *context)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler == nullptr) {
        return false;
    }
    ++m_record->starts;
    m_record->running = true;
    m_context = context;
    return true;
}

bool ManualTimer::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_record->stops;
    m_record->running = false;
    return true;
}

bool ManualTimer::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_record->running;
}

bool ManualTimer::fire()
{
    IOcfTimerElapse *handler = nullptr;
    void *context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_record->running || m_handler == nullptr || m_firing) {
            return false;
        }
        m_firing = true;
        handler = m_handler;
        context = m_context;
    }
    handler->OnTimerElapsed(context);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_firing = false;
    m_idle.notify_all();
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
    std::vector<ManualTimer *> timers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        timers = m_timers;
    }
    int fired = 0;
    for (ManualTimer *timer : timers) {
        fired += timer != nullptr && timer->fire() ? 1 : 0;
    }
    return fired;
}

void ManualTimerFactory::forget(ManualTimer const *timer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::replace(m_timers.begin(), m_timers.end(), const_cast<ManualTimer *>(timer),
                 static_cast<ManualTimer *>(nullptr));
}
