#pragma once

#include "OcaActuatorProxy.h"
#include "OcaFrequencyActuator.h"

// Controller-side proxy of OcaFrequencyActuator: one frequency with its range.
class ASTREL_EXPORT OcaFrequencyActuatorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFrequencyActuator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetFrequency, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetFrequency, 2, (float), ());
};

class ASTREL_EXPORT OcaFrequencyActuatorProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnFrequencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float frequency,
                                    OcaPropertyChangeType changeType) = 0;
};
