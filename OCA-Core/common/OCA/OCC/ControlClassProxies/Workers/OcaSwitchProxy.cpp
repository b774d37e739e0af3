#include "OcaSwitchProxy.h"

namespace {
namespace OcaSwitchProxyEvents {
using Handler = OcaSwitchProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint16_t, &Handler::OnPositionChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaSwitchProxyStringList, &Handler::OnPositionNamesChanged> },
    { 3,
      &OcaDeliverProperty<Handler, OcaSwitchProxyBooleanList, &Handler::OnPositionEnableChanged> },
};
} // namespace OcaSwitchProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSwitchProxy, OcaActuatorProxy::EventHandler)
