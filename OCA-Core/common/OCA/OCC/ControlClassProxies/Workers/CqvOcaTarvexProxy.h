#pragma once

#include "CqvOcaTarvex.h"
#include "OcaActuatorProxy.h"

namespace OcaProxyDeviceClasses {
using CqvOcaTarvex = ::CqvOcaTarvex;
} // namespace OcaProxyDeviceClasses

// Controller-side proxy of the maker's array-data actuator: the device's array data as one
// blob. A blob that does not fit one message's parameter buffer is refused, never cut.
class ASTREL_EXPORT CqvOcaTarvexProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::CqvOcaTarvex::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetTarvexData, 1, (), (OcaBlob));
    OCA_PROXY_METHOD(SetTarvexData, 2, (OcaBlob), ());
};

class ASTREL_EXPORT CqvOcaTarvexProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    // The blob is the callback's own copy.
    virtual void OnTarvexDataChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaBlob data,
                                     OcaPropertyChangeType changeType) = 0;
};
