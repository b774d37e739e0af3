#pragma once

#include "CqvOcaProxyDeviceClasses.h"
#include "OcaAgentProxy.h"

// Controller-side proxy of the maker's login-level agent. A level must fit the byte it is
// sent as: a larger value is refused (7, or false from Begin) and nothing is sent.
class ASTREL_EXPORT CqvOcaLoginLevelProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level =
        CqvOcaProxyDeviceClasses::CqvOcaLoginLevel::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetLoginLevel, 1, (), (qvOcaLoginLevel));
    OCA_PROXY_FORMS_(SetLoginLevel, 2, (qvOcaLoginLevel), (), 0, false);
    static OcaStatus SetLoginLevel(std::uint16_t sessionID, std::uint32_t targetONo,
                                   qvOcaLoginLevel level);
    static bool BeginSetLoginLevel(std::uint16_t sessionID, std::uint32_t targetONo,
                                   qvOcaLoginLevel level, std::uint32_t &handle,
                                   IAsyncDelegate &delegate, void *context);
    static constexpr auto &EndSetLoginLevel = SetLoginLevelForms::End;
};

class ASTREL_EXPORT CqvOcaLoginLevelProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnLoginLevelChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, qvOcaLoginLevel level,
                                     OcaPropertyChangeType changeType) = 0;
};
