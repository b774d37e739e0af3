#pragma once

#include "OcaActuator.h"
#include "OcaWorkerProxy.h"

// Controller-side proxy of OcaActuator: no methods, no properties; its handler is the base
// of the actuator handlers.
class ASTREL_EXPORT OcaActuatorProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaActuator::CLASS_ID.GetLevel();

    class EventHandler;
};

class ASTREL_EXPORT OcaActuatorProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;
};
