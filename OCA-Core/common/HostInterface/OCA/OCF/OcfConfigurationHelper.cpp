#include "OcfConfigurationHelper.h"

OcfConfigurationHelper::EventHandlerDelegate OcfConfigurationHelper::m_delegate;
OcfConfigurationHelper::IConfigurationChangedEventHandler *OcfConfigurationHelper::m_eventHandler =
    nullptr;

void OcfConfigurationHelper::EventHandlerDelegate::HandleEvent(std::int32_t eventId,
                                                               const std::uint8_t *data)
{
    HandleOcfConfigurationEvent(m_eventHandler, eventId, data);
}

bool OcfConfigurationHelper::Initialize()
{
    std::vector<std::int32_t> ids;
    GetOcfConfigurationPlatformEventIDs(ids);
    return OcfHostInterfaceEventHelper::RegisterEventHandler(ids, m_delegate);
}

void OcfConfigurationHelper::Shutdown()
{
    std::vector<std::int32_t> ids;
    GetOcfConfigurationPlatformEventIDs(ids);
    OcfHostInterfaceEventHelper::UnregisterEventHandler(ids, m_delegate);
}

bool OcfConfigurationHelper::RegisterEventHandler(IConfigurationChangedEventHandler &handler)
{
    if (m_eventHandler != nullptr) {
        return false;
    }
    m_eventHandler = &handler;
    return true;
}

void OcfConfigurationHelper::UnregisterEventHandler(
    const IConfigurationChangedEventHandler &handler)
{
    if (m_eventHandler == &handler) {
        m_eventHandler = nullptr;
    }
}
