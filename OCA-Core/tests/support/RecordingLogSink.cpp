#include "RecordingLogSink.h"

void RecordingLogSink::LogInternal(std::uint8_t level, const std::string &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back({ level, line });
}

std::vector<RecordingLogSink::Entry> RecordingLogSink::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

bool RecordingLogSink::contains(const std::string &text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Entry &entry : m_entries) {
        if (entry.line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}
