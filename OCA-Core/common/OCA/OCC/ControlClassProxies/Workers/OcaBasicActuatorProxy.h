#pragma once

#include "OcaActuatorProxy.h"
#include "OcaBasicActuator.h"

// Controller-side proxy of OcaBasicActuator: no methods, no properties; its handler is the
// base of the typed actuator handlers.
class ASTREL_EXPORT OcaBasicActuatorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaBasicActuator::CLASS_ID.GetLevel();

    class EventHandler;
};

class ASTREL_EXPORT OcaBasicActuatorProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;
};
