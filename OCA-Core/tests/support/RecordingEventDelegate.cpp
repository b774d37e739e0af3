#include "RecordingEventDelegate.h"

#include "Ocp1Writer.h"

#include <vector>

namespace {
// The property index from the event's wire form: emitter (4), event ID (4), then the property
// ID's level (2) and index (2).
int PropertyIndex(OcaEventData const &eventData)
{
    Ocp1Writer writer;
    std::vector<unsigned char> bytes(eventData.GetSize(writer) + 1);
    unsigned char *cursor = bytes.data();
    eventData.Marshal(&cursor, writer);
    if (bytes.size() < 13) {
        return -1;
    }
    return (bytes[10] << 8) | bytes[11];
}
} // namespace

void RecordingEventDelegate::OnEvent(OcaEventData const &eventData)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.emplace_back(eventData.Clone());
    }
    if (onEvent) {
        onEvent();
    }
}

int RecordingEventDelegate::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_events.size());
}

void RecordingEventDelegate::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

std::vector<int> RecordingEventDelegate::propertyIndexes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> indexes;
    for (auto const &event : m_events) {
        indexes.push_back(PropertyIndex(*event));
    }
    return indexes;
}
