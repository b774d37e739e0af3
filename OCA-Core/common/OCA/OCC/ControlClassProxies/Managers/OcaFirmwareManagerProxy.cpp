#include "OcaFirmwareManagerProxy.h"

namespace {
using Handler = OcaFirmwareManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaFirmwareManagerProxyVersionList,
                          &Handler::OnComponentVersionsChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaFirmwareManagerProxy, OcaManagerProxy::EventHandler)
