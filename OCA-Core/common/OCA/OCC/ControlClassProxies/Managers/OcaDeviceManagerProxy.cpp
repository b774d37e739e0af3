#include "OcaDeviceManagerProxy.h"

namespace {
namespace OcaDeviceManagerProxyEvents {
using Handler = OcaDeviceManagerProxy::EventHandler;
// Model GUID, serial number, model description, OCA version and busy flag have no callback.
OcaPropertyHook<Handler> const Hooks[] = {
    { 4, &OcaDeliverProperty<Handler, OcaString, &Handler::OnDeviceNameChanged> },
    { 6, &OcaDeliverProperty<Handler, OcaString, &Handler::OnDeviceRoleChanged> },
    { 7, &OcaDeliverProperty<Handler, OcaString, &Handler::OnUserInventoryCodeChanged> },
    { 8, &OcaDeliverProperty<Handler, bool, &Handler::OnEnabledChanged> },
    { 9, &OcaDeliverProperty<Handler, OcaDeviceState, &Handler::OnStateChanged> },
    { 11, &OcaDeliverProperty<Handler, OcaResetCause, &Handler::OnResetCauseChanged> },
    { 12, &OcaDeliverProperty<Handler, OcaString, &Handler::OnMessageChanged> },
    { 13,
      &OcaDeliverProperty<Handler, OcaDeviceManagerProxyManagerDescriptorList,
                          &Handler::OnManagersChanged> },
};
} // namespace OcaDeviceManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDeviceManagerProxy, OcaManagerProxy::EventHandler)
