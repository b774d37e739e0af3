#include "OcaNetworkMediaPortDanteProxy.h"

namespace {
namespace OcaNetworkMediaPortDanteProxyEvents {
using Handler = OcaNetworkMediaPortDanteProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaNetworkMediaPortDanteProxyEncodingList,
                          &Handler::OnEncodingsChanged> },
    { 2,
      &OcaDeliverProperty<Handler, OcaNetworkMediaPortDanteProxyStringList,
                          &Handler::OnLabelsChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaMuteState, &Handler::OnMuteStateChanged> },
    { 4, &OcaDeliverProperty<Handler, float, &Handler::OnSampleRateChanged> },
};
} // namespace OcaNetworkMediaPortDanteProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaNetworkMediaPortDanteProxy, OcaNetworkMediaPortProxy::EventHandler)
