#include "OcaWorkerProxy.h"

namespace {
namespace OcaWorkerProxyEvents {
using Handler = OcaWorkerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnEnabledChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaWorkerProxyPortList, &Handler::OnPortsChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaString, &Handler::OnLabelChanged> },
    { 4, &OcaDeliverProperty<Handler, std::uint32_t, &Handler::OnOwnerChanged> },
    { 5, &OcaDeliverProperty<Handler, float, &Handler::OnLatencyChanged> },
};
} // namespace OcaWorkerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaWorkerProxy, OcaRootProxy::EventHandler)
