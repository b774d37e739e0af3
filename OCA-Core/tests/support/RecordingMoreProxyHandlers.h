#pragma once

#include "OcaBlockFactoryProxy.h"
#include "OcaBlockProxy.h"
#include "OcaDynamicsCurveProxy.h"
#include "OcaDynamicsDetectorProxy.h"
#include "OcaDynamicsProxy.h"
#include "OcaFilterArbitraryCurveProxy.h"
#include "OcaFilterClassicalProxy.h"
#include "OcaFilterFIRProxy.h"
#include "OcaFilterPolynomialProxy.h"
#include "OcaLibraryManagerProxy.h"
#include "OcaMatrixProxy.h"
#include "OcaMediaClockManagerProxy.h"
#include "OcaNetworkManagerProxy.h"
#include "OcaNetworkMediaPortDanteProxy.h"
#include "OcaNumericObserverProxy.h"
#include "OcaPowerManagerProxy.h"
#include "OcaPowerSupplyProxy.h"
#include "OcaRamperProxy.h"
#include "OcaSecurityManagerProxy.h"
#include "OcaSignalGeneratorProxy.h"
#include "OcaSignalInputProxy.h"
#include "OcaSignalOutputProxy.h"
#include "RecordingWorkerHandlers.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Recording handlers of the managers, agents and workers added last; each records every hook
// with its value in wire form.
template<typename Base> class RecordingManagerHooks : public Base, public ProxyHookLog
{
public:
    explicit RecordingManagerHooks(std::uint32_t objectNumber)
        : Base(objectNumber, false, OcaString("Recorder"))
    { }
};

class RecordingSecurityHandler : public RecordingManagerHooks<OcaSecurityManagerProxy::EventHandler>
{
public:
    using RecordingManagerHooks::RecordingManagerHooks;
    PROXY_RECORD_HOOK(OnSecureControlDataChanged, bool)
};
class RecordingPowerHandler : public RecordingManagerHooks<OcaPowerManagerProxy::EventHandler>
{
public:
    using RecordingManagerHooks::RecordingManagerHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaPowerState)
    PROXY_RECORD_HOOK(OnPowerSuppliesChanged, OcaPowerManagerProxyONoList const &)
    PROXY_RECORD_HOOK(OnActivePowerSuppliesChanged, OcaPowerManagerProxyONoList const &)
    PROXY_RECORD_HOOK(OnAutoStateChanged, bool)
    PROXY_RECORD_HOOK(OnTargetStateChanged, OcaPowerState)
};
class RecordingClockManagerHandler
    : public RecordingManagerHooks<OcaMediaClockManagerProxy::EventHandler>
{
public:
    using RecordingManagerHooks::RecordingManagerHooks;
    PROXY_RECORD_HOOK(OnClockSourceTypesSupportedChanged,
                      OcaMediaClockManagerProxyMediaClockTypeList const &)
    PROXY_RECORD_HOOK(OnClocksChanged, OcaMediaClockManagerProxyONoList const &)
};
class RecordingNetworkManagerHandler
    : public RecordingManagerHooks<OcaNetworkManagerProxy::EventHandler>
{
public:
    using RecordingManagerHooks::RecordingManagerHooks;
    PROXY_RECORD_HOOK(OnNetworksChanged, OcaNetworkManagerProxyONoList const &)
};
class RecordingLibraryManagerHandler
    : public RecordingManagerHooks<OcaLibraryManagerProxy::EventHandler>
{
public:
    using RecordingManagerHooks::RecordingManagerHooks;
    PROXY_RECORD_HOOK(OnPatchLibrariesChanged, OcaLibraryManagerProxyONoList const &)
    PROXY_RECORD_HOOK(OnParsetLibrariesChanged, OcaLibraryManagerProxyONoList const &)
    PROXY_RECORD_HOOK(OnCurrentPatchChanged, OcaLibVolIdentifier const &)
};

