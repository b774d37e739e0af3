#pragma once

#include "OcaAudioLevelSensor.h"
#include "OcaLevelMeterLaw.h"
#include "OcaReadingSensorProxies.h"

// Controller-side proxy of OcaAudioLevelSensor: the meter law. The reading is the level
// sensor's, read with OcaLevelSensorProxy.
class ASTREL_EXPORT OcaAudioLevelSensorProxy : public OcaLevelSensorProxy
{
public:
    static constexpr std::uint16_t Level = OcaAudioLevelSensor::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetLaw, 1, (), (OcaLevelMeterLaw));
    OCA_PROXY_METHOD(SetLaw, 2, (OcaLevelMeterLaw), ());
};

class ASTREL_EXPORT OcaAudioLevelSensorProxy::EventHandler
    : public OcaLevelSensorProxy::EventHandler
{
public:
    using OcaLevelSensorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnLawChanged(std::uint16_t sessionID, OcaBlob const &context,
                              std::uint32_t emitterONo, OcaLevelMeterLaw law,
                              OcaPropertyChangeType changeType) = 0;
};
