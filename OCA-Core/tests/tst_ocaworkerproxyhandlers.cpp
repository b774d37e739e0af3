// Notifications through Execute 3.1 of every worker and subscription-manager proxy handler:
// which hook runs, with what, and what is refused and logged.

#include "Ocp1TestStack.h"
#include "ProxyNotificationBuilder.h"
#include "RecordingLogSink.h"
#include "RecordingWorkerHandlers.h"

#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace {
constexpr std::uint16_t Session = 7;
constexpr std::uint32_t Emitter = 0x1234;
using Bytes = std::vector<unsigned char>;

using Factory = std::function<std::unique_ptr<OcaEventHandler>(std::uint32_t)>;

template<typename Handler> Factory make()
{
    return [](std::uint32_t ono) { return std::make_unique<Handler>(ono); };
}

// One handler class: its own level (0: none), an index past its own, and one sample property
// with the hook, value text and value bytes it should produce.
struct Kind
{
    char const *name;
    Factory factory;
    std::uint16_t level;
    std::uint16_t unknownIndex;
    std::uint16_t index;
    Bytes value;
    char const *hook;
    char const *text;
};

Bytes bitstringBytes()
{
    return { 0x00, 0x09, 0xFF, 0x80 };
}

std::vector<Kind> const &kinds()
{
    static std::vector<Kind> const table = {
        { "worker", make<RecordingWorkerHandler>(), 2, 6, 1, { 1 }, "OnEnabledChanged", "true" },
        { "actuator", make<RecordingActuatorHandler>(), 0, 0, 0, {}, "", "" },
        { "basic actuator", make<RecordingBasicActuatorHandler>(), 0, 0, 0, {}, "", "" },
        { "gain", make<RecordingGainHandler>(), 4, 2, 1, { 0xC0, 0xC0, 0, 0 }, "OnGainChanged",
          "-6.000000" },
        { "mute", make<RecordingMuteHandler>(), 4, 2, 1, { 1 }, "OnStateChanged", "Muted" },
        { "polarity", make<RecordingPolarityHandler>(), 4, 2, 1, { 2 }, "OnStateChanged",
          "Inverted" },
        { "pan-balance", make<RecordingPanBalanceHandler>(), 4, 3, 1, { 0x3F, 0, 0, 0 },
          "OnPositionChanged", "0.500000" },
        { "delay", make<RecordingDelayHandler>(), 4, 2, 1, { 0x3F, 0x80, 0, 0 },
          "OnDelayTimeChanged", "1.000000" },
        { "extended delay", make<RecordingDelayExtendedHandler>(), 5, 2, 1,
          { 0x3F, 0, 0, 0, 3 }, "OnDelayValueChanged", "" },
        { "switch", make<RecordingSwitchHandler>(), 4, 4, 1, { 0, 3 }, "OnPositionChanged", "3" },
        { "boolean", make<RecordingTypedActuatorHandler<OcaBooleanActuatorProxy, bool>>(), 5, 2, 1,
          { 1 }, "OnSettingChanged", "true" },
        { "int8", make<RecordingTypedActuatorHandler<OcaInt8ActuatorProxy, std::int8_t>>(), 5, 2,
          1, { 0xFE }, "OnSettingChanged", "-2" },
        { "int16", make<RecordingTypedActuatorHandler<OcaInt16ActuatorProxy, std::int16_t>>(), 5,
          2, 1, { 0xFF, 0xFE }, "OnSettingChanged", "-2" },
        { "int32", make<RecordingTypedActuatorHandler<OcaInt32ActuatorProxy, std::int32_t>>(), 5,
          2, 1, { 0xFF, 0xFF, 0xFF, 0xFE }, "OnSettingChanged", "-2" },
        { "int64", make<RecordingTypedActuatorHandler<OcaInt64ActuatorProxy, std::int64_t>>(), 5,
          2, 1, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE }, "OnSettingChanged", "-2" },
        { "uint8", make<RecordingTypedActuatorHandler<OcaUint8ActuatorProxy, std::uint8_t>>(), 5,
          2, 1, { 0xFE }, "OnSettingChanged", "254" },
        { "uint16", make<RecordingTypedActuatorHandler<OcaUint16ActuatorProxy, std::uint16_t>>(),
          5, 2, 1, { 0xFF, 0xFE }, "OnSettingChanged", "65534" },
        { "uint32", make<RecordingTypedActuatorHandler<OcaUint32ActuatorProxy, std::uint32_t>>(),
          5, 2, 1, { 0, 0, 0, 9 }, "OnSettingChanged", "9" },
        { "uint64", make<RecordingTypedActuatorHandler<OcaUint64ActuatorProxy, std::uint64_t>>(),
          5, 2, 1, { 0, 0, 0, 1, 0, 0, 0, 2 }, "OnSettingChanged", "4294967298" },
        { "float32", make<RecordingTypedActuatorHandler<OcaFloat32ActuatorProxy, float>>(), 5, 2,
          1, { 0x40, 0x20, 0, 0 }, "OnSettingChanged", "2.500000" },
        { "float64", make<RecordingTypedActuatorHandler<OcaFloat64ActuatorProxy, double>>(), 5, 2,
          1, { 0x40, 0x04, 0, 0, 0, 0, 0, 0 }, "OnSettingChanged", "2.500000" },
        { "string", make<RecordingTypedActuatorHandler<OcaStringActuatorProxy, OcaString>>(), 5, 2,
          1, { 0, 3, 'a', 'b', 'c' }, "OnSettingChanged", "abc" },
        { "bitstring", make<RecordingBitstringHandler>(), 5, 2, 1, bitstringBytes(),
          "OnBitstringChanged", "nrBits: 9" },
        { "temperature", make<RecordingTemperatureHandler>(), 4, 2, 1, { 0x41, 0xA0, 0, 0 },
          "OnTemperatureChanged", "20.000000" },
        { "subscription manager", make<RecordingSubscriptionManagerHandler>(), 3, 2, 1, { 1 },
          "OnStateChanged", "Normal" },
    };
    return table;
}