class RecordingObserverHandler : public RecordingAgentHooks<OcaNumericObserverProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaObserverState)
    PROXY_RECORD_HOOK(OnObservedPropertyChanged, OcaProperty const &)
    PROXY_RECORD_HOOK(OnThresholdChanged, double)
    PROXY_RECORD_HOOK(OnOperatorChanged, OcaRelationalOperator)
    PROXY_RECORD_HOOK(OnTwoWayChanged, bool)
    PROXY_RECORD_HOOK(OnHysteresisChanged, double)
    PROXY_RECORD_HOOK(OnPeriodChanged, float)
    void OnObservation(std::uint16_t s, OcaBlob const &c, std::uint32_t e, double reading) override
    {
        RecordWire("OnObservation", s, c, e, ProxyWire(reading), 0);
    }
};
class RecordingPowerSupplyHandler : public RecordingAgentHooks<OcaPowerSupplyProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaPowerSupplyState)
    PROXY_RECORD_HOOK(OnChargingChanged, bool)
    PROXY_RECORD_HOOK(OnLoadFractionAvailableChanged, float)
    PROXY_RECORD_HOOK(OnStorageFractionAvailableChanged, float)
};
class RecordingRamperHandler : public RecordingAgentHooks<OcaRamperProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnStateChanged, OcaRamperState)
    PROXY_RECORD_HOOK(OnRampedPropertyChanged, OcaProperty const &)
    PROXY_RECORD_HOOK(OnTimeModeChanged, OcaRamperTimeMode)
    PROXY_RECORD_HOOK(OnStartTimeChanged, std::uint64_t)
    PROXY_RECORD_HOOK(OnDurationChanged, float)
    PROXY_RECORD_HOOK(OnInterpolationLawChanged, OcaRamperInterpolationLaw)
    PROXY_RECORD_HOOK(OnGoalChanged, double)
    void OnRampEnd(std::uint16_t s, OcaBlob const &c, std::uint32_t e, bool complete) override
    {
        RecordWire("OnRampEnd", s, c, e, ProxyWire(complete), 0);
    }
};

