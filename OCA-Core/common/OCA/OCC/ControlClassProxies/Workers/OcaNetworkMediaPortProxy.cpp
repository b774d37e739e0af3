#include "OcaNetworkMediaPortProxy.h"

namespace {
namespace OcaNetworkMediaPortProxyEvents {
using Handler = OcaNetworkMediaPortProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint32_t, &Handler::OnNetworkChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaNetworkMediaPortID, &Handler::OnIDAdvertisedChanged> },
    { 3,
      &OcaDeliverProperty<Handler, OcaNetworkMediaSourceOrSink, &Handler::OnSourceOrSinkChanged> },
    { 4, &OcaDeliverProperty<Handler, OcaNetworkMediaPortProxyPortIDMap, &Handler::OnMapChanged> },
    { 5,
      &OcaDeliverProperty<Handler, OcaNetworkMediaPortProxyNetworkMediaConnectionList,
                          &Handler::OnConnectionsChanged> },
    { 6, &OcaDeliverProperty<Handler, OcaNetworkMediaPortStatus, &Handler::OnStatusChanged> },
};
} // namespace OcaNetworkMediaPortProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkMediaPortProxy, OcaWorkerProxy::EventHandler)
