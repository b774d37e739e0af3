#pragma once

#include "CqvOcaFilterLxProxy.h"
#include "CqvOcaTarvexProxy.h"
#include "CqvOcaTvSlotEnableProxy.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "OcaAudioLevelSensorProxy.h"
#include "OcaBitstringSensorProxy.h"
#include "OcaFrequencyActuatorProxy.h"
#include "OcaIdentificationSensorProxy.h"
#include "OcaReadingSensorProxies.h"
#include "OcaStringSensorProxy.h"
#include "RecordingWorkerHandlers.h"

// Recording handlers of the filter, array-data, identification and sensor proxies.

template<typename Base> class RecordingParametricHooks : public RecordingWorkerHooks<Base>
{
public:
    using RecordingWorkerHooks<Base>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnFrequencyChanged, float)
    PROXY_RECORD_HOOK(OnShapeChanged, OcaParametricEQShape)
    PROXY_RECORD_HOOK(OnQChanged, float)
    PROXY_RECORD_HOOK(OnPassbandGainChanged, float)
};
using RecordingParametricHandler = RecordingParametricHooks<OcaFilterParametricProxy::EventHandler>;

class RecordingEqBandHandler : public RecordingParametricHooks<CqvOcaFilterLxProxy::EventHandler>
{
public:
    using RecordingParametricHooks::RecordingParametricHooks;
    PROXY_RECORD_HOOK(OnOrderChanged, std::uint8_t)
    PROXY_RECORD_HOOK(OnSecondFrequencyChanged, float)
    PROXY_RECORD_HOOK(OnSecondQChanged, float)
    PROXY_RECORD_HOOK(OnSecondPassbandGainChanged, float)
    PROXY_RECORD_HOOK(OnSecondOrderChanged, std::uint8_t)
    PROXY_RECORD_HOOK(OnFilterEnabledChanged, bool)
};

// Keeps the last array-data blob it was handed, as a user may.
class RecordingTarvexHandler : public RecordingWorkerHooks<CqvOcaTarvexProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    void OnTarvexDataChanged(std::uint16_t s, OcaBlob const &c, std::uint32_t e, OcaBlob data,
                             OcaPropertyChangeType t) override
    {
        Record("OnTarvexDataChanged", s, c, e, data, static_cast<int>(t));
        kept = std::move(data);
    }
    OcaBlob kept;
};

class RecordingSlotEnableHandler
    : public RecordingWorkerHooks<CqvOcaTvSlotEnableProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnPositionChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnPositionNamesChanged, OcaSwitchProxyStringList const &)
    PROXY_RECORD_HOOK(OnPositionEnableChanged, OcaSwitchProxyBooleanList const &)
    PROXY_RECORD_HOOK(OnTvSessionIdChanged, OcaBlob const &)
    PROXY_RECORD_HOOK(OnTvSlotNameChanged, OcaString const &)
};

template<typename Base> class RecordingIdentificationHooks : public RecordingWorkerHooks<Base>
{
public:
    using RecordingWorkerHooks<Base>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnActiveChanged, bool)
};
using RecordingIdentificationHandler =
    RecordingIdentificationHooks<OcaIdentificationActuatorProxy::EventHandler>;

class RecordingWinkHandler
    : public RecordingIdentificationHooks<CqvOcaWinkActuatorProxy::EventHandler>
{
public:
    using RecordingIdentificationHooks::RecordingIdentificationHooks;
    PROXY_RECORD_HOOK(OnWinkChanged, std::uint16_t)
};

class RecordingFrequencyActuatorHandler
    : public RecordingWorkerHooks<OcaFrequencyActuatorProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnFrequencyChanged, float)
};

template<typename Base> class RecordingSensorHooks : public RecordingWorkerHooks<Base>
{
public:
    using RecordingWorkerHooks<Base>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnReadingStateChanged, OcaSensorReadingState)
};
using RecordingSensorHandler = RecordingSensorHooks<OcaSensorProxy::EventHandler>;

// Any member of the reading-sensor template.
template<typename Proxy, typename T>
class RecordingReadingSensorHandler : public RecordingSensorHooks<typename Proxy::EventHandler>
{
public:
    using RecordingSensorHooks<typename Proxy::EventHandler>::RecordingSensorHooks;
    PROXY_RECORD_HOOK(OnReadingChanged, OcaProxyArg<T>)
};

class RecordingAudioLevelHandler
    : public RecordingSensorHooks<OcaAudioLevelSensorProxy::EventHandler>
{
public:
    using RecordingSensorHooks::RecordingSensorHooks;
    PROXY_RECORD_HOOK(OnReadingChanged, float)
    PROXY_RECORD_HOOK(OnLawChanged, OcaLevelMeterLaw)
};

class RecordingStringSensorHandler : public RecordingSensorHooks<OcaStringSensorProxy::EventHandler>
{
public:
    using RecordingSensorHooks::RecordingSensorHooks;
    PROXY_RECORD_HOOK(OnStringChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnMaxLengthChanged, std::uint16_t)
};

class RecordingBitstringSensorHandler
    : public RecordingSensorHooks<OcaBitstringSensorProxy::EventHandler>
{
public:
    using RecordingSensorHooks::RecordingSensorHooks;
    PROXY_RECORD_HOOK(OnBitstringChanged, OcaBitstring const &)
};

class RecordingIdentificationSensorHandler
    : public RecordingSensorHooks<OcaIdentificationSensorProxy::EventHandler>
{
public:
    using RecordingSensorHooks::RecordingSensorHooks;
    void OnIdentify(std::uint16_t s, OcaBlob const &c, std::uint32_t e) override
    {
        RecordWire("OnIdentify", s, c, e, {}, 0);
    }
};
