#include "OcaDynamicsCurveProxy.h"

namespace {
namespace OcaDynamicsCurveProxyEvents {
using Handler = OcaDynamicsCurveProxy::EventHandler;
using Floats = OcaDynamicsCurveProxyFloat32List;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint8_t, &Handler::OnNSegmentsChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaDynamicsCurveProxyDBrList, &Handler::OnThresholdChanged> },
    { 3, &OcaDeliverProperty<Handler, Floats, &Handler::OnSlopeChanged> },
    { 4, &OcaDeliverProperty<Handler, Floats, &Handler::OnKneeParameterChanged> },
    { 5, &OcaDeliverProperty<Handler, float, &Handler::OnDynamicGainFloorChanged> },
    { 6, &OcaDeliverProperty<Handler, float, &Handler::OnDynamicGainCeilingChanged> },
};
} // namespace OcaDynamicsCurveProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDynamicsCurveProxy, OcaActuatorProxy::EventHandler)
