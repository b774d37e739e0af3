#include "OcaSensorProxy.h"

namespace {
namespace OcaSensorProxyEvents {
using Handler = OcaSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaSensorReadingState, &Handler::OnReadingStateChanged> },
};
} // namespace OcaSensorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSensorProxy, OcaWorkerProxy::EventHandler)
