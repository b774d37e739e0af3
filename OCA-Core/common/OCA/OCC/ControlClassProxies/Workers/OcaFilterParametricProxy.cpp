#include "OcaFilterParametricProxy.h"

namespace {
namespace OcaFilterParametricProxyEvents {
using Handler = OcaFilterParametricProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnFrequencyChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaParametricEQShape, &Handler::OnShapeChanged> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnQChanged> },
    { 4, &OcaDeliverProperty<Handler, float, &Handler::OnPassbandGainChanged> },
};
} // namespace OcaFilterParametricProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterParametricProxy, OcaActuatorProxy::EventHandler)
