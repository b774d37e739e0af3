#include "OcaBitstringSensorProxy.h"

namespace {
using Handler = OcaBitstringSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaBitstring, &Handler::OnBitstringChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBitstringSensorProxy, OcaBasicSensorProxy::EventHandler)
