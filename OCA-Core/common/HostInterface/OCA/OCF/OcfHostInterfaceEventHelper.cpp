#include "OcfHostInterfaceEventHelper.h"

#include "OcfPlatformEvents.h"

std::map<std::int32_t, OcfHostInterfaceEventHelper::IEventHandler *>
    OcfHostInterfaceEventHelper::m_eventHandlers;

bool OcfHostInterfaceEventHelper::RegisterEventHandler(std::int32_t eventId, IEventHandler &handler)
{
    return m_eventHandlers.emplace(eventId, &handler).second;
}

void OcfHostInterfaceEventHelper::UnregisterEventHandler(std::int32_t eventId,
                                                         const IEventHandler &handler)
{
    auto it = m_eventHandlers.find(eventId);
    if (it != m_eventHandlers.end() && it->second == &handler) {
        m_eventHandlers.erase(it);
    }
}

bool OcfHostInterfaceEventHelper::RegisterEventHandler(const std::vector<std::int32_t> &eventIds,
                                                       IEventHandler &handler)
{
    for (std::int32_t id : eventIds) {
        if (!RegisterEventHandler(id, handler)) {
            return false;
        }
    }
    return true;
}

void OcfHostInterfaceEventHelper::UnregisterEventHandler(const std::vector<std::int32_t> &eventIds,
                                                         const IEventHandler &handler)
{
    for (std::int32_t id : eventIds) {
        UnregisterEventHandler(id, handler);
    }
}

void OcfHostInterfaceEventHelper::HandleEvents(std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t eventId = 0;
        const std::uint8_t *data = nullptr;
        if (!GetFirstPendingEvent(eventId, data)) {
            continue;
        }
        auto it = m_eventHandlers.find(eventId);
        if (it != m_eventHandlers.end()) {
            it->second->HandleEvent(eventId, data);
        }
        RemoveFirstPendingEvent();
    }
}

bool OcfHostInterfaceEventHelper::GetFirstPendingEvent(std::int32_t &eventId,
                                                       const std::uint8_t *&data)
{
    return SelectGetEvent(eventId, data);
}

void OcfHostInterfaceEventHelper::RemoveFirstPendingEvent()
{
    SelectRemoveFirstEvent();
}
