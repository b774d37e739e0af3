#pragma once

#include "IOcfLog.h"

#include <atomic>
#include <vector>

#include <pthread.h>

// Formats one line per message ("hh:mm:ss.mmm <prefix><file>(<line>) <message>") with
// the local time and hands it to every sink, under the logger's mutex.
class LinuxOcfLogger : public IOcfLog
{
public:
    static constexpr std::size_t MessageBufferSize = 1024;
    static constexpr std::size_t LineBufferSize = 1536;

    LinuxOcfLogger();
    ~LinuxOcfLogger() override;
    LinuxOcfLogger(const LinuxOcfLogger &) = delete;
    LinuxOcfLogger &operator=(const LinuxOcfLogger &) = delete;

    void LogMessage(std::uint8_t level, const char *prefix, const char *file, std::uint32_t line,
                    const char *format, ...) override __attribute__((format(printf, 6, 7)));
    void SetLogLevel(std::uint8_t level) override;
    bool AddLogger(IOcfLogger &logger) override;
    bool RemoveLogger(IOcfLogger &logger) override;

private:
    char m_message[MessageBufferSize] = {};
    char m_line[LineBufferSize] = {};
    std::atomic<std::uint8_t> m_logLevel { IOcfLog::LevelError };
    std::vector<IOcfLogger *> m_loggers;
    pthread_mutex_t m_mutex;
    bool m_mutexValid = false;
};
