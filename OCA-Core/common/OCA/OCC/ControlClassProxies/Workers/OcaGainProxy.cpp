#include "OcaGainProxy.h"

namespace {
namespace OcaGainProxyEvents {
using Handler = OcaGainProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnGainChanged> },
};
} // namespace OcaGainProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaGainProxy, OcaActuatorProxy::EventHandler)
