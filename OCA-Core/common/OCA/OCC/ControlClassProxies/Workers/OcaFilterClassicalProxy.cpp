#include "OcaFilterClassicalProxy.h"

namespace {
namespace OcaFilterClassicalProxyEvents {
using Handler = OcaFilterClassicalProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnFrequencyChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaFilterPassband, &Handler::OnPassbandChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaClassicalFilterShape, &Handler::OnShapeChanged> },
    { 4, &OcaDeliverProperty<Handler, std::uint16_t, &Handler::OnOrderChanged> },
    { 5, &OcaDeliverProperty<Handler, float, &Handler::OnParameterChanged> },
};
} // namespace OcaFilterClassicalProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterClassicalProxy, OcaActuatorProxy::EventHandler)
