#include "CqvOcaTvSlotEnableProxy.h"

namespace {
namespace CqvOcaTvSlotEnableProxyEvents {
using Handler = CqvOcaTvSlotEnableProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, OcaBlob, &Handler::OnTvSessionIdChanged> },
    { 2, &OcaDeliverProperty<Handler, OcaString, &Handler::OnTvSlotNameChanged> },
};
} // namespace CqvOcaTvSlotEnableProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaTvSlotEnableProxy, OcaSwitchProxy::EventHandler)
