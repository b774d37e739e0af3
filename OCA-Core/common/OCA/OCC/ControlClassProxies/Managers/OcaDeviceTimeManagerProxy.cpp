#include "OcaDeviceTimeManagerProxy.h"

namespace {
namespace OcaDeviceTimeManagerProxyEvents {
using Handler = OcaDeviceTimeManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, std::uint64_t, &Handler::OnDeviceTimeChanged> },
};
} // namespace OcaDeviceTimeManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaDeviceTimeManagerProxy, OcaManagerProxy::EventHandler)
