#pragma once

#include "OcaBasicActuatorProxy.h"
#include "OcaBitstring.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaBitstringActuator: bit-wise and whole-string access.
class ASTREL_EXPORT OcaBitstringActuatorProxy : public OcaBasicActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaProxyDeviceClasses::OcaBitstringActuator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetNrBits, 1, (), (std::uint16_t));
    OCA_PROXY_METHOD(GetBit, 2, (std::uint16_t), (bool));
    OCA_PROXY_METHOD(SetBit, 3, (std::uint16_t, bool), ());
    OCA_PROXY_METHOD(GetBitstring, 4, (), (OcaBitstring));
    OCA_PROXY_METHOD(SetBitstring, 5, (OcaBitstring), ());
};

class ASTREL_EXPORT OcaBitstringActuatorProxy::EventHandler
    : public OcaBasicActuatorProxy::EventHandler
{
public:
    using OcaBasicActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnBitstringChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, OcaBitstring const &bitstring,
                                    OcaPropertyChangeType changeType) = 0;
};
