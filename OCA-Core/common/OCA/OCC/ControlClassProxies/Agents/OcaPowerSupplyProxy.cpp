#include "OcaPowerSupplyProxy.h"

namespace {
namespace OcaPowerSupplyProxyEvents {
using Handler = OcaPowerSupplyProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 3, &OcaDeliverProperty<Handler, OcaPowerSupplyState, &Handler::OnStateChanged> },
    { 4, &OcaDeliverProperty<Handler, bool, &Handler::OnChargingChanged> },
    { 5, &OcaDeliverProperty<Handler, float, &Handler::OnLoadFractionAvailableChanged> },
    { 6, &OcaDeliverProperty<Handler, float, &Handler::OnStorageFractionAvailableChanged> },
};
} // namespace OcaPowerSupplyProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaPowerSupplyProxy, OcaAgentProxy::EventHandler)
