#include "OcaFilterFIRProxy.h"

namespace {
namespace OcaFilterFIRProxyEvents {
using Handler = OcaFilterFIRProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint32_t, &Handler::OnLengthChanged> },
    { 2,
      &OcaDeliverProperty<Handler, OcaFilterFIRProxyFloat32List, &Handler::OnCoefficientsChanged> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnSampleRateChanged> },
};
} // namespace OcaFilterFIRProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterFIRProxy, OcaActuatorProxy::EventHandler)
