// The new proxies against real device-side objects over OCP.1 on loopback: the test device's
// population with the agents, managers and blocks it leaves out, served by the test's own
// stack and reached through a session its controller opens to its own listen port. Each
// proxy class sets a value with Begin/End and reads it back the same way.

#include "AgentTestObjects.h"
#include "BlockTestObjects.h"
#include "OcaBlockFactoryProxy.h"
#include "OcaBlockProxy.h"
#include "OcaFilterArbitraryCurveProxy.h"
#include "OcaFilterClassicalProxy.h"
#include "OcaFilterFIRProxy.h"
#include "OcaFilterPolynomialProxy.h"
#include "OcaLibraryManagerProxy.h"
#include "OcaMatrixProxy.h"
#include "OcaMediaClockManager.h"
#include "OcaMediaClockManagerProxy.h"
#include "OcaNetworkManagerProxy.h"
#include "OcaNetworkMediaPortProxy.h"
#include "OcaNumericObserverProxy.h"
#include "OcaPowerManagerProxy.h"
#include "OcaPowerSupplyProxy.h"
#include "OcaRamperProxy.h"
#include "OcaSecurityManagerProxy.h"
#include "OcaSignalGeneratorProxy.h"
#include "OcaSignalInputProxy.h"
#include "OcaSignalOutput.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "ProxyScriptedRig.h"
#include "RecordingLogSink.h"
#include "RecordingMoreProxyHandlers.h"

#include <QtTest>

#include <memory>

namespace {
using Delegate = OcaCommandHandlerController::IAsyncDelegate;
enum : std::uint32_t {
    RamperONo = 4260,
    SupplyONo,
    FactoryONo,
    BlockONo,
    SourceONo,
    SinkONo,
    // The observer numbers an event handler of its own after itself.
    ObserverONo = 4280,
    HandlerONo = 4299,
};

// The workers of the test device's population.
std::uint32_t populated(char const *deviceClass)
{
    return OcaTestPopulation::ObjectNumber(deviceClass);
}

#define ACCEPTS(Name, Argument)                                                                    \
    OcaStatus Set##Name##Value(Argument) override                                                  \
    {                                                                                              \
        return OCASTATUS_OK;                                                                       \
    }

class PowerManager : public OcaPowerManager
{
public:
    ACCEPTS(State, OcaPowerState)
};
class Supply : public OcaPowerSupply
{
public:
    Supply()
        : OcaPowerSupply(SupplyONo, true, OcaString("supply"), OCAPOWERSUPPLYTYPE_MAINS,
                         OcaString("PSU"))
    { }
    OcaStatus GetStateValue(OcaPowerSupplyState &state) const override
    {
        state = m_state;
        return OCASTATUS_OK;
    }
    OcaStatus SetStateValue(OcaPowerSupplyState const &state) override
    {
        m_state = state;
        return OCASTATUS_OK;
    }
    OcaStatus GetChargingValue(bool &charging) const override
    {
        charging = false;
        return OCASTATUS_OK;
    }
    OcaStatus GetLoadFractionAvailableValue(float &fraction) override
    {
        fraction = 0.5f;
        return OCASTATUS_OK;
    }
    OcaStatus GetStorageFractionAvailableValue(float &fraction) override
    {
        fraction = 0.25f;
        return OCASTATUS_OK;
    }

private:
    OcaPowerSupplyState m_state = OCAPOWERSUPPLYSTATE_OFF;
};
// A ramper on the host's own clock, stepping every 10 ms.
class Ramper : public OcaRamper
{
public:
    explicit Ramper(OcaProperty const &property)
        : OcaRamper(RamperONo, true, OcaString("ramper"), 0, 100, property)
    { }
    bool IsRampedPropertySettable() const override { return true; }
    std::uint32_t GetRampTimerPeriod() const override { return 10; }
};
class SignalPaths : public OcaBlock::ISignalPathDelegate
{
public:
    OcaStatus AddSignalPathValue(OcaBlock &, OcaSignalPath const &) override
    {
        return OCASTATUS_OK;
    }
    OcaStatus DeleteSignalPathValue(OcaBlock &, OcaSignalPath const &) override
    {
        return OCASTATUS_OK;
    }
};
#undef ACCEPTS

// The device: the test device's population, and the agents, managers, block factory and
// block (with the gains of its signal path) that it leaves out.
struct Objects
{
    Objects()
        : ramper(gainProperty())
        , observer(ObserverONo, gainProperty())
    {
        added = population.Populate();
        for (OcaRoot *object :
             std::initializer_list<OcaRoot *> { &ramper, &observer, &supply, &factory, &block }) {
            added = OcaBlock::GetRootBlock()->AddObject(*object) && added;
        }
        added = block.AddObject(source) && block.AddObject(sink) && added;
        // The managers may number objects of their own: after ours.
        power.Initialize();
        OcaMediaClockManager::GetInstance()->Initialize();
        OcaLibraryManager::GetInstance()->Initialize();
        OcaLibraryManager::GetInstance()->SetCanCreateLibraries(true);
        OcaBlock::RegisterSignalPathHandler(paths);
    }
    ~Objects()
    {
        block.RemoveObject(SourceONo);
        block.RemoveObject(SinkONo);
        for (std::uint32_t ono : { RamperONo, ObserverONo, SupplyONo, FactoryONo, BlockONo }) {
            OcaBlock::GetRootBlock()->RemoveObject(ono);
        }
        OcaBlock::UnregisterSignalPathHandler(paths);
        OcaLibraryManager::GetInstance()->Shutdown();
        OcaMediaClockManager::GetInstance()->Shutdown();
        power.Shutdown();
    }
    static OcaProperty gainProperty()
    {
        return OcaProperty(populated("OcaGain"), OcaGain::GetGainPropertyDescriptor());
    }

