#include "OcaNetworkDanteProxy.h"

namespace {
namespace OcaNetworkDanteProxyEvents {
using Handler = OcaNetworkDanteProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaNetworkDanteProxyNetworkDanteFlowMap,
                          &Handler::OnFlowsChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnMaxRxLatencyChanged> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnRxLatencyChanged> },
    { 4, &OcaDeliverProperty<Handler, OcaEncoding, &Handler::OnEncodingChanged> },
};
} // namespace OcaNetworkDanteProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkDanteProxy, OcaNetworkProxy::EventHandler)
