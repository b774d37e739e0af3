#include "OcaAgentProxy.h"

namespace {
namespace OcaAgentProxyEvents {
using Handler = OcaAgentProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaString, &Handler::OnLabelChanged> },
    { 2, &OcaDeliverProperty<Handler, std::uint32_t, &Handler::OnOwnerChanged> },
};
} // namespace OcaAgentProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaAgentProxy, OcaRootProxy::EventHandler)