    bool added = true;
    OcaTestPopulation population;
    PowerManager power;
    SignalPaths paths;
    Ramper ramper;
    TestObserver observer;
    Supply supply;
    TestBlockFactory factory { FactoryONo };
    OcaBlock block { BlockONo, true, OcaString("block"), OcaList<OcaPort>(), 7 };
    TestGain source { SourceONo, GainPorts(SourceONo) };
    TestGain sink { SinkONo, GainPorts(SinkONo) };
};

// Waits for a Begin form's answer and hands back its handle; 0 when it did not come.
template<typename Begin> std::uint32_t answered(ProxyCallbackCounter &callback, Begin begin)
{
    std::uint32_t handle = 0;
    const int before = callback.calls.load();
    if (!begin(handle) || !Ocp1WaitFor([&] { return callback.calls.load() == before + 1; })) {
        return 0;
    }
    return handle;
}

template<typename T> OcaList<T> listOf(std::initializer_list<T> values)
{
    OcaList<T> list;
    for (T const &value : values) {
        list.Add(value);
    }
    return list;
}
} // namespace

class TestOcaMoreProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void managers();
    void agents();
    void populatedWorkers();
    void populatedWorkersOnTheTestDevice();
    void blocks();
    void rampEnd();

private:
    void populatedRoundTrips();
    // Begin and End of one method through its forms: End's status, 13 when no answer came.
    template<typename Forms, typename... In> OcaStatus set(std::uint32_t ono, In const &...in);
    template<typename Forms, typename... Out> OcaStatus get(std::uint32_t ono, Out &...out);

    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::unique_ptr<Objects> m_objects;
    std::uint16_t m_session = 0;
};

void TestOcaMoreProxyLoopback::initTestCase()
{
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    m_objects = std::make_unique<Objects>();
    QVERIFY(m_objects->added);
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_stack->listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""), false,
                                           OcaString(""));
    m_session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_session > 1);
}

void TestOcaMoreProxyLoopback::cleanupTestCase()
{
    if (m_stack) {
        m_stack->stopLoop();
    }
    m_objects.reset();
    m_stack.reset();
}

template<typename Forms, typename... In>
OcaStatus TestOcaMoreProxyLoopback::set(std::uint32_t ono, In const &...in)
{
    ProxyCallbackCounter callback;
    const std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return Forms::Begin(m_session, ono, in..., h, callback, nullptr);
    });
    return handle == 0 ? OCASTATUS_TIMEOUT : Forms::End(m_session, handle);
}

template<typename Forms, typename... Out>
OcaStatus TestOcaMoreProxyLoopback::get(std::uint32_t ono, Out &...out)
{
    ProxyCallbackCounter callback;
    const std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return Forms::Begin(m_session, ono, h, callback, nullptr);
    });
    return handle == 0 ? OCASTATUS_TIMEOUT : Forms::End(m_session, handle, out...);
}

