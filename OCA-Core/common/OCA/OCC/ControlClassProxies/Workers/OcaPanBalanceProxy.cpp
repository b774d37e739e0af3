#include "OcaPanBalanceProxy.h"

namespace {
namespace OcaPanBalanceProxyEvents {
using Handler = OcaPanBalanceProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnPositionChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnMidpointGainChanged> },
};
} // namespace OcaPanBalanceProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaPanBalanceProxy, OcaActuatorProxy::EventHandler)
