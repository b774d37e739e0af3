#pragma once

#include "OcaPropertyChangedEventData.h"
#include "OcaRoot.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// An event delegate that keeps a copy of every event it receives; optionally runs a callback.
class RecordingEventDelegate : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(OcaEventData const &eventData) override;

    int count() const;
    void clear();
    // The property-changed event at this position, or null when it carries another type.
    template<typename T> OcaPropertyChangedEventData<T> const *at(int index) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= static_cast<int>(m_events.size())) {
            return nullptr;
        }
        return dynamic_cast<OcaPropertyChangedEventData<T> const *>(m_events[index].get());
    }
    // The event at this position as the given event data type, or null.
    template<typename Data> Data const *dataAt(int index) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= static_cast<int>(m_events.size())) {
            return nullptr;
        }
        return dynamic_cast<Data const *>(m_events[index].get());
    }
    // Property index of each event (its level ignored), in order.
    std::vector<int> propertyIndexes() const;

    std::function<void()> onEvent;

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<OcaEventData>> m_events;
};