class RecordingClassicalHandler : public RecordingWorkerHooks<OcaFilterClassicalProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnFrequencyChanged, float)
    PROXY_RECORD_HOOK(OnPassbandChanged, OcaFilterPassband)
    PROXY_RECORD_HOOK(OnShapeChanged, OcaClassicalFilterShape)
    PROXY_RECORD_HOOK(OnOrderChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnParameterChanged, float)
};
class RecordingPolynomialHandler
    : public RecordingWorkerHooks<OcaFilterPolynomialProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnAChanged, OcaFilterPolynomialProxyFloat32List const &)
    PROXY_RECORD_HOOK(OnBChanged, OcaFilterPolynomialProxyFloat32List const &)
    PROXY_RECORD_HOOK(OnSampleRateChanged, float)
};
class RecordingFIRHandler : public RecordingWorkerHooks<OcaFilterFIRProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnLengthChanged, std::uint32_t)
    PROXY_RECORD_HOOK(OnCoefficientsChanged, OcaFilterFIRProxyFloat32List const &)
    PROXY_RECORD_HOOK(OnSampleRateChanged, float)
};
class RecordingCurveFilterHandler
    : public RecordingWorkerHooks<OcaFilterArbitraryCurveProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnTransferFunctionChanged, OcaTransferFunction const &)
    PROXY_RECORD_HOOK(OnSampleRateChanged, float)
};
class RecordingGeneratorHandler : public RecordingWorkerHooks<OcaSignalGeneratorProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnFrequency1Changed, float)
    PROXY_RECORD_HOOK(OnFrequency2Changed, float)
    PROXY_RECORD_HOOK(OnLevelChanged, float)
    PROXY_RECORD_HOOK(OnWaveformChanged, OcaWaveformType)
    PROXY_RECORD_HOOK(OnSweepTypeChanged, OcaSweepType)
    PROXY_RECORD_HOOK(OnSweepTimeChanged, float)
    PROXY_RECORD_HOOK(OnSweepRepeatChanged, bool)
    PROXY_RECORD_HOOK(OnGeneratingChanged, bool)
};
using RecordingSignalInputHandler = RecordingWorkerHooks<OcaSignalInputProxy::EventHandler>;
using RecordingSignalOutputHandler = RecordingWorkerHooks<OcaSignalOutputProxy::EventHandler>;
class RecordingDynamicsHandler : public RecordingWorkerHooks<OcaDynamicsProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnTriggeredChanged, bool)
    PROXY_RECORD_HOOK(OnDynamicGainChanged, float)
    PROXY_RECORD_HOOK(OnFunctionChanged, OcaDynamicsFunction)
    PROXY_RECORD_HOOK(OnRatioChanged, float)
    PROXY_RECORD_HOOK(OnThresholdChanged, OcaDBr const &)
    PROXY_RECORD_HOOK(OnThresholdPresentationUnitsChanged, OcaPresentationUnit)
    PROXY_RECORD_HOOK(OnDetectionLawChanged, OcaLevelDetectionLaw)
    PROXY_RECORD_HOOK(OnAttackTimeChanged, float)
    PROXY_RECORD_HOOK(OnReleaseTimeChanged, float)
    PROXY_RECORD_HOOK(OnHoldTimeChanged, float)
    PROXY_RECORD_HOOK(OnDynamicGainCeilingChanged, float)
    PROXY_RECORD_HOOK(OnDynamicGainFloorChanged, float)
    PROXY_RECORD_HOOK(OnKneeParameterChanged, float)
};
class RecordingDetectorHandler : public RecordingWorkerHooks<OcaDynamicsDetectorProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnLawChanged, OcaLevelDetectionLaw)
    PROXY_RECORD_HOOK(OnAttackTimeChanged, float)
    PROXY_RECORD_HOOK(OnReleaseTimeChanged, float)
    PROXY_RECORD_HOOK(OnHoldTimeChanged, float)
};
class RecordingDynamicsCurveHandler
    : public RecordingWorkerHooks<OcaDynamicsCurveProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnNSegmentsChanged, std::uint8_t)
    PROXY_RECORD_HOOK(OnThresholdChanged, OcaDynamicsCurveProxyDBrList const &)
    PROXY_RECORD_HOOK(OnSlopeChanged, OcaDynamicsCurveProxyFloat32List const &)
    PROXY_RECORD_HOOK(OnKneeParameterChanged, OcaDynamicsCurveProxyFloat32List const &)
    PROXY_RECORD_HOOK(OnDynamicGainFloorChanged, float)
    PROXY_RECORD_HOOK(OnDynamicGainCeilingChanged, float)
};
class RecordingMatrixHandler : public RecordingWorkerHooks<OcaMatrixProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnXChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnYChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnXSizeChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnYSizeChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnMembersChanged, OcaList2D<unsigned int> const &)
    PROXY_RECORD_HOOK(OnProxyChanged, std::uint32_t)
    PROXY_RECORD_HOOK(OnPortsPerRowChanged, std::uint8_t)
    PROXY_RECORD_HOOK(OnPortsPerColumnChanged, std::uint8_t)
};
class RecordingBlockFactoryHandler : public RecordingWorkerHooks<OcaBlockFactoryProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnProtoPortsChanged, OcaBlockFactoryProxyProtoPortList const &)
    PROXY_RECORD_HOOK(OnProtoMembersChanged,
                      OcaBlockFactoryProxyProtoObjectIdentificationList const &)
    PROXY_RECORD_HOOK(OnProtoSignalPathsChanged, OcaBlockFactoryProxyProtoSignalPathMap const &)
};
class RecordingBlockHandler : public RecordingWorkerHooks<OcaBlockProxy::EventHandler>
{
public:
    using RecordingWorkerHooks::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnMembersChanged, OcaBlockProxyObjectIdentificationList const &)
    PROXY_RECORD_HOOK(OnSignalPathsChanged, OcaBlockProxySignalPathMap const &)
    PROXY_RECORD_HOOK(OnMostRecentParamSetIdentifierChanged, OcaLibVolIdentifier const &)
};
template<typename Base> class RecordingMediaPortHooks : public RecordingWorkerHooks<Base>
{
public:
    using RecordingWorkerHooks<Base>::RecordingWorkerHooks;
    PROXY_RECORD_HOOK(OnNetworkChanged, std::uint32_t)
    PROXY_RECORD_HOOK(OnIDAdvertisedChanged, OcaNetworkMediaPortID const &)
    PROXY_RECORD_HOOK(OnSourceOrSinkChanged, OcaNetworkMediaSourceOrSink)
    PROXY_RECORD_HOOK(OnMapChanged, OcaNetworkMediaPortProxyPortIDMap const &)
    PROXY_RECORD_HOOK(OnConnectionsChanged,
                      OcaNetworkMediaPortProxyNetworkMediaConnectionList const &)
    PROXY_RECORD_HOOK(OnStatusChanged, OcaNetworkMediaPortStatus)
};
using RecordingMediaPortHandler = RecordingMediaPortHooks<OcaNetworkMediaPortProxy::EventHandler>;
class RecordingDantePortHandler
    : public RecordingMediaPortHooks<OcaNetworkMediaPortDanteProxy::EventHandler>
{
public:
    using RecordingMediaPortHooks::RecordingMediaPortHooks;
    PROXY_RECORD_HOOK(OnEncodingsChanged, OcaNetworkMediaPortDanteProxyEncodingList const &)
    PROXY_RECORD_HOOK(OnLabelsChanged, OcaNetworkMediaPortDanteProxyStringList const &)
    PROXY_RECORD_HOOK(OnMuteStateChanged, OcaMuteState)
    PROXY_RECORD_HOOK(OnSampleRateChanged, float)
};

