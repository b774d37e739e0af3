#include "OcaFirmwareManagerProxy.h"

namespace {
namespace OcaFirmwareManagerProxyEvents {
using Handler = OcaFirmwareManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaFirmwareManagerProxyVersionList,
                          &Handler::OnComponentVersionsChanged> },
};
} // namespace OcaFirmwareManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFirmwareManagerProxy, OcaManagerProxy::EventHandler)
