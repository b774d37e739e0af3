#include "OcaPolarityProxy.h"

namespace {
namespace OcaPolarityProxyEvents {
using Handler = OcaPolarityProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaPolarityState, &Handler::OnStateChanged> },
};
} // namespace OcaPolarityProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaPolarityProxy, OcaActuatorProxy::EventHandler)
