#include "OcaTemperatureActuatorProxy.h"

namespace {
using Handler = OcaTemperatureActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnTemperatureChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaTemperatureActuatorProxy, OcaActuatorProxy::EventHandler)
