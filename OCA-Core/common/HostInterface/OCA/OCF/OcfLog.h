#pragma once

// Logging through the framework logger with the caller's source location.
// The format is always a literal; caller texts go in as arguments.

#include "IOcfLog.h"
#include "OcfHostInterface.h"

#define OCA_LOG(level, prefix, ...)                                                                \
    ::OcfHostInterface::GetLogger()->LogMessage((level), (prefix), __FILE__,                       \
                                                static_cast<std::uint32_t>(__LINE__), __VA_ARGS__)
#define OCA_LOG_ERROR(...) OCA_LOG(::IOcfLog::LevelError, "Error:", __VA_ARGS__)
#define OCA_LOG_WARNING(...) OCA_LOG(::IOcfLog::LevelWarning, "Warning:", __VA_ARGS__)
#define OCA_LOG_INFO(...) OCA_LOG(::IOcfLog::LevelInfo, "Info:", __VA_ARGS__)
