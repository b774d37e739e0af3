#include "CqvOcaWinkActuatorProxy.h"

namespace {
namespace CqvOcaWinkActuatorProxyEvents {
using Handler = CqvOcaWinkActuatorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint16_t, &Handler::OnWinkChanged> },
};
} // namespace CqvOcaWinkActuatorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaWinkActuatorProxy, OcaIdentificationActuatorProxy::EventHandler)
