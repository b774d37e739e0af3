#include "OcaBitstringActuatorProxy.h"

namespace {
using Handler = OcaBitstringActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaBitstring, &Handler::OnBitstringChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBitstringActuatorProxy, OcaBasicActuatorProxy::EventHandler)
