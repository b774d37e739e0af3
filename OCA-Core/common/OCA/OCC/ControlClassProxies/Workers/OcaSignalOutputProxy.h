#pragma once

#include "OcaActuatorProxy.h"
#include "OcaSignalOutput.h"

// Controller-side proxy of a signal output: no methods of its own; its handler is the worker's,
// for receivers of signal-output objects to derive from.
class ASTREL_EXPORT OcaSignalOutputProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaSignalOutput::CLASS_ID.GetLevel();

    class EventHandler;
};

class ASTREL_EXPORT OcaSignalOutputProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;
};
