#include "LinuxOcfThread.h"

#include "LinuxMonotonicClock.h"
#include "OcfLog.h"

#include <atomic>
#include <cerrno>
#include <cstring>

struct LinuxOcfThread::State
{
    State()
    {
        int result = pthread_mutex_init(&mutex, nullptr);
        valid = result == 0;
        if (!valid) {
            OCA_LOG_ERROR("Init of mutex for LinuxOcfThread failed, result=%d, errno=%d\n", result,
                          errno);
        }
        // Timed joins measure their deadline on the monotonic clock: a change of the wall
        // clock neither shortens nor stretches them.
        result = LinuxMonotonicClock::InitCondition(condition);
        valid = valid && result == 0;
        if (result != 0) {
            OCA_LOG_ERROR("Init of condition for LinuxOcfThread failed, result=%d, errno=%d\n",
                          result, errno);
        }
    }
    ~State()
    {
        pthread_cond_destroy(&condition);
        pthread_mutex_destroy(&mutex);
    }

    pthread_mutex_t mutex;
    pthread_cond_t condition;
    bool valid = false;
    IOcfThread::IOcfThreadStart *body = nullptr;
    bool started = false;
    bool abandoned = false;
    // Set by the thread as its body has returned, under the mutex, with the condition
    // broadcast so that joins wake at once.
    std::atomic<bool> finished { false };

    // Waits until the body has returned: without a limit for a negative timeout, else at
    // most timeoutMs. True once it has.
    bool waitForEnd(std::int32_t timeoutMs);
};

namespace {
// Sets a flag of the start handshake and wakes the parked thread.
bool setAndSignal(pthread_mutex_t &mutex, pthread_cond_t &condition, bool &flag)
{
    int result = pthread_mutex_lock(&mutex);
    if (result != 0) {
        OCA_LOG_ERROR("Lock the mutex for LinuxOcfThread::Start() failed, result=%d, errno=%d",
                      result, errno);
        return false;
    }
    flag = true;
    const int signalResult = pthread_cond_signal(&condition);
    result = pthread_mutex_unlock(&mutex);
    if (result != 0) {
        OCA_LOG_ERROR("UnLock the mutex for LinuxOcfThread::Start() failed, result=%d, errno=%d",
                      result, errno);
    }
    if (signalResult != 0) {
        OCA_LOG_ERROR("Cond signal LinuxOcfThread::Start() failed, result=%d, errno=%d",
                      signalResult, errno);
        return false;
    }
    return result == 0;
}
} // namespace

bool LinuxOcfThread::State::waitForEnd(std::int32_t timeoutMs)
{
    if (finished.load()) {
        return true;
    }
    int result = pthread_mutex_lock(&mutex);
    if (result != 0) {
        OCA_LOG_ERROR("Lock the mutex for LinuxOcfThread::Join() failed, result=%d, errno=%d",
                      result, errno);
        return false;
    }
    const timespec deadline =
        timeoutMs >= 0 ? LinuxMonotonicClock::After(static_cast<std::uint32_t>(timeoutMs)) : timespec {};
    while (!finished.load()) {
        result = timeoutMs >= 0 ? pthread_cond_timedwait(&condition, &mutex, &deadline)
                                : pthread_cond_wait(&condition, &mutex);
        if (result == ETIMEDOUT) {
            break;
        }
        if (result != 0) {
            OCA_LOG_ERROR("Cond wait LinuxOcfThread::Join() failed, result=%d, errno=%d", result,
                          errno);
            break;
        }
    }
    const bool ended = finished.load();
    pthread_mutex_unlock(&mutex);
    return ended;
}

LinuxOcfThread::LinuxOcfThread() = default;

LinuxOcfThread::~LinuxOcfThread()
{
    Terminate();
}

