#include "OcaFilterArbitraryCurveProxy.h"

namespace {
using Handler = OcaFilterArbitraryCurveProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaTransferFunction, &Handler::OnTransferFunctionChanged> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnSampleRateChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFilterArbitraryCurveProxy, OcaActuatorProxy::EventHandler)
