#pragma once

#include "IOcfLog.h"

// The logger outside the host interface's initialised state: discards everything.
class ASTREL_EXPORT DummyLogger : public IOcfLog
{
public:
    void LogMessage(std::uint8_t level, const char *prefix, const char *file, std::uint32_t line,
                    const char *format, ...) override __attribute__((format(printf, 6, 7)));
    void SetLogLevel(std::uint8_t level) override;
    bool AddLogger(IOcfLogger &logger) override;
    bool RemoveLogger(IOcfLogger &logger) override;
};
