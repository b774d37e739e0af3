#include "OcaStringSensorProxy.h"

namespace {
namespace OcaStringSensorProxyEvents {
using Handler = OcaStringSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaString, &Handler::OnStringChanged> },
    { 2, &OcaDeliverProperty<Handler, std::uint16_t, &Handler::OnMaxLengthChanged> },
};
} // namespace OcaStringSensorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaStringSensorProxy, OcaBasicSensorProxy::EventHandler)
