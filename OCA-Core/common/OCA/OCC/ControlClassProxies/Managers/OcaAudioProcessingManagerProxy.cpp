#include "OcaAudioProcessingManagerProxy.h"

namespace {
using Handler = OcaAudioProcessingManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnHeadroomChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaAudioProcessingManagerProxy, OcaManagerProxy::EventHandler)