void TestOcaMoreProxyLoopback::managers()
{
    // A pre-shared key over plain OCP.1: the device refuses with 9.
    using S = OcaSecurityManagerProxy;
    const unsigned char key[] = { 1, 2, 3, 4 };
    QCOMPARE(set<S::AddPreSharedKeyForms>(2, OcaString("id"), OcaBlob(4, key)),
             OCASTATUS_INVALID_REQUEST);
    QCOMPARE(S::AddPreSharedKey(m_session, OcaString("id"), OcaBlob(4, key)),
             OCASTATUS_INVALID_REQUEST);

    // Setting the power state sets the target; the state itself is the device's to change.
    using P = OcaPowerManagerProxy;
    OcaPowerState before = OCAPOWERSTATE_OFF;
    QCOMPARE(P::GetState(m_session, before), OCASTATUS_OK);
    ProxyCallbackCounter callback;
    const std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return P::BeginSetState(m_session, h, OCAPOWERSTATE_STANDBY, callback, nullptr);
    });
    QVERIFY(handle != 0);
    QCOMPARE(P::EndSetState(m_session, handle), OCASTATUS_OK);
    OcaPowerState state = OCAPOWERSTATE_NONE;
    QCOMPARE(get<P::GetStateForms>(5, state), OCASTATUS_OK);
    QCOMPARE(state, before);

    OcaList<std::uint32_t> networks;
    QCOMPARE(get<OcaNetworkManagerProxy::GetNetworksForms>(6, networks), OCASTATUS_OK);
    QCOMPARE(ProxyWire(networks), ProxyWire(listOf<std::uint32_t>({ 9000 })));
    OcaList<std::uint32_t> clocks = listOf<std::uint32_t>({ 1 });
    QCOMPARE(get<OcaMediaClockManagerProxy::GetClocksForms>(7, clocks), OCASTATUS_OK);
    QCOMPARE(clocks.GetCount(), 0U);

    using L = OcaLibraryManagerProxy;
    std::uint32_t library = 0;
    ProxyCallbackCounter added;
    const std::uint32_t addHandle = answered(added, [&](std::uint32_t &h) {
        return L::BeginAddLibrary(m_session, OCALIBVOLTYPE_PARAM_SET, h, added, nullptr);
    });
    QCOMPARE(L::EndAddLibrary(m_session, addHandle, library), OCASTATUS_OK);
    QVERIFY(library != 0);
    OcaList<std::uint32_t> libraries;
    QCOMPARE(L::GetLibraryList(m_session, OCALIBVOLTYPE_PARAM_SET, libraries), OCASTATUS_OK);
    QVERIFY(libraries.Contains(library));
    QCOMPARE(set<L::DeleteLibraryForms>(8, library), OCASTATUS_OK);
}

void TestOcaMoreProxyLoopback::agents()
{
    using O = OcaNumericObserverProxy;
    QCOMPARE(set<O::SetThresholdForms>(ObserverONo, 42.5), OCASTATUS_OK);
    double threshold = 0;
    QCOMPARE(get<O::GetThresholdForms>(ObserverONo, threshold), OCASTATUS_OK);
    QCOMPARE(threshold, 42.5);
    OcaProperty observed;
    QCOMPARE(get<O::GetObservedPropertyForms>(ObserverONo, observed), OCASTATUS_OK);
    QCOMPARE(ProxyWire(observed), ProxyWire(Objects::gainProperty()));

    using PS = OcaPowerSupplyProxy;
    QCOMPARE(set<PS::SetStateForms>(SupplyONo, OCAPOWERSUPPLYSTATE_AVAILABLE), OCASTATUS_OK);
    OcaPowerSupplyState supplyState = OCAPOWERSUPPLYSTATE_OFF;
    QCOMPARE(get<PS::GetStateForms>(SupplyONo, supplyState), OCASTATUS_OK);
    QCOMPARE(supplyState, OCAPOWERSUPPLYSTATE_AVAILABLE);
    OcaString model("kept");
    QCOMPARE(get<PS::GetModelInfoForms>(SupplyONo, model), OCASTATUS_OK);
    QCOMPARE(model.GetText(), std::string("PSU"));

    using R = OcaRamperProxy;
    QCOMPARE(set<R::SetDurationForms>(RamperONo, 2.5f), OCASTATUS_OK);
    float duration = 0;
    QCOMPARE(get<R::GetDurationForms>(RamperONo, duration), OCASTATUS_OK);
    QCOMPARE(duration, 2.5f);
    QCOMPARE(set<R::SetGoalForms>(RamperONo, -12.0), OCASTATUS_OK);
    double goal = 0;
    QCOMPARE(get<R::GetGoalForms>(RamperONo, goal), OCASTATUS_OK);
    QCOMPARE(goal, -12.0);
}

