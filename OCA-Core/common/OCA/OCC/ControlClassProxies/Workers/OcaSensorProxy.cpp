#include "OcaSensorProxy.h"

namespace {
using Handler = OcaSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaSensorReadingState, &Handler::OnReadingStateChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSensorProxy, OcaWorkerProxy::EventHandler)
