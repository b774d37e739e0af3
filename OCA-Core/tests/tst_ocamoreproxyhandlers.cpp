// Notifications through Execute 3.1 of the handlers of the security, power, media clock,
// network and library managers, the observer, power supply and ramper, and the filter,
// signal generator, dynamics, matrix, block and media port workers: which hook runs, with
// what, and what is refused and logged.

#include "Ocp1TestStack.h"
#include "ProxyNotificationCheck.h"
#include "RecordingLogSink.h"
#include "RecordingMoreProxyHandlers.h"

#include <QtTest>

namespace {
constexpr std::uint16_t Session = 7;
constexpr std::uint32_t Emitter = 0x1234;
using Bytes = std::vector<unsigned char>;
using N = ProxyNotificationBuilder;
const Bytes Context { 0xCA, 0xFE };

Bytes hex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return Bytes(bytes.begin(), bytes.end());
}
Bytes repeat(char const *text, int times)
{
    Bytes out;
    for (int i = 0; i < times; ++i) {
        const Bytes one = hex(text);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto const &part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}
} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestOcaMoreProxyHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notifications_data();
    void notifications();
    void rampEndWarningNamesItsSource();
    void ownEventIDs();

private:
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
};

void TestOcaMoreProxyHandlers::initTestCase()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
}

void TestOcaMoreProxyHandlers::cleanupTestCase()
{
    m_stack.reset();
}

