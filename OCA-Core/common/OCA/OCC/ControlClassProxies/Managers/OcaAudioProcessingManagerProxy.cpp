#include "OcaAudioProcessingManagerProxy.h"

namespace {
namespace OcaAudioProcessingManagerProxyEvents {
using Handler = OcaAudioProcessingManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnHeadroomChanged> },
};
} // namespace OcaAudioProcessingManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaAudioProcessingManagerProxy, OcaManagerProxy::EventHandler)
