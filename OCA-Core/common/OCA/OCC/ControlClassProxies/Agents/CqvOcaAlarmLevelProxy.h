#pragma once

#include "CqvOcaProxyDeviceClasses.h"
#include "OcaAgentProxy.h"

// Controller-side proxy of the maker's alarm-level agent.
class ASTREL_EXPORT CqvOcaAlarmLevelProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level =
        CqvOcaProxyDeviceClasses::CqvOcaAlarmLevel::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetAlarmLevel, 1, (), (bool));
    OCA_PROXY_METHOD(SetAlarmLevel, 2, (bool), ());
};

class ASTREL_EXPORT CqvOcaAlarmLevelProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnAlarmLevelChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, bool alarmLevel,
                                     OcaPropertyChangeType changeType) = 0;
};
