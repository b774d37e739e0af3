#pragma once

#include "IOcfLog.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// A log sink that keeps every line it receives; safe to read from any thread.
class RecordingLogSink : public IOcfLog::IOcfLogger
{
public:
    struct Entry
    {
        std::uint8_t level;
        std::string line;
    };

    void LogInternal(std::uint8_t level, const std::string &line) override;

    std::vector<Entry> entries() const;
    // True when a received line contains the text.
    bool contains(const std::string &text) const;

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
