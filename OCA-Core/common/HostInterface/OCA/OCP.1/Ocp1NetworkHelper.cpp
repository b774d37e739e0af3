#include "Ocp1NetworkHelper.h"

Ocp1NetworkHelper::INetworkChangedEventHandler *Ocp1NetworkHelper::m_eventHandler = nullptr;
Ocp1NetworkHelper::EventHandlerDelegate Ocp1NetworkHelper::m_delegate;

Ocp1NetworkHelper::EventHandlerDelegate::~EventHandlerDelegate()
{
    m_eventHandler = nullptr;
}

void Ocp1NetworkHelper::EventHandlerDelegate::HandleEvent(std::int32_t eventId,
                                                          const std::uint8_t *data)
{
    HandleOcp1NetworkEvent(m_eventHandler, eventId, data);
}

bool Ocp1NetworkHelper::RegisterEventHandler(INetworkChangedEventHandler &handler)
{
    if (m_eventHandler != nullptr) {
        return false;
    }
    m_eventHandler = &handler;
    return true;
}

void Ocp1NetworkHelper::UnregisterEventHandler(const INetworkChangedEventHandler &handler)
{
    if (m_eventHandler == &handler) {
        m_eventHandler = nullptr;
    }
}

bool Ocp1NetworkHelper::Initialize()
{
    std::vector<std::int32_t> eventIds;
    GetOcp1NetworkPlatformEventIDs(eventIds);
    for (std::int32_t eventId : eventIds) {
        if (!OcfHostInterfaceEventHelper::RegisterEventHandler(eventId, m_delegate)) {
            return false;
        }
    }
    return true;
}

void Ocp1NetworkHelper::Shutdown()
{
    std::vector<std::int32_t> eventIds;
    GetOcp1NetworkPlatformEventIDs(eventIds);
    for (std::int32_t eventId : eventIds) {
        OcfHostInterfaceEventHelper::UnregisterEventHandler(eventId, m_delegate);
    }
}
