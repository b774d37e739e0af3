#include "OcaFrequencyActuatorProxy.h"

namespace {
namespace OcaFrequencyActuatorProxyEvents {
using Handler = OcaFrequencyActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnFrequencyChanged> },
};
} // namespace OcaFrequencyActuatorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFrequencyActuatorProxy, OcaActuatorProxy::EventHandler)
