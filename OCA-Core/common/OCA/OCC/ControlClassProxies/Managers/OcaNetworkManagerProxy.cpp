#include "OcaNetworkManagerProxy.h"

namespace {
using Handler = OcaNetworkManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaNetworkManagerProxyONoList, &Handler::OnNetworksChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkManagerProxy, OcaManagerProxy::EventHandler)
