#include "OcaBitstringSensorProxy.h"

namespace {
namespace OcaBitstringSensorProxyEvents {
using Handler = OcaBitstringSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaBitstring, &Handler::OnBitstringChanged> },
};
} // namespace OcaBitstringSensorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBitstringSensorProxy, OcaBasicSensorProxy::EventHandler)
