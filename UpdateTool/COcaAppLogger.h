#pragma once

#include "IOcfLog.h"

namespace quorvel::TovanUpdate {

// The OCA framework's log sink: every line goes to Qt's debug output as the framework
// formatted it.
class COcaAppLogger : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t level, const std::string &line) override;
};

} // namespace quorvel::TovanUpdate
