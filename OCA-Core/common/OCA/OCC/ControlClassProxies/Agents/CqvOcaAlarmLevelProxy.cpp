#include "CqvOcaAlarmLevelProxy.h"

namespace {
namespace CqvOcaAlarmLevelProxyEvents {
using Handler = CqvOcaAlarmLevelProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnAlarmLevelChanged> },
};
} // namespace CqvOcaAlarmLevelProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaAlarmLevelProxy, OcaAgentProxy::EventHandler)