// Every handler above by a short name, made with the object number given.
inline std::map<std::string, std::function<std::unique_ptr<OcaEventHandler>(std::uint32_t)>> const &
RecordingMoreProxyHandlers()
{
    using Make = std::function<std::unique_ptr<OcaEventHandler>(std::uint32_t)>;
    auto make = [](auto *tag) -> Make {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](std::uint32_t ono) {
            return std::make_unique<T>(ono);
        };
    };
    static const std::map<std::string, Make> handlers {
        { "security", make((RecordingSecurityHandler *)nullptr) },
        { "power", make((RecordingPowerHandler *)nullptr) },
        { "clocks", make((RecordingClockManagerHandler *)nullptr) },
        { "networks", make((RecordingNetworkManagerHandler *)nullptr) },
        { "libraries", make((RecordingLibraryManagerHandler *)nullptr) },
        { "observer", make((RecordingObserverHandler *)nullptr) },
        { "supply", make((RecordingPowerSupplyHandler *)nullptr) },
        { "ramper", make((RecordingRamperHandler *)nullptr) },
        { "classical", make((RecordingClassicalHandler *)nullptr) },
        { "polynomial", make((RecordingPolynomialHandler *)nullptr) },
        { "fir", make((RecordingFIRHandler *)nullptr) },
        { "curvefilter", make((RecordingCurveFilterHandler *)nullptr) },
        { "generator", make((RecordingGeneratorHandler *)nullptr) },
        { "input", make((RecordingSignalInputHandler *)nullptr) },
        { "output", make((RecordingSignalOutputHandler *)nullptr) },
        { "dynamics", make((RecordingDynamicsHandler *)nullptr) },
        { "detector", make((RecordingDetectorHandler *)nullptr) },
        { "curve", make((RecordingDynamicsCurveHandler *)nullptr) },
        { "matrix", make((RecordingMatrixHandler *)nullptr) },
        { "factory", make((RecordingBlockFactoryHandler *)nullptr) },
        { "block", make((RecordingBlockHandler *)nullptr) },
        { "port", make((RecordingMediaPortHandler *)nullptr) },
        { "dante", make((RecordingDantePortHandler *)nullptr) },
    };
    return handlers;
}
