#include "OcaIdentificationActuatorProxy.h"

namespace {
namespace OcaIdentificationActuatorProxyEvents {
using Handler = OcaIdentificationActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnActiveChanged> },
};
} // namespace OcaIdentificationActuatorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaIdentificationActuatorProxy, OcaActuatorProxy::EventHandler)
