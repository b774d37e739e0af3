#include "OcaFrequencyActuatorProxy.h"

namespace {
using Handler = OcaFrequencyActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnFrequencyChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFrequencyActuatorProxy, OcaActuatorProxy::EventHandler)
