#pragma once

#include "IOcfLog.h"

namespace quorvel::RemLib::OcaLib {

// The stack's only log sink; the stack's own messages never reach the application's log.
class COcaLogger : public IOcfLog::IOcfLogger
{
public:
    COcaLogger();
    ~COcaLogger() override;

    void LogInternal(std::uint8_t level, const std::string &text) override;
};

} // namespace quorvel::RemLib::OcaLib
