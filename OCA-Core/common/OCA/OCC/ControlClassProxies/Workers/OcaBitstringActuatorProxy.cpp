#include "OcaBitstringActuatorProxy.h"

namespace {
namespace OcaBitstringActuatorProxyEvents {
using Handler = OcaBitstringActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaBitstring, &Handler::OnBitstringChanged> },
};
} // namespace OcaBitstringActuatorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBitstringActuatorProxy, OcaBasicActuatorProxy::EventHandler)