// Rows: the handler kind, the notification, and the hook expected (empty: none, 6 logged) with
// its value in wire form and its change type.
void TestOcaMoreProxyHandlers::notifications_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<Bytes>("value");
    QTest::addColumn<int>("changeType");

    auto row = [](char const *name, char const *kind, N notification, char const *hook,
                  Bytes value = {}, int changeType = 1) {
        notification.Context(Context).Emitter(Emitter);
        QTest::newRow(name) << QString(kind) << notification.Bytes() << int(notification.Count())
                            << QString(hook) << value << changeType;
    };
    auto refuse = [&](char const *name, char const *kind, N notification) {
        row(name, kind, notification, "");
    };
    // The value as sent reaches the hook unchanged.
    auto same = [&](char const *name, char const *kind, std::uint16_t level, std::uint16_t index,
                    Bytes value, char const *hook) {
        row(name, kind, N::Property(level, index, value), hook, value);
    };
    const Bytes label = hex("000161");
    const Bytes f = hex("3FC00000");
    const Bytes emptyList = hex("0000");

    same("secure control true", "security", 3, 1, { 1 }, "OnSecureControlDataChanged");
    refuse("security 3.2", "security", N::Property(3, 2, { 1 }));
    refuse("security level 2", "security", N::Property(2, 1, label));

    same("power state", "power", 3, 1, { 2 }, "OnStateChanged");
    refuse("power state 4", "power", N::Property(3, 1, { 4 }));
    same("supplies", "power", 3, 2, hex("0001 00000007"), "OnPowerSuppliesChanged");
    same("active supplies 7, 9", "power", 3, 3, hex("0002 00000007 00000009"),
         "OnActivePowerSuppliesChanged");
    same("auto state", "power", 3, 4, { 1 }, "OnAutoStateChanged");
    same("target state", "power", 3, 5, { 3 }, "OnTargetStateChanged");
    refuse("power 3.0", "power", N::Property(3, 0, { 1 }));
    refuse("power 3.6", "power", N::Property(3, 6, { 1 }));

    same("clock types Internal, Network", "clocks", 3, 1, hex("0002 01 02"),
         "OnClockSourceTypesSupportedChanged");
    refuse("clock type 4", "clocks", N::Property(3, 1, hex("0001 04")));
    same("clocks empty", "clocks", 3, 2, emptyList, "OnClocksChanged");
    same("networks", "networks", 3, 1, hex("0001 00002328"), "OnNetworksChanged");
    refuse("networks 3.2", "networks", N::Property(3, 2, emptyList));

    same("patch libraries", "libraries", 3, 1, hex("0001 00000009"), "OnPatchLibrariesChanged");
    same("param-set libraries", "libraries", 3, 2, hex("0001 00000009"),
         "OnParsetLibrariesChanged");
    same("current patch", "libraries", 3, 3, hex("00000009 00000002"), "OnCurrentPatchChanged");
    refuse("libraries 3.4", "libraries", N::Property(3, 4, emptyList));
    refuse("libraries 3.0", "libraries", N::Property(3, 0, emptyList));
    refuse("libraries extra byte", "libraries",
           N::Property(3, 1, hex("0001 00000009")).Trailing({ 0 }));

    same("observer state", "observer", 3, 1, { 1 }, "OnStateChanged");
    refuse("observer state 2", "observer", N::Property(3, 1, { 2 }));
    same("threshold", "observer", 3, 3, hex("3FF8000000000000"), "OnThresholdChanged");
    same("operator", "observer", 3, 4, { 6 }, "OnOperatorChanged");
    refuse("operator 7", "observer", N::Property(3, 4, { 7 }));
    row("two-way byte 2", "observer", N::Property(3, 5, { 2 }), "OnTwoWayChanged", { 1 });
    same("period", "observer", 3, 7, f, "OnPeriodChanged");
    refuse("observer 3.0", "observer", N::Property(3, 0, { 1 }));
    refuse("observer 3.8", "observer", N::Property(3, 8, { 1 }));
    same("observer label", "observer", 2, 1, label, "OnLabelChanged");
    const Bytes reading = hex("3FF8000000000000");
    row("observation", "observer", N::Event(3, 1, reading), "OnObservation", reading, 0);
    row("observation trailing bytes", "observer", N::Event(3, 1, join({ reading, { 1, 2 } })),
        "OnObservation", reading, 0);
    refuse("observation cut", "observer", N::Event(3, 1, hex("3FF80000")));
    refuse("observer event 3.2", "observer", N::Event(3, 2, reading));

    refuse("supply type", "supply", N::Property(3, 1, { 1 }));
    refuse("supply model", "supply", N::Property(3, 2, label));
    same("supply state 3", "supply", 3, 3, { 3 }, "OnStateChanged");
    refuse("supply state 4", "supply", N::Property(3, 3, { 4 }));
    same("charging", "supply", 3, 4, { 1 }, "OnChargingChanged");
    same("load fraction", "supply", 3, 5, f, "OnLoadFractionAvailableChanged");
    same("storage fraction", "supply", 3, 6, f, "OnStorageFractionAvailableChanged");
    same("supply owner", "supply", 2, 2, hex("00000009"), "OnOwnerChanged");

    row("ramp end 0", "ramper", N::Event(3, 1, { 0 }), "OnRampEnd", { 0 }, 0);
    row("ramp end 2", "ramper", N::Event(3, 1, { 2 }), "OnRampEnd", { 1 }, 0);
    row("ramp end trailing", "ramper", N::Event(3, 1, { 1, 7, 7 }), "OnRampEnd", { 1 }, 0);
    row("ramp end third parameter", "ramper", N::Event(3, 1, { 1 }).ThirdParameter(), "OnRampEnd",
        { 1 }, 0);
    refuse("ramp end without flag", "ramper", N::Event(3, 1));
    refuse("ramper event 3.2", "ramper", N::Event(3, 2, { 1 }));
    same("ramper state 3", "ramper", 3, 1, { 3 }, "OnStateChanged");
    refuse("ramper state 5", "ramper", N::Property(3, 1, { 5 }));
    refuse("time mode 0", "ramper", N::Property(3, 3, { 0 }));
    same("start time", "ramper", 3, 4, hex("0102030405060708"), "OnStartTimeChanged");
    same("duration", "ramper", 3, 5, f, "OnDurationChanged");
    same("goal", "ramper", 3, 7, hex("3FF8000000000000"), "OnGoalChanged");
    refuse("ramper 3.8", "ramper", N::Property(3, 8, f));
    same("ramper label", "ramper", 2, 1, label, "OnLabelChanged");

    same("frequency", "classical", 4, 1, f, "OnFrequencyChanged");
    same("passband 5", "classical", 4, 2, { 5 }, "OnPassbandChanged");
    refuse("passband 0", "classical", N::Property(4, 2, { 0 }));
    refuse("passband 6", "classical", N::Property(4, 2, { 6 }));
    refuse("shape 0", "classical", N::Property(4, 3, { 0 }));
    refuse("shape 5", "classical", N::Property(4, 3, { 5 }));
    same("order", "classical", 4, 4, hex("0004"), "OnOrderChanged");
    refuse("classical 4.6", "classical", N::Property(4, 6, f));
    refuse("classical third parameter", "classical", N::Property(4, 1, f).ThirdParameter());
    refuse("classical trailing", "classical", N::Property(4, 1, f).Trailing({ 0 }));
    same("classical label", "classical", 2, 3, label, "OnLabelChanged");
    same("A", "polynomial", 4, 1, hex("0001 3FC00000"), "OnAChanged");
    same("B empty", "polynomial", 4, 2, emptyList, "OnBChanged");
    refuse("polynomial 4.4", "polynomial", N::Property(4, 4, { 3 }));
    same("FIR length", "fir", 4, 1, hex("00000010"), "OnLengthChanged");
    same("FIR coefficients", "fir", 4, 2, hex("0001 3FC00000"), "OnCoefficientsChanged");
    refuse("FIR 4.4", "fir", N::Property(4, 4, f));
    same("FIR enabled", "fir", 2, 1, { 1 }, "OnEnabledChanged");
    same("transfer function empty", "curvefilter", 4, 1, hex("0000 0000 0000"),
         "OnTransferFunctionChanged");
    refuse("transfer function 3/3/2", "curvefilter",
           N::Property(4, 1,
                       join({ hex("0003"), repeat("3F800000", 3), hex("0003"),
                              repeat("3F800000", 3), hex("0002"), repeat("3F800000", 2) })));
    refuse("curve filter 4.3", "curvefilter", N::Property(4, 3, f));

    same("waveform 6", "generator", 4, 4, { 6 }, "OnWaveformChanged");
    refuse("waveform 7", "generator", N::Property(4, 4, { 7 }));
    refuse("sweep type 3", "generator", N::Property(4, 5, { 3 }));
    same("generating", "generator", 4, 8, { 1 }, "OnGeneratingChanged");
    refuse("generator 4.9", "generator", N::Property(4, 9, { 1 }));
    for (char const *kind : { "generator", "input", "output" }) {
        const std::string name = std::string(kind) + " label";
        same(name.c_str(), kind, 2, 3, label, "OnLabelChanged");
    }
    refuse("input 4.1", "input", N::Property(4, 1, f));

    same("function 5", "dynamics", 4, 3, { 5 }, "OnFunctionChanged");
    refuse("function 6", "dynamics", N::Property(4, 3, { 6 }));
    same("threshold DBr", "dynamics", 4, 5, hex("C0400000 40000000"), "OnThresholdChanged");
    refuse("units 3", "dynamics", N::Property(4, 6, { 3 }));
    refuse("law 3", "dynamics", N::Property(4, 7, { 3 }));
    same("ceiling 4.11", "dynamics", 4, 11, f, "OnDynamicGainCeilingChanged");
    same("floor 4.12", "dynamics", 4, 12, f, "OnDynamicGainFloorChanged");
    same("knee", "dynamics", 4, 13, f, "OnKneeParameterChanged");
    refuse("dynamics 4.14", "dynamics", N::Property(4, 14, f));
    refuse("dynamics 4.0", "dynamics", N::Property(4, 0, f));
    refuse("dynamics level 3", "dynamics", N::Property(3, 1, f));
    refuse("dynamics trailing", "dynamics", N::Property(4, 4, f).Trailing({ 0 }));
    same("dynamics label", "dynamics", 2, 3, label, "OnLabelChanged");
    same("detector law", "detector", 4, 1, { 2 }, "OnLawChanged");
    refuse("detector law 3", "detector", N::Property(4, 1, { 3 }));
    refuse("detector 4.5", "detector", N::Property(4, 5, f));
    same("segments", "curve", 4, 1, { 3 }, "OnNSegmentsChanged");
    same("thresholds empty", "curve", 4, 2, emptyList, "OnThresholdChanged");
    refuse("thresholds 3 of 2", "curve",
           N::Property(4, 2, hex("0003 C0400000 40000000 C0400000 40000000")));
    same("slopes", "curve", 4, 3, hex("0001 3FC00000"), "OnSlopeChanged");
    same("curve floor 4.5", "curve", 4, 5, f, "OnDynamicGainFloorChanged");
    same("curve ceiling 4.6", "curve", 4, 6, f, "OnDynamicGainCeilingChanged");
    refuse("curve 4.7", "curve", N::Property(4, 7, f));

    same("matrix x", "matrix", 3, 1, hex("0002"), "OnXChanged");
    same("members", "matrix", 3, 5, hex("0001 0002 00000001 00000002"), "OnMembersChanged");
    refuse("members short", "matrix", N::Property(3, 5, hex("0001 0002 00000001")));
    same("ports per column", "matrix", 3, 8, { 4 }, "OnPortsPerColumnChanged");
    refuse("matrix 3.9", "matrix", N::Property(3, 9, { 4 }));
    same("matrix enabled", "matrix", 2, 1, { 1 }, "OnEnabledChanged");

    const Bytes gainClass = hex("0004 0001 0001 0001 0005");
    same("proto members", "factory", 3, 2, join({ hex("0001 00000001"), gainClass }),
         "OnProtoMembersChanged");
    refuse("class ID 0 fields", "factory", N::Property(3, 2, hex("0001 00000001 0000")));
    refuse("class ID 17 fields", "factory",
           N::Property(3, 2, join({ hex("0001 00000001 0011"), repeat("0001", 17) })));
    same("class ID 16 fields", "factory", 3, 2,
         join({ hex("0001 00000001 0010"), repeat("0001", 16) }), "OnProtoMembersChanged");
    refuse("class ID first field 2", "factory", N::Property(3, 2, hex("0001 00000001 0001 0002")));
    const Bytes protoPort = hex("00001001 01 0001 000161");
    same("proto ports", "factory", 3, 1, join({ hex("0001"), protoPort }), "OnProtoPortsChanged");
    refuse("proto port mode 0", "factory", N::Property(3, 1, hex("0001 00001001 00 0001 000161")));
    refuse("proto port mode 3", "factory", N::Property(3, 1, hex("0001 00001001 03 0001 000161")));
    const Bytes protoPort2 = hex("00001001 02 0002 000162");
    row("proto paths repeated key", "factory",
        N::Property(
            3, 3,
            join({ hex("0002 0005"), protoPort, protoPort2, hex("0005"), protoPort2, protoPort })),
        "OnProtoSignalPathsChanged", join({ hex("0001 0005"), protoPort, protoPort2 }));
    refuse("factory 3.4", "factory", N::Property(3, 4, emptyList));
    same("factory ports", "factory", 2, 2, emptyList, "OnPortsChanged");

    refuse("block type", "block", N::Property(3, 1, hex("00000001")));
    const Bytes member = join({ hex("00001001"), gainClass, hex("0001") });
    const Bytes twoMembers = join({ hex("0002"), member, member });
    row("members item added", "block", N::Property(3, 2, twoMembers).ChangeType(4),
        "OnMembersChanged", twoMembers, 4);
    refuse("member class ID first field 2", "block",
           N::Property(3, 2, hex("0001 00001001 0001 0002 0001")));
    same("most recent param set", "block", 3, 4, hex("00000009 00000002"),
         "OnMostRecentParamSetIdentifierChanged");
    refuse("param set trailing", "block",
           N::Property(3, 4, hex("00000009 00000002")).Trailing({ 0 }));
    refuse("change type 7", "block", N::Property(3, 4, hex("00000009 00000002")).ChangeType(7));

    refuse("port status 4", "port", N::Property(3, 6, { 4 }));
    same("port status 3", "port", 3, 6, { 3 }, "OnStatusChanged");
    refuse("source or sink 3", "port", N::Property(3, 3, { 3 }));
    row("map repeated key", "port",
        N::Property(3, 4, hex("0003 0007 01 0003 0005 01 0001 0005 02 0002")), "OnMapChanged",
        hex("0002 0005 01 0001 0007 01 0003"));
    same("connections empty", "port", 3, 5, emptyList, "OnConnectionsChanged");
    refuse("port 3.7", "port", N::Property(3, 7, { 1 }));
    refuse("port 3.0", "port", N::Property(3, 0, { 1 }));
    same("port label", "port", 2, 3, label, "OnLabelChanged");

    same("encodings with 9", "dante", 4, 1, hex("0002 01 09"), "OnEncodingsChanged");
    same("labels empty", "dante", 4, 2, emptyList, "OnLabelsChanged");
    refuse("mute 0", "dante", N::Property(4, 3, { 0 }));
    refuse("mute 3", "dante", N::Property(4, 3, { 3 }));
    same("mute 1", "dante", 4, 3, { 1 }, "OnMuteStateChanged");
    refuse("dante 4.5", "dante", N::Property(4, 5, f));
    same("dante status", "dante", 3, 6, { 1 }, "OnStatusChanged");
    same("dante label", "dante", 2, 3, label, "OnLabelChanged");
}

