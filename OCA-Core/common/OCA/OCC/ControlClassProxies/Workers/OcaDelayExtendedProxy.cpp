#include "OcaDelayExtendedProxy.h"

namespace {
namespace OcaDelayExtendedProxyEvents {
using Handler = OcaDelayExtendedProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaDelayValue, &Handler::OnDelayValueChanged> },
};
} // namespace OcaDelayExtendedProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDelayExtendedProxy, OcaDelayProxy::EventHandler)
