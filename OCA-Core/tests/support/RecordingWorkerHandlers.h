#pragma once

#include "OcaBitstringActuatorProxy.h"
#include "OcaDelayExtendedProxy.h"
#include "OcaGainProxy.h"
#include "OcaMuteProxy.h"
#include "OcaPanBalanceProxy.h"
#include "OcaPolarityProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaSwitchProxy.h"
#include "OcaTemperatureActuatorProxy.h"
#include "OcaTypedActuatorProxies.h"
#include "RecordingProxyHandlers.h"

// The worker's five hooks on top of any worker-derived handler.
template<typename Base> class RecordingWorkerHooks : public Base, public ProxyHookLog
{
public:
    explicit RecordingWorkerHooks(std::uint32_t objectNumber)
        : Base(objectNumber, false, OcaString("Recorder"))
    { }
    PROXY_RECORD_HOOK(OnEnabledChanged, bool)
    PROXY_RECORD_HOOK(OnPortsChanged, OcaWorkerProxyPortList const &)
    PROXY_RECORD_HOOK(OnLabelChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnOwnerChanged, std::uint32_t)
    PROXY_RECORD_HOOK(OnLatencyChanged, float)
};

using RecordingWorkerHandler = RecordingWorkerHooks<OcaWorkerProxy::EventHandler>;
using RecordingActuatorHandler = RecordingWorkerHooks<OcaActuatorProxy::EventHandler>;
using RecordingBasicActuatorHandler = RecordingWorkerHooks<OcaBasicActuatorProxy::EventHandler>;

class RecordingGainHandler : public RecordingWorkerHooks<OcaGainProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnGainChanged, float)
};

class RecordingMuteHandler : public RecordingWorkerHooks<OcaMuteProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaMuteState)
};

class RecordingPolarityHandler : public RecordingWorkerHooks<OcaPolarityProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaPolarityState)
};

class RecordingPanBalanceHandler : public RecordingWorkerHooks<OcaPanBalanceProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnPositionChanged, float)
    PROXY_RECORD_HOOK(OnMidpointGainChanged, float)
};

template<typename Base> class RecordingDelayHooks : public RecordingWorkerHooks<Base>
{
public:
    using RecordingWorkerHooks<Base>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnDelayTimeChanged, float)
};

using RecordingDelayHandler = RecordingDelayHooks<OcaDelayProxy::EventHandler>;

class RecordingDelayExtendedHandler : public RecordingDelayHooks<OcaDelayExtendedProxy::EventHandler>
{
public:
    using RecordingDelayHooks::RecordingDelayHooks;
    PROXY_RECORD_HOOK(OnDelayValueChanged, OcaDelayValue const &)
};

class RecordingSwitchHandler : public RecordingWorkerHooks<OcaSwitchProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnPositionChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnPositionNamesChanged, OcaSwitchProxyStringList const &)
    PROXY_RECORD_HOOK(OnPositionEnableChanged, OcaSwitchProxyBooleanList const &)
};

// Any member of the typed actuator template.
template<typename Proxy, typename T>
class RecordingTypedActuatorHandler : public RecordingWorkerHooks<typename Proxy::EventHandler>
{
public:
    using RecordingWorkerHooks<typename Proxy::EventHandler>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnSettingChanged, OcaProxyArg<T>)
};

class RecordingBitstringHandler
    : public RecordingWorkerHooks<OcaBitstringActuatorProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnBitstringChanged, OcaBitstring const &)
};

class RecordingTemperatureHandler
    : public RecordingWorkerHooks<OcaTemperatureActuatorProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnTemperatureChanged, float)
};

class RecordingSubscriptionManagerHandler : public OcaSubscriptionManagerProxy::EventHandler,
                                            public ProxyHookLog
{
public:
    explicit RecordingSubscriptionManagerHandler(std::uint32_t objectNumber)
        : OcaSubscriptionManagerProxy::EventHandler(objectNumber, false, OcaString("Recorder"))
    { }
    PROXY_RECORD_HOOK(OnStateChanged, OcaSubscriptionManagerState)
    void OnEventsDisabled(std::uint16_t s, OcaBlob const &c, std::uint32_t e) override
    {
        RecordWire("OnEventsDisabled", s, c, e, {}, 0);
    }
    void OnSynchronizeState(std::uint16_t s, OcaBlob const &c, std::uint32_t e,
                            OcaList<std::uint32_t> const &objects) override
    {
        Record("OnSynchronizeState", s, c, e, objects, 0);
    }
};
