#include "CqvOcaTarvexProxy.h"

namespace {
namespace CqvOcaTarvexProxyEvents {
using Handler = CqvOcaTarvexProxy::EventHandler;

// The strict read of the other handlers, with the blob handed over as a copy.
OcaStatus DeliverCopy(Handler &handler, OcaPropertyEvent const &event)
{
    OcaBlob context;
    OcaPropertyChangedEventData<OcaBlob> data;
    std::tuple<OcaBlob &, OcaPropertyChangedEventData<OcaBlob> &> values(context, data);
    if (!event.parameters.ReadParameters(values, event.reader, false)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    handler.OnTarvexDataChanged(event.sessionID, event.context, event.emitterONo, data.GetValue(),
                                data.GetChangeType());
    return OCASTATUS_OK;
}

OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &DeliverCopy },
};
} // namespace CqvOcaTarvexProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaTarvexProxy, OcaActuatorProxy::EventHandler)
