#include "OcaNetworkManagerProxy.h"

namespace {
namespace OcaNetworkManagerProxyEvents {
using Handler = OcaNetworkManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaNetworkManagerProxyONoList, &Handler::OnNetworksChanged> },
};
} // namespace OcaNetworkManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkManagerProxy, OcaManagerProxy::EventHandler)
