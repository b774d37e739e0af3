#pragma once

#include "OcaBasicSensor.h"
#include "OcaSensorProxy.h"

// Controller-side proxy of OcaBasicSensor: no methods, no properties; its handler is the base
// of the typed sensor handlers.
class ASTREL_EXPORT OcaBasicSensorProxy : public OcaSensorProxy
{
public:
    static constexpr std::uint16_t Level = OcaBasicSensor::CLASS_ID.GetLevel();

    class EventHandler;
};

class ASTREL_EXPORT OcaBasicSensorProxy::EventHandler : public OcaSensorProxy::EventHandler
{
public:
    using OcaSensorProxy::EventHandler::EventHandler;
};
