#include "OcaBlockProxy.h"

namespace {
namespace OcaBlockProxyEvents {
using Handler = OcaBlockProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 2,
      &OcaDeliverProperty<Handler, OcaBlockProxyObjectIdentificationList,
                          &Handler::OnMembersChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaBlockProxySignalPathMap, &Handler::OnSignalPathsChanged> },
    { 4,
      &OcaDeliverProperty<Handler, OcaLibVolIdentifier,
                          &Handler::OnMostRecentParamSetIdentifierChanged> },
};
} // namespace OcaBlockProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaBlockProxy, OcaWorkerProxy::EventHandler)
