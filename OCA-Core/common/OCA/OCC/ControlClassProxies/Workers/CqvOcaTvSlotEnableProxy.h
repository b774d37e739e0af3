#pragma once

#include "CqvOcaTvSlotEnable.h"
#include "OcaSwitchProxy.h"

namespace OcaProxyDeviceClasses {
using CqvOcaTvSlotEnable = ::CqvOcaTvSlotEnable;
} // namespace OcaProxyDeviceClasses

// Controller-side proxy of the maker's array-processing slot switch: the slot's session ID and
// name, read only. Its switch methods go through OcaSwitchProxy.
class ASTREL_EXPORT CqvOcaTvSlotEnableProxy : public OcaSwitchProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaProxyDeviceClasses::CqvOcaTvSlotEnable::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetTvSessionId, 1, (), (OcaBlob));
    OCA_PROXY_METHOD(GetTvSlotName, 2, (), (OcaString));
};

class ASTREL_EXPORT CqvOcaTvSlotEnableProxy::EventHandler : public OcaSwitchProxy::EventHandler
{
public:
    using OcaSwitchProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnTvSessionIdChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, OcaBlob const &tvSessionId,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnTvSlotNameChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaString const &name,
                                     OcaPropertyChangeType changeType) = 0;
};