Kind const &kind(QString const &name)
{
    for (Kind const &entry : kinds()) {
        if (name == entry.name) {
            return entry;
        }
    }
    qFatal("no handler kind %s", qPrintable(name));
    return kinds().front();
}

const Bytes Context { 0xC1, 0xC2, 0xC3 };
} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestOcaWorkerProxyHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notifications_data();
    void notifications();
    void eventIDs();

private:
    static Ocp1TestStack::Options options()
    {
        Ocp1TestStack::Options options;
        options.runLoop = false;
        options.createNetwork = false;
        return options;
    }
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
};

void TestOcaWorkerProxyHandlers::initTestCase()
{
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options());
}

void TestOcaWorkerProxyHandlers::cleanupTestCase()
{
    m_stack.reset();
}

// Rows: the handler kind, the notification (count and bytes), the hook expected (empty: none)
// with its value bytes, value text and change type, and the warning status (-1: none).
void TestOcaWorkerProxyHandlers::notifications_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<Bytes>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("warning");

    auto deliver = [](QString const &name, QString const &kindName,
                      ProxyNotificationBuilder const &n, QString hook, Bytes value, QString text,
                      int change = 1) {
        QTest::newRow(qPrintable(name)) << kindName << int(n.Count()) << n.Bytes() << hook
                                        << value << text << change << -1;
    };
    auto refuse = [](QString const &name, QString const &kindName,
                     ProxyNotificationBuilder const &n, int warning = 6) {
        QTest::newRow(qPrintable(name)) << kindName << int(n.Count()) << n.Bytes() << QString()
                                        << Bytes() << QString() << 0 << warning;
    };
    using N = ProxyNotificationBuilder;

    const Bytes latency = ProxyWire(0.25f);
    for (Kind const &k : kinds()) {
        const QString name = k.name;
        if (k.level == 0) {
            // No level of its own: 3 and 4 end at the worker handler.
            refuse(name + " level 3", name, N::Property(3, 1, { 1 }).Context(Context));
            refuse(name + " level 4", name, N::Property(4, 1, { 1 }).Context(Context));
        } else {
            auto own = [&] { return N::Property(k.level, k.index, k.value).Context(Context); };
            deliver(name + " own property", name, own(), k.hook, k.value, k.text);
            refuse(name + " unknown index", name,
                   N::Property(k.level, k.unknownIndex, k.value).Context(Context));
            refuse(name + " third parameter", name, own().ThirdParameter());
            refuse(name + " trailing byte", name, own().Trailing({ 0xEE }));
            refuse(name + " cut change type", name, own().Cut(1));
            for (int change = 1; change <= 6; ++change) {
                deliver(name + " change type " + QString::number(change), name,
                        own().ChangeType(static_cast<unsigned char>(change)), k.hook, k.value,
                        k.text, change);
            }
            for (int change : { 0, 7 }) {
                refuse(name + " change type " + QString::number(change), name,
                       own().ChangeType(static_cast<unsigned char>(change)));
            }
        }
        if (name != "subscription manager") {
            deliver(name + " latency", name, N::Property(2, 5, latency).Context(Context),
                    "OnLatencyChanged", latency, "0.250000");
            refuse(name + " root level", name, N::Property(1, 1, { 1 }).Context(Context));
        }
    }

    // Values that need more than the sample.
    deliver("empty context", "gain", N::Property(4, 1, { 0xC0, 0xC0, 0, 0 }), "OnGainChanged",
            { 0xC0, 0xC0, 0, 0 }, "-6.000000");
    deliver("mute 2", "mute", N::Property(4, 1, { 2 }).Context(Context), "OnStateChanged", { 2 },
            "Unmuted");
    for (unsigned char state : { 0, 3 }) {
        refuse("mute byte " + QString::number(state), "mute",
               N::Property(4, 1, { state }).Context(Context));
        refuse("polarity byte " + QString::number(state), "polarity",
               N::Property(4, 1, { state }).Context(Context));
    }
    deliver("bool byte 5 is true", "worker", N::Property(2, 1, { 5 }).Context(Context),
            "OnEnabledChanged", { 1 }, "true");
    deliver("boolean setting byte 0x80", "boolean", N::Property(5, 1, { 0x80 }).Context(Context),
            "OnSettingChanged", { 1 }, "true");
    deliver("extended delay time through the delay handler", "extended delay",
            N::Property(4, 1, { 0x3F, 0x80, 0, 0 }).Context(Context), "OnDelayTimeChanged",
            { 0x3F, 0x80, 0, 0 }, "1.000000");
    refuse("extended delay unit 4", "extended delay",
           N::Property(5, 1, { 0x3F, 0, 0, 0, 4 }).Context(Context));
    deliver("pan-balance midpoint gain", "pan-balance",
            N::Property(4, 2, { 0xC0, 0xC0, 0, 0 }).Context(Context), "OnMidpointGainChanged",
            { 0xC0, 0xC0, 0, 0 }, "-6.000000");
    OcaList<OcaString> names;
    names.Add(OcaString("A"));
    names.Add(OcaString("B"));
    deliver("switch names", "switch", N::Property(4, 2, ProxyWire(names)).Context(Context),
            "OnPositionNamesChanged", ProxyWire(names), QString::fromStdString(
                                                            ValueToString(names).GetText()));
    OcaList<bool> enables;
    for (int i = 0; i < 10; ++i) {
        enables.Add(i % 3 == 0);
    }
    deliver("switch ten enables", "switch", N::Property(4, 3, ProxyWire(enables)).Context(Context),
            "OnPositionEnableChanged", ProxyWire(enables),
            QString::fromStdString(ValueToString(enables).GetText()));
    refuse("switch enables one short", "switch",
           N::Property(4, 3, ProxyWire(enables)).Context(Context).Cut(2));
    OcaList<OcaPort> ports;
    ports.Add(OcaPort(4100, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In 1")));
    ports.Add(OcaPort(4101, OcaPortID(OCAPORTMODE_OUTPUT, 7), OcaString("Out 7")));
    deliver("port list", "gain", N::Property(2, 2, ProxyWire(ports)).Context(Context),
            "OnPortsChanged", ProxyWire(ports),
            QString::fromStdString(ValueToString(ports).GetText()));
    deliver("empty port list", "worker",
            N::Property(2, 2, ProxyWire(std::uint16_t(0))).Context(Context).ChangeType(6),
            "OnPortsChanged", ProxyWire(std::uint16_t(0)),
            QString::fromStdString(ValueToString(OcaList<OcaPort>()).GetText()), 6);
    refuse("port mode 3", "worker",
           N::Property(2, 2, { 0, 1, 0, 0, 0x10, 0x04, 3, 0, 1, 0, 0 }).Context(Context));
    deliver("context of 300 bytes", "uint32",
            N::Property(5, 1, { 0, 0, 0, 9 }).Context(Bytes(300, 0xAB)), "OnSettingChanged",
            { 0, 0, 0, 9 }, "9");

    // The subscription manager's own events.
    deliver("events disabled", "subscription manager", N::EventsDisabled().Context(Context),
            "OnEventsDisabled", {}, "", 0);
    refuse("events disabled with a byte more", "subscription manager",
           N::EventsDisabled().Context(Context).Trailing({ 0 }));
    refuse("events disabled with a third parameter", "subscription manager",
           N::EventsDisabled().Context(Context).ThirdParameter());
    const OcaList<std::uint32_t> none;
    deliver("synchronize empty", "subscription manager", N::SynchronizeState({}).Context(Context),
            "OnSynchronizeState", ProxyWire(none),
            QString::fromStdString(ValueToString(none).GetText()), 0);
    OcaList<std::uint32_t> two;
    two.Add(4096);
    two.Add(4097);
    deliver("synchronize with trailing bytes", "subscription manager",
            N::SynchronizeState({ 4096, 4097 }).Context(Context).Trailing({ 1, 2, 3 }),
            "OnSynchronizeState", ProxyWire(two),
            QString::fromStdString(ValueToString(two).GetText()), 0);
    refuse("synchronize cut list", "subscription manager",
           N::SynchronizeState({ 4096 }).Context(Context).Cut(1));
    refuse("subscription event 3.3", "subscription manager", N::Event(3, 3).Context(Context));
    refuse("subscription level-2 event", "subscription manager", N::Event(2, 1).Context(Context),
           2);
    refuse("subscription level-2 property", "subscription manager",
           N::Property(2, 1, { 1 }).Context(Context));
    refuse("worker event 1.2", "worker", N::Event(1, 2).Context(Context));
    refuse("worker level-4 event", "switch", N::Event(4, 1).Context(Context), 2);
}

// The hook gets session 7, the caller's context and the event's emitter 0x1234 (not the
// handler's own number, and nobody checks a subscription: proxies never filter).
void TestOcaWorkerProxyHandlers::notifications()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);
    QFETCH(QString, hook);
    QFETCH(Bytes, value);
    QFETCH(QString, text);
    QFETCH(int, change);
    QFETCH(int, warning);

    std::uint32_t ono = 9500;
    for (Kind const &k : kinds()) {
        if (kind == k.name) {
            break;
        }
        ++ono;
    }
    std::unique_ptr<OcaEventHandler> handler = ::kind(kind).factory(ono);
    const std::size_t before = m_sink.entries().size();
    QCOMPARE(ProxyNotificationBuilder::Deliver(*handler, Session,
                                               static_cast<unsigned char>(count), bytes),
             OCASTATUS_OK);

    const auto records = dynamic_cast<ProxyHookLog &>(*handler).Records();
    std::vector<std::string> invalid;
    const auto entries = m_sink.entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        if (entries[i].line.find("Invalid event data") != std::string::npos) {
            invalid.push_back(entries[i].line);
        }
    }
    if (hook.isEmpty()) {
        QVERIFY(records.empty());
        QCOMPARE(invalid.size(), std::size_t(1));
        const std::string expected =
            "Invalid event data (status = " + std::to_string(warning) + ")";
        QVERIFY2(invalid[0].find(expected) != std::string::npos, invalid[0].c_str());
        QVERIFY2(invalid[0].find("Warning") != std::string::npos, invalid[0].c_str());
        return;
    }
    QVERIFY2(invalid.empty(), invalid.empty() ? "" : invalid[0].c_str());
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(records[0].hook), hook);
    QCOMPARE(records[0].sessionID, Session);
    const std::size_t contextSize = (std::size_t(bytes[0]) << 8) | bytes[1];
    QCOMPARE(records[0].context, Bytes(bytes.begin() + 2, bytes.begin() + 2 + contextSize));
    QCOMPARE(records[0].emitterONo, Emitter);
    QCOMPARE(records[0].value, value);
    if (!text.isEmpty()) {
        QCOMPARE(QString::fromStdString(records[0].text), text);
    }
    QCOMPARE(records[0].changeType, change);
}

void TestOcaWorkerProxyHandlers::eventIDs()
{
    std::vector<OcaEventID const *> disabled(8), synchronize(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            disabled[i] = &OcaSubscriptionManagerProxy::EventHandler::GetEventsDisabledEventID();
            synchronize[i] =
                &OcaSubscriptionManagerProxy::EventHandler::GetSynchronizeStateEventID();
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (int i = 1; i < 8; ++i) {
        QCOMPARE(disabled[i], disabled[0]);
        QCOMPARE(synchronize[i], synchronize[0]);
    }
    QVERIFY(disabled[0] != synchronize[0]);
    QCOMPARE(*disabled[0], OcaEventID(3, 1));
    QCOMPARE(*synchronize[0], OcaEventID(3, 2));
}

QTEST_GUILESS_MAIN(TestOcaWorkerProxyHandlers)
#include "tst_ocaworkerproxyhandlers.moc"
