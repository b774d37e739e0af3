#pragma once

#include "CqvOcaWinkActuator.h"
#include "OcaIdentificationActuatorProxy.h"

// Controller-side proxy of the maker's wink actuator: the uint16 wink value (mode in the high
// byte). Its Active flag goes through OcaIdentificationActuatorProxy.
class ASTREL_EXPORT CqvOcaWinkActuatorProxy : public OcaIdentificationActuatorProxy
{
public:
    static constexpr std::uint16_t Level = CqvOcaWinkActuator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetWink, 1, (), (std::uint16_t));
    OCA_PROXY_METHOD(SetWink, 2, (std::uint16_t), ());
};

class ASTREL_EXPORT CqvOcaWinkActuatorProxy::EventHandler
    : public OcaIdentificationActuatorProxy::EventHandler
{
public:
    using OcaIdentificationActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnWinkChanged(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo, std::uint16_t wink,
                               OcaPropertyChangeType changeType) = 0;
};
