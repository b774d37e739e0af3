#include "LinuxOcfLogger.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <sys/time.h>
#include <time.h>

LinuxOcfLogger::LinuxOcfLogger()
{
    m_loggers.reserve(16);
    const int result = pthread_mutex_init(&m_mutex, nullptr);
    m_mutexValid = result == 0;
    if (!m_mutexValid) {
        std::printf("Could not create mutex for the logger, result=%d, errno=%d\n", result, errno);
    }
}

LinuxOcfLogger::~LinuxOcfLogger()
{
    if (m_mutexValid) {
        const int result = pthread_mutex_destroy(&m_mutex);
        if (result != 0) {
            std::printf("Could not destroy the logger mutex, result=%d, errno=%d\n", result, errno);
        }
    }
}

void LinuxOcfLogger::LogMessage(std::uint8_t level, const char *prefix, const char *file,
                                std::uint32_t line, const char *format, ...)
{
    if (m_logLevel.load(std::memory_order_relaxed) < level) {
        return;
    }
    if (!m_mutexValid) {
        return;
    }
    const int lockResult = pthread_mutex_lock(&m_mutex);
    if (lockResult != 0) {
        std::printf("Could not take the logger mutex, waitResult=%d, errno=%d\n", lockResult,
                    errno);
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const int formatted =
        format != nullptr ? std::vsnprintf(m_message, sizeof(m_message), format, arguments) : -1;
    va_end(arguments);
    if (formatted < 0) {
        std::printf("Formatting the log message failed, errno=%d\n", errno);
    } else {
        timeval now {};
        if (gettimeofday(&now, nullptr) != 0) {
            now = timeval {};
        }
        const time_t seconds = now.tv_sec;
        tm local {};
        localtime_r(&seconds, &local);
        const unsigned long long millis = static_cast<unsigned long long>(now.tv_usec) / 1000;
        const char *safePrefix = prefix != nullptr ? prefix : "";
        int written = 0;
        if (line != 0 && file != nullptr && file[0] != '\0') {
            written = std::snprintf(m_line, sizeof(m_line), "%02u:%02u:%02u.%03llu %s%s(%d) %s",
                                    static_cast<unsigned>(local.tm_hour),
                                    static_cast<unsigned>(local.tm_min),
                                    static_cast<unsigned>(local.tm_sec), millis, safePrefix, file,
                                    static_cast<int>(line), m_message);
        } else {
            written = std::snprintf(
                m_line, sizeof(m_line), "%02u:%02u:%02u.%03llu %s%s",
                static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                static_cast<unsigned>(local.tm_sec), millis, safePrefix, m_message);
        }
        if (written < 0) {
            std::printf("Formatting the full log message failed, errno=%d\n", errno);
        } else {
            const std::string text(m_line);
            for (IOcfLogger *logger : m_loggers) {
                logger->LogInternal(level, text);
            }
        }
    }
    const int unlockResult = pthread_mutex_unlock(&m_mutex);
    if (unlockResult != 0) {
        std::printf("Could not release the logger mutex, resultUnlock=%d, errno=%d\n", unlockResult,
                    errno);
    }
}

void LinuxOcfLogger::SetLogLevel(std::uint8_t level)
{
    m_logLevel.store(level, std::memory_order_relaxed);
}

bool LinuxOcfLogger::AddLogger(IOcfLogger &logger)
{
    if (m_mutexValid && pthread_mutex_lock(&m_mutex) == 0) {
        m_loggers.push_back(&logger);
        pthread_mutex_unlock(&m_mutex);
    }
    return true;
}

bool LinuxOcfLogger::RemoveLogger(IOcfLogger &logger)
{
    if (m_mutexValid && pthread_mutex_lock(&m_mutex) == 0) {
        auto it = std::find(m_loggers.begin(), m_loggers.end(), &logger);
        if (it != m_loggers.end()) {
            m_loggers.erase(it);
        }
        pthread_mutex_unlock(&m_mutex);
    }
    return true;
}
