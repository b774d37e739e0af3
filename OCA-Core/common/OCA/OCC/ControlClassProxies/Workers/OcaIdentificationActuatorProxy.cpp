#include "OcaIdentificationActuatorProxy.h"

namespace {
using Handler = OcaIdentificationActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnActiveChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaIdentificationActuatorProxy, OcaActuatorProxy::EventHandler)
