#include "OcaSecurityManagerProxy.h"

namespace {
using Handler = OcaSecurityManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnSecureControlDataChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSecurityManagerProxy, OcaManagerProxy::EventHandler)
