#include "CqvOcaAlarmLevelProxy.h"

namespace {
using Handler = CqvOcaAlarmLevelProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, bool, &Handler::OnAlarmLevelChanged> },
};
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaAlarmLevelProxy, OcaAgentProxy::EventHandler)
