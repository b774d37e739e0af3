#pragma once

#include "astrel_global.h"

#include <cstdint>
#include <string>

// The framework's logger: filters by level and hands finished lines to its sinks.
class ASTREL_EXPORT IOcfLog
{
public:
    static constexpr std::uint8_t LevelError = 10;
    static constexpr std::uint8_t LevelWarning = 20;
    static constexpr std::uint8_t LevelInfo = 30;

    // A sink that receives every finished line.
    class ASTREL_EXPORT IOcfLogger
    {
    public:
        virtual ~IOcfLogger() = default;
        virtual void LogInternal(std::uint8_t level, const std::string &line) = 0;
    };

    virtual ~IOcfLog() = default;

    virtual void LogMessage(std::uint8_t level, const char *prefix, const char *file,
                            std::uint32_t line, const char *format, ...)
        __attribute__((format(printf, 6, 7))) = 0;
    // Messages with a level above this one are dropped.
    virtual void SetLogLevel(std::uint8_t level) = 0;
    virtual bool AddLogger(IOcfLogger &logger) = 0;
    virtual bool RemoveLogger(IOcfLogger &logger) = 0;
};
