#include "OcaMediaClockProxy.h"

namespace {
namespace OcaMediaClockProxyEvents {
using Handler = OcaMediaClockProxy::EventHandler;
// RatesSupported is not reported.
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaMediaClockType, &Handler::OnTypeChanged> },
    { 2, &OcaDeliverProperty<Handler, std::uint16_t, &Handler::OnDomainIDChanged> },
    { 4, &OcaDeliverProperty<Handler, OcaMediaClockRate, &Handler::OnCurrentRateChanged> },
    { 5, &OcaDeliverProperty<Handler, OcaMediaClockLockState, &Handler::OnLockStateChanged> },
};
} // namespace OcaMediaClockProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaMediaClockProxy, OcaAgentProxy::EventHandler)
