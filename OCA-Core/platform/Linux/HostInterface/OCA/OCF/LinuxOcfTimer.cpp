#include "LinuxOcfTimer.h"

#include "LinuxMonotonicClock.h"
#include "OcfLog.h"

#include <atomic>
#include <cerrno>

struct LinuxOcfTimer::State
{
    State()
    {
        int result = pthread_mutex_init(&mutex, nullptr);
        valid = result == 0;
        if (result != 0) {
            OCA_LOG_ERROR("Init of mutex for LinuxOcfTimer failed, errorcode=%d\n", result);
        }
        result = LinuxMonotonicClock::InitCondition(condition);
        valid = valid && result == 0;
        if (result != 0) {
            OCA_LOG_ERROR("Init of condition for LinuxOcfTimer failed, errorcode=%d\n", result);
        }
    }
    ~State()
    {
        pthread_cond_destroy(&condition);
        pthread_mutex_destroy(&mutex);
    }

    // Waits until the deadline, or without limit for null; false on a failed wait.
    bool WaitLocked(const timespec *deadline)
    {
        const int result = deadline != nullptr
            ? pthread_cond_timedwait(&condition, &mutex, deadline)
            : pthread_cond_wait(&condition, &mutex);
        if (result != 0 && result != ETIMEDOUT) {
            OCA_LOG_ERROR("cond wait LinuxOcfTimer::RunTimer() failed, errorcode=%d\n", result);
            return false;
        }
        return true;
    }

    pthread_mutex_t mutex;
    pthread_cond_t condition;
    bool valid = false;
    IOcfTimer::IOcfTimerElapse *handler = nullptr;
    std::uint32_t intervalMs = 0;
    bool periodic = false;
    void *context = nullptr;
    bool started = false;
    bool stopped = false;
    bool alive = true;
    std::atomic<bool> running { false };
};

namespace {
// Holds the state's mutex for a scope.
class StateLock
{
public:
    explicit StateLock(pthread_mutex_t &mutex)
        : m_mutex(mutex)
        , m_locked(pthread_mutex_lock(&mutex) == 0)
    { }
    ~StateLock()
    {
        if (m_locked) {
            pthread_mutex_unlock(&m_mutex);
        }
    }
    StateLock(const StateLock &) = delete;
    StateLock &operator=(const StateLock &) = delete;
    bool locked() const { return m_locked; }

private:
    pthread_mutex_t &m_mutex;
    bool m_locked;
};
} // namespace

LinuxOcfTimer::LinuxOcfTimer() = default;

LinuxOcfTimer::~LinuxOcfTimer()
{
    Terminate();
}

void *LinuxOcfTimer::RunTimer(void *argument)
{
    // The thread's own reference, taken over from Initialize.
    const std::shared_ptr<State> state = LinuxSharedState::TakeOver<State>(argument);

    if (pthread_mutex_lock(&state->mutex) != 0) {
        OCA_LOG_ERROR("mutex lock LinuxOcfTimer::RunTimer() failed, errorcode=%d\n", errno);
        state->running.store(false);
        return nullptr;
    }
    bool ok = true;
    while (ok && state->alive && !state->started) {
        ok = state->WaitLocked(nullptr);
    }
    while (ok && state->alive) {
        // A new cycle: the first firing one interval from now.
        bool permission = true;
        timespec next = LinuxMonotonicClock::After(state->intervalMs);
        while (ok && state->alive) {
            while (ok && state->alive && !LinuxMonotonicClock::Reached(next)) {
                ok = state->WaitLocked(&next);
            }
            if (!ok || !state->alive) {
                break;
            }
            if (permission && !state->stopped) {
                IOcfTimer::IOcfTimerElapse *handler = state->handler;
                void *context = state->context;
                pthread_mutex_unlock(&state->mutex);
                handler->OnTimerElapsed(context);
                pthread_mutex_lock(&state->mutex);
                permission = state->periodic;
            }
            if (state->stopped) {
                // Parked until Start or Terminate; Start begins a new cycle.
                while (ok && state->alive && state->stopped) {
                    ok = state->WaitLocked(nullptr);
                }
                break;
            }
            // Late by a whole interval or more: the missed firings are dropped.
            LinuxMonotonicClock::AdvanceToNextSlot(next, state->intervalMs);
        }
    }
    state->running.store(false);
    pthread_mutex_unlock(&state->mutex);
    return nullptr;
}

std::shared_ptr<LinuxOcfTimer::State> LinuxOcfTimer::CurrentState() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_state;
}

bool LinuxOcfTimer::Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler)
{
    if (intervalMs == 0) {
        return false;
    }
    Terminate();
    const auto state = std::make_shared<State>();
    if (!state->valid) {
        return false;
    }
    state->periodic = periodic;
    state->intervalMs = intervalMs;
    state->handler = &handler;
    // One reference for the thread, which takes it over once it runs.
    void *const threadReference = LinuxSharedState::HandOver(state);
    pthread_t thread {};
    const int result = pthread_create(&thread, nullptr, &LinuxOcfTimer::RunTimer, threadReference);
    if (result != 0) {
        LinuxSharedState::Drop<State>(threadReference);
        OCA_LOG_ERROR("Creating the pthread failed, errorcode=%d", result);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_handleMutex);
    m_state = state;
    m_thread = thread;
    return true;
}

void LinuxOcfTimer::Terminate()
{
    std::shared_ptr<State> state;
    pthread_t thread {};
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        state = m_state;
        thread = m_thread;
        m_state.reset();
    }
    if (state == nullptr) {
        return;
    }
    {
        StateLock lock(state->mutex);
        state->alive = false;
        state->running.store(false);
        pthread_cond_broadcast(&state->condition);
    }
    if (pthread_equal(thread, pthread_self())) {
        // From inside the callback: the thread ends when the callback returns.
        pthread_detach(thread);
    } else {
        // Waits for a running callback; no lock of this timer is held meanwhile.
        const int result = pthread_join(thread, nullptr);
        if (result != 0) {
            OCA_LOG_ERROR("Terminating the LinuxOcfTimer thread failed, errorcode=%lu",
                          static_cast<unsigned long>(result));
        }
    }
}

bool LinuxOcfTimer::Start(void *context)
{
    const std::shared_ptr<State> state = CurrentState();
    if (state == nullptr) {
        OCA_LOG_WARNING("%s", "Trying to start an uninitialized timer");
        return false;
    }
    StateLock lock(state->mutex);
    if (!lock.locked()) {
        OCA_LOG_ERROR("Lock the start mutex for LinuxOcfTimer::Start() failed, errorcode=%d",
                      errno);
        state->running.store(false);
        return false;
    }
    state->context = context;
    state->stopped = false;
    state->started = true;
    pthread_cond_broadcast(&state->condition);
    state->running.store(true);
    return true;
}

bool LinuxOcfTimer::Stop()
{
    const std::shared_ptr<State> state = CurrentState();
    if (state == nullptr) {
        return true;
    }
    StateLock lock(state->mutex);
    if (!lock.locked()) {
        OCA_LOG_ERROR("Lock the mutex LinuxOcfTimer::Stop() failed, errorcode=%d", errno);
        return false;
    }
    state->stopped = true;
    pthread_cond_broadcast(&state->condition);
    state->running.store(false);
    return true;
}

void LinuxOcfTimer::Run() { }

bool LinuxOcfTimer::IsRunning() const
{
    const std::shared_ptr<State> state = CurrentState();
    return state.get() != nullptr && state->running.load();
}
