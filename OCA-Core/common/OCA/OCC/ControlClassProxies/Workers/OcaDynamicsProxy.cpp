#include "OcaDynamicsProxy.h"

namespace {
namespace OcaDynamicsProxyEvents {
using Handler = OcaDynamicsProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnTriggeredChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnDynamicGainChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaDynamicsFunction, &Handler::OnFunctionChanged> },
    { 4, &OcaDeliverProperty<Handler, float, &Handler::OnRatioChanged> },
    { 5, &OcaDeliverProperty<Handler, OcaDBr, &Handler::OnThresholdChanged> },
    { 6,
      &OcaDeliverProperty<Handler, OcaPresentationUnit,
                          &Handler::OnThresholdPresentationUnitsChanged> },
    { 7, &OcaDeliverProperty<Handler, OcaLevelDetectionLaw, &Handler::OnDetectionLawChanged> },
    { 8, &OcaDeliverProperty<Handler, float, &Handler::OnAttackTimeChanged> },
    { 9, &OcaDeliverProperty<Handler, float, &Handler::OnReleaseTimeChanged> },
    { 10, &OcaDeliverProperty<Handler, float, &Handler::OnHoldTimeChanged> },
    { 11, &OcaDeliverProperty<Handler, float, &Handler::OnDynamicGainCeilingChanged> },
    { 12, &OcaDeliverProperty<Handler, float, &Handler::OnDynamicGainFloorChanged> },
    { 13, &OcaDeliverProperty<Handler, float, &Handler::OnKneeParameterChanged> },
};
} // namespace OcaDynamicsProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDynamicsProxy, OcaActuatorProxy::EventHandler)
