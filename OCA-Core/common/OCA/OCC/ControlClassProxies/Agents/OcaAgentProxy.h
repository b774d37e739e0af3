#pragma once

#include "OcaProxyEventTable.h"
#include "OcaRootProxy.h"

// Controller-side proxy of OcaAgent (class 1.2): label and owner.
class ASTREL_EXPORT OcaAgentProxy : public OcaRootProxy
{
public:
    static constexpr std::uint16_t Level = 2;

    class EventHandler;

    OCA_PROXY_METHOD(GetLabel, 1, (), (OcaString));
    OCA_PROXY_METHOD(SetLabel, 2, (OcaString), ());
    OCA_PROXY_METHOD(GetOwner, 3, (), (std::uint32_t));
};

class ASTREL_EXPORT OcaAgentProxy::EventHandler : public OcaRootProxy::EventHandler
{
public:
    using OcaRootProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnLabelChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaString const &label,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnOwnerChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint32_t owner,
                                OcaPropertyChangeType changeType) = 0;
};
