#include "OcaDynamicsDetectorProxy.h"

namespace {
namespace OcaDynamicsDetectorProxyEvents {
using Handler = OcaDynamicsDetectorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaLevelDetectionLaw, &Handler::OnLawChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnAttackTimeChanged> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnReleaseTimeChanged> },
    { 4, &OcaDeliverProperty<Handler, float, &Handler::OnHoldTimeChanged> },
};
} // namespace OcaDynamicsDetectorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDynamicsDetectorProxy, OcaActuatorProxy::EventHandler)
