#include "OcaMediaClockManagerProxy.h"

namespace {
namespace OcaMediaClockManagerProxyEvents {
using Handler = OcaMediaClockManagerProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1,
      &OcaDeliverProperty<Handler, OcaMediaClockManagerProxyMediaClockTypeList,
                          &Handler::OnClockSourceTypesSupportedChanged> },
    { 2,
      &OcaDeliverProperty<Handler, OcaMediaClockManagerProxyONoList, &Handler::OnClocksChanged> },
};
} // namespace OcaMediaClockManagerProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaMediaClockManagerProxy, OcaManagerProxy::EventHandler)
