#include "OcaBlockFactoryProxy.h"

namespace {
namespace OcaBlockFactoryProxyEvents {
using Handler = OcaBlockFactoryProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaBlockFactoryProxyProtoPortList,
                          &Handler::OnProtoPortsChanged> },
    { 2,
      &OcaDeliverProperty<Handler, OcaBlockFactoryProxyProtoObjectIdentificationList,
                          &Handler::OnProtoMembersChanged> },
    { 3,
      &OcaDeliverProperty<Handler, OcaBlockFactoryProxyProtoSignalPathMap,
                          &Handler::OnProtoSignalPathsChanged> },
};
} // namespace OcaBlockFactoryProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBlockFactoryProxy, OcaWorkerProxy::EventHandler)
