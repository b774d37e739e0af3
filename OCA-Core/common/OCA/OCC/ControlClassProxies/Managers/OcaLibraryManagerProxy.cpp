#include "OcaLibraryManagerProxy.h"

namespace {
namespace OcaLibraryManagerProxyEvents {
using Handler = OcaLibraryManagerProxy::EventHandler;
using List = OcaLibraryManagerProxyONoList;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, List, &Handler::OnPatchLibrariesChanged> },
    { 2, &OcaDeliverProperty<Handler, List, &Handler::OnParsetLibrariesChanged> },
    { 3, &OcaDeliverProperty<Handler, OcaLibVolIdentifier, &Handler::OnCurrentPatchChanged> },
};
} // namespace OcaLibraryManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaLibraryManagerProxy, OcaManagerProxy::EventHandler)
