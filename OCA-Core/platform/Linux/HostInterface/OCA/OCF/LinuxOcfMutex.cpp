#include "LinuxOcfMutex.h"

#include "OcfLog.h"

#include <cerrno>

LinuxOcfMutex::LinuxOcfMutex()
{
    const int result = pthread_mutex_init(&m_mutex, nullptr);
    m_valid = result == 0;
    if (!m_valid) {
        OCA_LOG_ERROR("Could not create mutex for the logger, result=%d, errno=%d\n", result,
                      errno);
    }
}

LinuxOcfMutex::~LinuxOcfMutex()
{
    if (m_valid) {
        const int result = pthread_mutex_destroy(&m_mutex);
        if (result != 0) {
            OCA_LOG_ERROR("Could not destroy the logger mutex, result=%d, errno=%d\n", result,
                          errno);
        }
    }
}

bool LinuxOcfMutex::Take()
{
    if (!m_valid) {
        OCA_LOG_WARNING("%s", "Trying to take an invalid mutex object");
        return false;
    }
    const int result = pthread_mutex_lock(&m_mutex);
    if (result != 0) {
        OCA_LOG_ERROR("Locking the mutex failed, result, errno=%lu",
                      static_cast<unsigned long>(result));
        return false;
    }
    return true;
}

void LinuxOcfMutex::Release()
{
    if (!m_valid) {
        return;
    }
    const int result = pthread_mutex_unlock(&m_mutex);
    if (result != 0) {
        OCA_LOG_ERROR("Could not release the mutex, result=%d, errno=%d", result, errno);
    }
}
