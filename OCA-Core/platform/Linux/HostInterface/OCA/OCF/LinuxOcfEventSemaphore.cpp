#include "LinuxOcfEventSemaphore.h"

#include "LinuxMonotonicClock.h"
#include "OcfLog.h"

#include <cerrno>

LinuxOcfEventSemaphore::LinuxOcfEventSemaphore()
{
    int result = pthread_mutex_init(&m_mutex, nullptr);
    m_mutexValid = result == 0;
    if (!m_mutexValid) {
        OCA_LOG_ERROR("Creating the mutex for EventSemaphore failed, result=%d, errno=%d", result,
                      errno);
    }
    result = LinuxMonotonicClock::InitCondition(m_condition);
    m_conditionValid = result == 0;
    if (!m_conditionValid) {
        OCA_LOG_ERROR("Creating the cond for EventSemaphore failed, result=%d, errno=%d", result,
                      errno);
    }
}

LinuxOcfEventSemaphore::~LinuxOcfEventSemaphore()
{
    if (m_conditionValid) {
        const int result = pthread_cond_destroy(&m_condition);
        if (result != 0) {
            OCA_LOG_ERROR("Destorying the cond for EventSemaphore failed, result=%d, errno=%d",
                          result, errno);
        }
    }
    if (m_mutexValid) {
        const int result = pthread_mutex_destroy(&m_mutex);
        if (result != 0) {
            OCA_LOG_ERROR("Destorying the mutex for EventSemaphore failed, result=%d, errno=%d",
                          result, errno);
        }
    }
}

bool LinuxOcfEventSemaphore::Wait(std::int32_t timeoutMs)
{
    if (timeoutMs < -1) {
        OCA_LOG_ERROR("timeout=%d not recognized in Wait for EventSemaphore.", timeoutMs);
        return false;
    }
    if (!m_mutexValid || !m_conditionValid) {
        return false;
    }
    int result = pthread_mutex_lock(&m_mutex);
    if (result != 0) {
        OCA_LOG_ERROR("mutex lock in Wait for EventSemaphore failed, reslut=%d, errno=%d\n", result,
                      errno);
        return false;
    }
    // One deadline for the whole wait: spurious wake-ups do not extend it.
    const timespec deadline =
        LinuxMonotonicClock::After(timeoutMs > 0 ? static_cast<std::uint32_t>(timeoutMs) : 0);
    while (!m_signalled) {
        if (timeoutMs == -1) {
            result = pthread_cond_wait(&m_condition, &m_mutex);
            if (result != 0) {
                OCA_LOG_ERROR("cond Wait for EventSemaphore failed, result=%d, errno=%d\n", result,
                              errno);
                break;
            }
        } else {
            result = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
            if (result == ETIMEDOUT) {
                break;
            }
            if (result != 0) {
                OCA_LOG_ERROR("cond timedwait in Wait for EventSemaphore, result=%d, errno=%d",
                              result, errno);
                break;
            }
        }
    }
    // A signal that arrived together with the time-out still counts.
    const bool signalled = m_signalled;
    m_signalled = false;
    result = pthread_mutex_unlock(&m_mutex);
    if (result != 0) {
        OCA_LOG_ERROR("mutex unlock in Wait for EventSemaphore failed, result=%d, errno=%d\n",
                      result, errno);
    }
    return signalled;
}

bool LinuxOcfEventSemaphore::Signal()
{
    if (!m_mutexValid || !m_conditionValid) {
        return false;
    }
    int result = pthread_mutex_lock(&m_mutex);
    if (result != 0) {
        OCA_LOG_ERROR("Lock the mutex for Signal EventSemaphore failed, result=%d, errno=%d",
                      result, errno);
        return false;
    }
    m_signalled = true;
    // Signalled under the lock: a waiter that returns may destroy the semaphore at once.
    const int signalResult = pthread_cond_signal(&m_condition);
    result = pthread_mutex_unlock(&m_mutex);
    if (signalResult != 0) {
        OCA_LOG_ERROR("Cond signal for EventSemaphore failed, result=%d, errno=%d", signalResult,
                      errno);
    }
    if (result != 0) {
        OCA_LOG_ERROR("Unlock the mutex for Signal EventSemaphore failed, result=%d, errno=%d",
                      result, errno);
    }
    return signalResult == 0 && result == 0;
}
