#pragma once

#include "OcaActuatorProxy.h"
#include "OcaIdentificationActuator.h"

// Controller-side proxy of OcaIdentificationActuator: the Active flag of the device's
// identification function.
class ASTREL_EXPORT OcaIdentificationActuatorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaIdentificationActuator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetActive, 1, (), (bool));
    OCA_PROXY_METHOD(SetActive, 2, (bool), ());
};

class ASTREL_EXPORT OcaIdentificationActuatorProxy::EventHandler
    : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnActiveChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, bool active,
                                 OcaPropertyChangeType changeType) = 0;
};
