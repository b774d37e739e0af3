#pragma once

#include "OcaActuatorProxy.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaTemperatureActuator, an actuator (not a basic one) whose setting
// is the temperature with its range.
class ASTREL_EXPORT OcaTemperatureActuatorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaProxyDeviceClasses::OcaTemperatureActuator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetTemperature, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetTemperature, 2, (float), ());
};

class ASTREL_EXPORT OcaTemperatureActuatorProxy::EventHandler
    : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnTemperatureChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, float temperature,
                                      OcaPropertyChangeType changeType) = 0;
};