// The hook gets the session, the caller's context and the event's emitter; a refused
// notification calls nothing and logs 6 once.
void TestOcaMoreProxyHandlers::notifications()
{
    QFETCH(QString, kind);
    QFETCH(Bytes, bytes);
    QFETCH(int, count);
    QFETCH(QString, hook);
    QFETCH(Bytes, value);
    QFETCH(int, changeType);

    std::unique_ptr<OcaEventHandler> handler =
        RecordingMoreProxyHandlers().at(kind.toStdString())(9700);
    ProxyCheckNotification(*handler, m_sink, Session, static_cast<unsigned char>(count), bytes,
                           hook, Context, Emitter, value, changeType);
}

// The ramp-end warning names the ramper proxy's source by its path in the tree.
void TestOcaMoreProxyHandlers::rampEndWarningNamesItsSource()
{
    RecordingRamperHandler handler(9701);
    const std::size_t before = m_sink.entries().size();
    N::Event(3, 1).Context(Context).DeliverTo(handler, Session);
    const auto entries = m_sink.entries();
    QCOMPARE(entries.size(), before + 1);
    const std::string &line = entries.back().line;
    QVERIFY2(line.find("Invalid event data (status = 6)") != std::string::npos, line.c_str());
    QVERIFY2(line.find("OCA-Core/common/OCA/OCC/ControlClassProxies/Agents/OcaRamperProxy") !=
                 std::string::npos,
             line.c_str());
    QVERIFY2(line.find("/OCA-Core/") == std::string::npos, line.c_str());
}

void TestOcaMoreProxyHandlers::ownEventIDs()
{
    OcaEventID const &observation = OcaNumericObserverProxy::EventHandler::GetObservationEventID();
    QCOMPARE(&observation, &OcaNumericObserverProxy::EventHandler::GetObservationEventID());
    QCOMPARE(observation, OcaEventID(3, 1));
    OcaEventID const &rampEnd = OcaRamperProxy::EventHandler::GetRampEndEventID();
    QCOMPARE(&rampEnd, &OcaRamperProxy::EventHandler::GetRampEndEventID());
    QCOMPARE(rampEnd, OcaEventID(3, 1));
}

QTEST_GUILESS_MAIN(TestOcaMoreProxyHandlers)
#include "tst_ocamoreproxyhandlers.moc"
