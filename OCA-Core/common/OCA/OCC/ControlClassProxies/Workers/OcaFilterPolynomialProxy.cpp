#include "OcaFilterPolynomialProxy.h"

namespace {
namespace OcaFilterPolynomialProxyEvents {
using Handler = OcaFilterPolynomialProxy::EventHandler;
using List = OcaFilterPolynomialProxyFloat32List;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, List, &Handler::OnAChanged> },
    { 2, &OcaDeliverProperty<Handler, List, &Handler::OnBChanged> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnSampleRateChanged> },
};
} // namespace OcaFilterPolynomialProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterPolynomialProxy, OcaActuatorProxy::EventHandler)
