#include "OcaNetworkProxy.h"

namespace {
namespace OcaNetworkProxyEvents {
using Handler = OcaNetworkProxy::EventHandler;
// LinkType, ControlProtocol, MediaProtocol and Status are not reported.
OcaPropertyHook<Handler> const Hooks[] = {
    { 2, &OcaDeliverProperty<Handler, OcaNetworkNodeID, &Handler::OnIDAdvertisedChanged> },
    { 6,
      &OcaDeliverProperty<Handler, OcaNetworkProxyNetworkSystemInterfaceIDList,
                          &Handler::OnSystemInterfacesChanged> },
    { 7, &OcaDeliverProperty<Handler, OcaNetworkProxyONoList, &Handler::OnMediaPortsChanged> },
    { 8, &OcaDeliverProperty<Handler, OcaNetworkStatistics, &Handler::OnStatisticsChanged> },
};
} // namespace OcaNetworkProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkProxy, OcaAgentProxy::EventHandler)