// Set-then-get through Begin/End on every class of the population's last rows, on the session
// the set and get forms use.
void TestOcaMoreProxyLoopback::populatedRoundTrips()
{
    const std::uint32_t classical = populated("OcaFilterClassical");
    const std::uint32_t polynomial = populated("OcaFilterPolynomial");
    const std::uint32_t fir = populated("OcaFilterFIR");
    const std::uint32_t curve = populated("OcaFilterArbitraryCurve");
    float value = 0, minimum = 0, maximum = 0;
    using C = OcaFilterClassicalProxy;
    QCOMPARE(set<C::SetFrequencyForms>(classical, 1000.0f), OCASTATUS_OK);
    QCOMPARE(get<C::GetFrequencyForms>(classical, value, minimum, maximum), OCASTATUS_OK);
    QCOMPARE(value, 1000.0f);
    QCOMPARE(minimum, 20.0f);
    QCOMPARE(maximum, 20000.0f);
    QCOMPARE(set<C::SetPassbandForms>(classical, OCAFILTERPASSBAND_LOW_PASS), OCASTATUS_OK);
    OcaFilterPassband passband = OCAFILTERPASSBAND_HI_PASS;
    QCOMPARE(get<C::GetPassbandForms>(classical, passband), OCASTATUS_OK);
    QCOMPARE(passband, OCAFILTERPASSBAND_LOW_PASS);

    using PF = OcaFilterPolynomialProxy;
    const OcaList<float> a = listOf({ 1.0f, 0.5f }), b = listOf({ 0.25f });
    QCOMPARE(set<PF::SetCoefficientsForms>(polynomial, a, b), OCASTATUS_OK);
    OcaList<float> gotA, gotB;
    QCOMPARE(get<PF::GetCoefficientsForms>(polynomial, gotA, gotB), OCASTATUS_OK);
    QCOMPARE(ProxyWire(gotA, gotB), ProxyWire(a, b));

    using F = OcaFilterFIRProxy;
    QCOMPARE(set<F::SetCoefficientsForms>(fir, a), OCASTATUS_OK);
    OcaList<float> coefficients;
    QCOMPARE(get<F::GetCoefficientsForms>(fir, coefficients), OCASTATUS_OK);
    QCOMPARE(ProxyWire(coefficients), ProxyWire(a));

    using AC = OcaFilterArbitraryCurveProxy;
    const OcaTransferFunction function(listOf({ 100.0f, 1000.0f }), listOf({ 0.0f, -3.0f }),
                                       listOf({ 0.0f, 45.0f }));
    QCOMPARE(set<AC::SetTransferFunctionForms>(curve, function), OCASTATUS_OK);
    OcaTransferFunction got;
    QCOMPARE(get<AC::GetTransferFunctionForms>(curve, got), OCASTATUS_OK);
    QCOMPARE(ProxyWire(got), ProxyWire(function));

    using G = OcaSignalGeneratorProxy;
    QCOMPARE(set<G::SetLevelForms>(populated("OcaSignalGenerator"), -20.0f), OCASTATUS_OK);
    QCOMPARE(get<G::GetLevelForms>(populated("OcaSignalGenerator"), value, minimum, maximum),
             OCASTATUS_OK);
    QCOMPARE(value, -20.0f);
    // The blocking Start does not wait; the test device starts at once.
    const std::uint32_t generator = populated("OcaSignalGenerator");
    bool generating = false;
    QCOMPARE(G::Start(m_session, generator), OCASTATUS_OK);
    QVERIFY(Ocp1WaitFor([&] {
        return G::GetGenerating(m_session, generator, generating) == OCASTATUS_OK && generating;
    }));
    QCOMPARE(set<G::StopForms>(generator), OCASTATUS_OK);
    QCOMPARE(get<G::GetGeneratingForms>(generator, generating), OCASTATUS_OK);
    QVERIFY(!generating);

    // The signal input and output have no methods of their own: their worker level.
    for (std::uint32_t ono : { populated("OcaSignalInput"), populated("OcaSignalOutput") }) {
        QCOMPARE(set<OcaWorkerProxy::SetLabelForms>(ono, OcaString("Line 1")), OCASTATUS_OK);
        OcaString label;
        QCOMPARE(get<OcaWorkerProxy::GetLabelForms>(ono, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string("Line 1"));
    }

    const std::uint32_t matrix = populated("OcaMatrix");
    using M = OcaMatrixProxy;
    const std::uint16_t two = 2, three = 3;
    QCOMPARE(set<M::SetSizeForms>(matrix, two, three), OCASTATUS_OK);
    std::uint16_t size[6] = {};
    QCOMPARE(get<M::GetSizeForms>(matrix, size[0], size[1], size[2], size[3], size[4], size[5]),
             OCASTATUS_OK);
    const std::uint16_t expected[6] = { 2, 3, 1, 4, 1, 4 };
    QVERIFY(std::equal(size, size + 6, expected));
    OcaList2D<unsigned int> members;
    QCOMPARE(get<M::GetMembersForms>(matrix, members), OCASTATUS_OK);
    QCOMPARE(members.GetNrCols(), two);
    QCOMPARE(members.GetNrRows(), three);

    const std::uint32_t port = populated("OcaNetworkMediaPort");
    using NP = OcaNetworkMediaPortProxy;
    QCOMPARE(set<NP::SetSourceOrSinkForms>(port, OCANETWORKMEDIASOURCEORSINK_SINK), OCASTATUS_OK);
    OcaNetworkMediaSourceOrSink direction = OCANETWORKMEDIASOURCEORSINK_NONE;
    QCOMPARE(get<NP::GetSourceOrSinkForms>(port, direction), OCASTATUS_OK);
    QCOMPARE(direction, OCANETWORKMEDIASOURCEORSINK_SINK);
    OcaMap<unsigned short, OcaPortID> map;
    map.Add(OcaMapItem<unsigned short, OcaPortID>(3, OcaPortID(OCAPORTMODE_OUTPUT, 2)));
    map.Add(OcaMapItem<unsigned short, OcaPortID>(1, OcaPortID(OCAPORTMODE_OUTPUT, 1)));
    QCOMPARE(set<NP::SetMapForms>(port, map), OCASTATUS_OK);
    OcaMap<unsigned short, OcaPortID> gotMap;
    QCOMPARE(get<NP::GetMapForms>(port, gotMap), OCASTATUS_OK);
    QVERIFY(gotMap == map);
}

void TestOcaMoreProxyLoopback::populatedWorkers()
{
    populatedRoundTrips();
}

// The same against the test device program, which serves the same population.
void TestOcaMoreProxyLoopback::populatedWorkersOnTheTestDevice()
{
    const QString missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    OcaTestDeviceProcess device;
    const quint16 port = device.start({ "--populate" });
    QVERIFY2(port != 0, device.log().constData());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    const std::uint16_t own = m_session;
    m_session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_session > 1);
    populatedRoundTrips();
    QVERIFY(m_stack->controller().Disconnect(m_session));
    m_session = own;
    QVERIFY2(device.stop(), device.log().constData());
}