void *LinuxOcfThread::Execute(void *argument)
{
    // The thread's own reference, taken over from Initialize.
    const std::shared_ptr<State> state = LinuxSharedState::TakeOver<State>(argument);

    // No cancellation during the handshake: it would leave the state's mutex locked.
    int oldState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &oldState);
    int result = pthread_mutex_lock(&state->mutex);
    if (result != 0) {
        OCA_LOG_ERROR("mutex lock LinuxOcfThread::Execute() failed, result=%d, errno=%d\n", result,
                      errno);
        return nullptr;
    }
    while (!state->started && !state->abandoned) {
        result = pthread_cond_wait(&state->condition, &state->mutex);
        if (result != 0) {
            OCA_LOG_ERROR("cond wait LinuxOcfThread::Execute() failed, result=%d, errno=%d\n",
                          result, errno);
            break;
        }
    }
    const bool run = state->started && !state->abandoned && result == 0;
    IOcfThread::IOcfThreadStart *body = state->body;
    result = pthread_mutex_unlock(&state->mutex);
    if (result != 0) {
        OCA_LOG_ERROR("mutex unlock LinuxOcfThread::Execute() failed, result=%d, errno=%d\n",
                      result, errno);
    }
    if (run && body != nullptr) {
        const char *const name = body->GetThreadName();
        if (name != nullptr) {
            // The kernel keeps 15 characters and refuses longer names.
            char shortName[16] = {};
            std::strncpy(shortName, name, sizeof shortName - 1);
            pthread_setname_np(pthread_self(), shortName);
        }
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &oldState);
        body->OnThreadExecute();
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &oldState);
    }
    result = pthread_mutex_lock(&state->mutex);
    state->finished.store(true);
    if (result == 0) {
        pthread_cond_broadcast(&state->condition);
        pthread_mutex_unlock(&state->mutex);
    } else {
        OCA_LOG_ERROR("mutex lock at the end of LinuxOcfThread::Execute() failed, result=%d, errno=%d\n",
                      result, errno);
    }
    return nullptr;
}

bool LinuxOcfThread::Initialize(IOcfThreadStart &body)
{
    if (m_hasThread) {
        Terminate();
    }
    const auto state = std::make_shared<State>();
    if (!state->valid) {
        return false;
    }
    state->body = &body;
    // One reference for the thread, which takes it over once it runs.
    void *const threadReference = LinuxSharedState::HandOver(state);
    const int result = pthread_create(&m_thread, nullptr, &LinuxOcfThread::Execute, threadReference);
    if (result != 0) {
        LinuxSharedState::Drop<State>(threadReference);
        OCA_LOG_ERROR("Creating the pthread failed, result=%d, errno=%d", result, errno);
        return false;
    }
    m_state = state;
    m_hasThread = true;
    m_joined = false;
    return true;
}

bool LinuxOcfThread::Start()
{
    if (!m_hasThread) {
        OCA_LOG_WARNING("%s", "Trying to start an uninitialized thread");
        return false;
    }
    return setAndSignal(m_state->mutex, m_state->condition, m_state->started);
}

bool LinuxOcfThread::Join(std::int32_t timeoutMs)
{
    if (!m_hasThread) {
        return false;
    }
    if (m_joined) {
        return true;
    }
    if (pthread_equal(m_thread, pthread_self())) {
        OCA_LOG_ERROR("%s", "Joining the thread: Deadlock detected");
        return false;
    }
    if (!m_state->waitForEnd(timeoutMs)) {
        return false;
    }
    const int result = pthread_join(m_thread, nullptr);
    switch (result) {
    case 0:
        m_joined = true;
        return true;
    case EDEADLK:
        OCA_LOG_ERROR("%s", "Joining the thread: Deadlock detected");
        break;
    case EINVAL:
        OCA_LOG_ERROR("%s",
                      "Joining the thread: is not a joinable thread or another thread is already "
                      "waiting to join.");
        break;
    case ESRCH:
        OCA_LOG_ERROR("%s", "Joining the thread: No thread with the ID could be found.");
        break;
    default:
        OCA_LOG_ERROR("Joining the thread gave unexpected result %u",
                      static_cast<unsigned>(result));
        break;
    }
    return false;
}

void LinuxOcfThread::Terminate()
{
    if (!m_hasThread) {
        return;
    }
    if (!m_joined) {
        if (pthread_equal(m_thread, pthread_self())) {
            // From inside the body: the thread ends when its body returns.
            pthread_detach(m_thread);
        } else {
            bool started = false;
            if (pthread_mutex_lock(&m_state->mutex) == 0) {
                started = m_state->started;
                m_state->abandoned = !started;
                pthread_cond_signal(&m_state->condition);
                pthread_mutex_unlock(&m_state->mutex);
            }
            if (!started || m_state->finished.load()) {
                // Parked or done: it ends at once.
                pthread_join(m_thread, nullptr);
            } else {
                const int result = pthread_cancel(m_thread);
                if (result != 0 && result != ESRCH) {
                    OCA_LOG_ERROR("Terminating the OS thread failed, errorcode=%d", result);
                }
                m_state->finished.store(true);
                pthread_detach(m_thread);
            }
        }
    }
    m_hasThread = false;
    m_joined = false;
    m_state.reset();
}
