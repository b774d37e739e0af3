#pragma once

#include "OcaActuatorProxy.h"
#include "OcaSignalInput.h"

// Controller-side proxy of a signal input: no methods of its own; its handler is the worker's,
// for receivers of signal-input objects to derive from.
class ASTREL_EXPORT OcaSignalInputProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaSignalInput::CLASS_ID.GetLevel();

    class EventHandler;
};

class ASTREL_EXPORT OcaSignalInputProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;
};
