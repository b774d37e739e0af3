#include "OcaTemperatureActuatorProxy.h"

namespace {
namespace OcaTemperatureActuatorProxyEvents {
using Handler = OcaTemperatureActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnTemperatureChanged> },
};
} // namespace OcaTemperatureActuatorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaTemperatureActuatorProxy, OcaActuatorProxy::EventHandler)
