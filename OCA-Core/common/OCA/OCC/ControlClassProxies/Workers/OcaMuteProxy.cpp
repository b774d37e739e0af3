#include "OcaMuteProxy.h"

namespace {
namespace OcaMuteProxyEvents {
using Handler = OcaMuteProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaMuteState, &Handler::OnStateChanged> },
};
} // namespace OcaMuteProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaMuteProxy, OcaActuatorProxy::EventHandler)
