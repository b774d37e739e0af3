#include "OcaDelayProxy.h"

namespace {
namespace OcaDelayProxyEvents {
using Handler = OcaDelayProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnDelayTimeChanged> },
};
} // namespace OcaDelayProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDelayProxy, OcaActuatorProxy::EventHandler)
