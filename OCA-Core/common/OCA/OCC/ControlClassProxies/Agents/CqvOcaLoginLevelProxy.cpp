#include "CqvOcaLoginLevelProxy.h"

namespace {
namespace CqvOcaLoginLevelProxyEvents {
using Handler = CqvOcaLoginLevelProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, qvOcaLoginLevel, &Handler::OnLoginLevelChanged> },
};
} // namespace CqvOcaLoginLevelProxyEvents

bool FitsByte(qvOcaLoginLevel level)
{
    if (static_cast<unsigned int>(level) <= 0xFF) {
        return true;
    }
    OCA_LOG_WARNING("Login level %u does not fit in one byte; not sent",
                    static_cast<unsigned int>(level));
    return false;
}
} // namespace

OCA_PROXY_PROPERTY_CHAIN(CqvOcaLoginLevelProxy, OcaAgentProxy::EventHandler)

OcaStatus CqvOcaLoginLevelProxy::SetLoginLevel(std::uint16_t sessionID, std::uint32_t targetONo,
                                               qvOcaLoginLevel level)
{
    if (!FitsByte(level)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetLoginLevelForms::Call(sessionID, targetONo, level);
}

bool CqvOcaLoginLevelProxy::BeginSetLoginLevel(std::uint16_t sessionID, std::uint32_t targetONo,
                                               qvOcaLoginLevel level, std::uint32_t &handle,
                                               IAsyncDelegate &delegate, void *context)
{
    return FitsByte(level)
        && SetLoginLevelForms::Begin(sessionID, targetONo, level, handle, delegate, context);
}
