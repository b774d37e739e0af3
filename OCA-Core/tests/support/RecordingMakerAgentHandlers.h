#pragma once

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaLoginLevelProxy.h"
#include "RecordingProxyHandlers.h"

// Recording handlers of the maker's login-level and alarm-level agent proxies.

class RecordingLoginLevelHandler : public RecordingAgentHooks<CqvOcaLoginLevelProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnLoginLevelChanged, qvOcaLoginLevel)
};

class RecordingAlarmLevelHandler : public RecordingAgentHooks<CqvOcaAlarmLevelProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnAlarmLevelChanged, bool)
};