void TestOcaMoreProxyLoopback::blocks()
{
    using BF = OcaBlockFactoryProxy;
    OcaProtoPortID protoID;
    ProxyCallbackCounter callback;
    std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return BF::BeginDefineProtoPort(m_session, FactoryONo, OcaString("In"), OCAPORTMODE_INPUT,
                                        h, callback, nullptr);
    });
    QCOMPARE(BF::EndDefineProtoPort(m_session, handle, protoID), OCASTATUS_OK);
    OcaList<OcaProtoPort> protoPorts;
    QCOMPARE(get<BF::GetProtoPortsForms>(FactoryONo, protoPorts), OCASTATUS_OK);
    QCOMPARE(ProxyWire(protoPorts),
             ProxyWire(listOf({ OcaProtoPort(0, protoID, OcaString("In")) })));

    using B = OcaBlockProxy;
    OcaList<OcaObjectIdentification> rootMembers;
    QCOMPARE(get<B::GetMembersForms>(100, rootMembers), OCASTATUS_OK);
    std::vector<std::uint32_t> numbers;
    for (unsigned short i = 0; i < rootMembers.GetCount(); ++i) {
        numbers.push_back(rootMembers.GetItem(i).GetONo());
    }
    std::vector<std::uint32_t> ours { RamperONo, ObserverONo, SupplyONo, FactoryONo, BlockONo };
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        ours.push_back(row.objectNumber);
    }
    for (std::uint32_t ono : ours) {
        QVERIFY2(std::find(numbers.begin(), numbers.end(), ono) != numbers.end(),
                 qPrintable(QString::number(ono)));
    }
    // A member list asked of an object the device does not have stays as it was.
    OcaList<OcaBlockMember> recursive = listOf({ OcaBlockMember() });
    QCOMPARE(get<B::GetMembersRecursiveForms>(4239, recursive), OCASTATUS_BAD_ONO);
    QCOMPARE(recursive.GetCount(), 1U);
    const OcaSignalPath path(
        OcaPort(SourceONo, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out 1")),
        OcaPort(SinkONo, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In 1")));
    std::uint16_t pathIndex = 0;
    handle = answered(callback, [&](std::uint32_t &h) {
        return B::BeginAddSignalPath(m_session, BlockONo, path, h, callback, nullptr);
    });
    QCOMPARE(B::EndAddSignalPath(m_session, handle, pathIndex), OCASTATUS_OK);
    OcaMap<unsigned short, OcaSignalPath> paths;
    QCOMPARE(get<B::GetSignalPathsForms>(BlockONo, paths), OCASTATUS_OK);
    QCOMPARE(paths.GetCount(), 1);
    QCOMPARE(paths.GetEntries().begin()->first, pathIndex);
    std::uint32_t type = 0;
    QCOMPARE(get<B::GetTypeForms>(BlockONo, type), OCASTATUS_OK);
    QCOMPARE(type, 7U);
}

// A handler subscribed to the ramper's ramp end: a short ramp ends complete, a long one
// halted ends incomplete.
void TestOcaMoreProxyLoopback::rampEnd()
{
    RecordingRamperHandler handler(HandlerONo);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
    struct Leave
    {
        ~Leave() { OcaBlock::GetRootBlock()->RemoveObject(HandlerONo); }
    } leave;
    const OcaEvent event(RamperONo, OcaRamperProxy::EventHandler::GetRampEndEventID());
    const OcaMethod subscriber(HandlerONo, OcaEventHandler::GetOnEventMethodID());
    ProxyCallbackCounter callback;
    std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return OcaSubscriptionManagerProxy::BeginAddSubscription(
            m_session, event, subscriber, OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
            Ocp1NetworkAddress(OcaString(""), 0), h, callback, nullptr);
    });
    QCOMPARE(OcaSubscriptionManagerProxy::EndAddSubscription(m_session, handle), OCASTATUS_OK);

    using R = OcaRamperProxy;
    auto rampEnds = [&] {
        std::vector<ProxyHookRecord> ends;
        for (auto const &record : handler.Records()) {
            if (record.hook == "OnRampEnd") {
                ends.push_back(record);
            }
        }
        return ends;
    };
    QCOMPARE(set<R::SetTimeModeForms>(RamperONo, OCARAMPERTIMEMODE_RELATIVE), OCASTATUS_OK);
    QCOMPARE(set<R::SetStartTimeForms>(RamperONo, std::uint64_t(0)), OCASTATUS_OK);
    QCOMPARE(set<R::SetGoalForms>(RamperONo, -10.0), OCASTATUS_OK);
    QCOMPARE(set<R::SetDurationForms>(RamperONo, 0.2f), OCASTATUS_OK);
    QCOMPARE(set<R::ControlForms>(RamperONo, OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
    QVERIFY(Ocp1WaitFor([&] { return rampEnds().size() == 1; }, 3000));
    QCOMPARE(rampEnds()[0].value, ProxyWire(true));
    QCOMPARE(rampEnds()[0].emitterONo, std::uint32_t(RamperONo));

    QCOMPARE(set<R::SetGoalForms>(RamperONo, 0.0), OCASTATUS_OK);
    QCOMPARE(set<R::SetDurationForms>(RamperONo, 10.0f), OCASTATUS_OK);
    QCOMPARE(set<R::ControlForms>(RamperONo, OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
    OcaRamperState state = OCARAMPERSTATE_NOT_INITIALIZED;
    QCOMPARE(get<R::GetStateForms>(RamperONo, state), OCASTATUS_OK);
    QCOMPARE(state, OCARAMPERSTATE_RAMPING);
    QCOMPARE(set<R::ControlForms>(RamperONo, OCARAMPERRUNCOMMAND_HALT), OCASTATUS_OK);
    QVERIFY(Ocp1WaitFor([&] { return rampEnds().size() == 2; }, 3000));
    QCOMPARE(rampEnds()[1].value, ProxyWire(false));
}

QTEST_GUILESS_MAIN(TestOcaMoreProxyLoopback)
#include "tst_ocamoreproxyloopback.moc"
