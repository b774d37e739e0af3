#pragma once

#include "astrel_global.h"

#include <cstdint>
#include <map>
#include <vector>

// Dispatches the platform events queued during a select to their registered handlers.
class ASTREL_EXPORT OcfHostInterfaceEventHelper
{
public:
    class ASTREL_EXPORT IEventHandler
    {
    public:
        virtual ~IEventHandler() = default;
        virtual void HandleEvent(std::int32_t eventId, const std::uint8_t *data) = 0;
    };

    // False when the id has a handler already.
    static bool RegisterEventHandler(std::int32_t eventId, IEventHandler &handler);
    // Removes the entry only when it is this very handler.
    static void UnregisterEventHandler(std::int32_t eventId, const IEventHandler &handler);
    // Registers the handler for every id, in order; false at the first refusal.
    static bool RegisterEventHandler(const std::vector<std::int32_t> &eventIds,
                                     IEventHandler &handler);
    static void UnregisterEventHandler(const std::vector<std::int32_t> &eventIds,
                                       const IEventHandler &handler);
    // Handles and removes at most count queued events, oldest first.
    static void HandleEvents(std::uint32_t count);
    static bool GetFirstPendingEvent(std::int32_t &eventId, const std::uint8_t *&data);
    static void RemoveFirstPendingEvent();

private:
    static std::map<std::int32_t, IEventHandler *> m_eventHandlers;
};
