#include "OcaSecurityManagerProxy.h"

namespace {
namespace OcaSecurityManagerProxyEvents {
using Handler = OcaSecurityManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnSecureControlDataChanged> },
};
} // namespace OcaSecurityManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSecurityManagerProxy, OcaManagerProxy::EventHandler)
