#pragma once

#include "OcaIdentificationSensor.h"
#include "OcaSensorProxy.h"

// Controller-side handler of OcaIdentificationSensor (no methods): its Identify event, which
// carries no data, and the sensor's properties.
class ASTREL_EXPORT OcaIdentificationSensorProxy
{
public:
    static constexpr std::uint16_t Level = OcaIdentificationSensor::CLASS_ID.GetLevel();

    OcaIdentificationSensorProxy() = delete;

    class EventHandler;
};

class ASTREL_EXPORT OcaIdentificationSensorProxy::EventHandler : public OcaSensorProxy::EventHandler
{
public:
    using OcaSensorProxy::EventHandler::EventHandler;

    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
                 IOcaReader const &reader, IOcaWriter const &writer,
                 OcaMessageParameters const &parameters) override;

    virtual void OnIdentify(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo) = 0;

    // Event 4.1, the same object on every call.
    static OcaEventID const &GetIdentifyEventID();
};
