#include "OcaPowerManagerProxy.h"

namespace {
namespace OcaPowerManagerProxyEvents {
using Handler = OcaPowerManagerProxy::EventHandler;
using List = OcaPowerManagerProxyONoList;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaPowerState, &Handler::OnStateChanged> },
    { 2, &OcaDeliverProperty<Handler, List, &Handler::OnPowerSuppliesChanged> },
    { 3, &OcaDeliverProperty<Handler, List, &Handler::OnActivePowerSuppliesChanged> },
    { 4, &OcaDeliverProperty<Handler, bool, &Handler::OnAutoStateChanged> },
    { 5, &OcaDeliverProperty<Handler, OcaPowerState, &Handler::OnTargetStateChanged> },
};
} // namespace OcaPowerManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaPowerManagerProxy, OcaManagerProxy::EventHandler)
