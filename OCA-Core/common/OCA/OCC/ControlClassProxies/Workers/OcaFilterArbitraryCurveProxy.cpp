#include "OcaFilterArbitraryCurveProxy.h"

namespace {
namespace OcaFilterArbitraryCurveProxyEvents {
using Handler = OcaFilterArbitraryCurveProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaTransferFunction, &Handler::OnTransferFunctionChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnSampleRateChanged> },
};
} // namespace OcaFilterArbitraryCurveProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterArbitraryCurveProxy, OcaActuatorProxy::EventHandler)
