#include "OcaAudioLevelSensorProxy.h"

namespace {
namespace OcaAudioLevelSensorProxyEvents {
using Handler = OcaAudioLevelSensorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaLevelMeterLaw, &Handler::OnLawChanged> },
};
} // namespace OcaAudioLevelSensorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaAudioLevelSensorProxy, OcaLevelSensorProxy::EventHandler)
