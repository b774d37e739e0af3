// The device-manager property, the device commands and the EQ band property against a
// scripted device, counted at the device.

#include "COcaDeviceCommands.h"
#include "COcaLib.h"
#include "OcaLibRig.h"
#include "qvOcaFilterLxProperty.h"
#include "qvOcaMultiValueProperty.h"

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "CqvOcaLoginLevelProxy.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;
using Bytes = std::vector<unsigned char>;
using Command = std::function<bool(quint16 session)>;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Command)

namespace {
constexpr quint32 DeviceNameOno = 0x1000010D;
constexpr quint32 LoginOno = 10000;
constexpr quint32 AlarmOno = 10001;
constexpr quint32 ClearOno = 10002;
constexpr quint32 PresetOno = 10003;
// Box 7: the band's parameters 1792 on, the band object 2047.
constexpr quint32 FrequencyOno = 0x10000700;
constexpr quint32 QOno = 0x10000701;
constexpr quint32 GainOno = 0x10000702;
constexpr quint32 BandOno = 0x100007FF;
const std::uint16_t Agent = CqvOcaClearSettingsProxy::Level;
const std::uint16_t Band = CqvOcaFilterLxProxy::Level;

// Runs the operation on a fresh command with the session.
template<typename T> Command on(quint32 ono, std::function<bool(T &)> operation)
{
    return [ono, operation](quint16 session) {
        T command { COcaObjectNumber(ono) };
        command.setSessionId(session);
        return operation(command);
    };
}

class ExposedDeviceManager : public COcaDeviceManagerProperty
{
public:
    using COcaDeviceManagerProperty::COcaDeviceManagerProperty;
    using COcaDeviceManagerProperty::endGetValue;
};

Bytes bandReply(float frequency, float q, float gain)
{
    CqvOcaFilterLxBand band;
    band.frequency = frequency;
    band.q = q;
    band.passbandGain = gain;
    OcaBlob blob;
    band.toBlob(blob);
    return ProxyCounted(1, ProxyWire(blob));
}
} // namespace

class TestOcaMultiValue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void multiValueKinds();
    void deviceManagerCountsPerSession();
    void deviceManagerSessionLeavesDuringAdd();
    void deviceManagerValues();
    void commandsWithoutSession();
    void commandsOnTheWire_data();
    void commandsOnTheWire();
    void commandCompletions();
    void bandSharedSubscriptionAndRead();
    void bandRecordsReport();
    void bandSets();
    void bandDeviceIdAndEmptyAnswer();
};

void TestOcaMultiValue::init()
{
    COcaDeviceManagerProperty::m_subscribeCounter.clear();
    COcaFilterLxProperty::m_subscribeCounter.clear();
    COcaFilterLxProperty::m_getEqBandFlag.clear();
}

void TestOcaMultiValue::multiValueKinds()
{
    const QList<QPair<quint32, int>> rows {
        { 10, 7 },         { 10000, 6 },      { 10001, 9 },        { 10002, 5 },
        { 10003, 8 },      { 0x1000010D, 1 }, { FrequencyOno, 4 }, { 0x10000709, 4 },
        { 0x1000070A, 0 }, { 11, 0 },         { 0x2000000A, 0 }
    };
    for (const auto &row : rows) {
        QCOMPARE(AOcaMultiValueProperty::isMultiValueTypeProperty(row.first), row.second);
    }
}

void TestOcaMultiValue::deviceManagerCountsPerSession()
{
    OcaLibRig rig;
    const quint16 session = rig.session();
    COcaDeviceManagerProperty first(COcaDeviceManagerProperty::DeviceName, DeviceNameOno);
    COcaDeviceManagerProperty second(COcaDeviceManagerProperty::DeviceName, DeviceNameOno);
    first.setSessionId(session);
    second.setSessionId(session);

    QCOMPARE(first.addSubscription(), 0);
    QCOMPARE(COcaDeviceManagerProperty::m_subscribeCounter.value(session), 1u);
    QCOMPARE(second.addSubscription(), 0);
    QCOMPARE(COcaDeviceManagerProperty::m_subscribeCounter.value(session), 2u);
    QCOMPARE(rig.adds(), 1u);
    QCOMPARE(rig.sent(4, 3, 1).front().bytes, OcaLibRig::addSubscriptionBytes(1, 9500));

    QCOMPARE(first.removeSubscription(), 0);
    QCOMPARE(rig.removes(), 0u);
    QCOMPARE(second.removeSubscription(), 0);
    QCOMPARE(rig.removes(), 1u);
    QVERIFY(!COcaDeviceManagerProperty::m_subscribeCounter.contains(session));

    COcaDeviceManagerProperty none(COcaDeviceManagerProperty::DeviceName, DeviceNameOno);
    QCOMPARE(none.addSubscription(), 9);
    QCOMPARE(none.removeSubscription(), 9);
}

void TestOcaMultiValue::deviceManagerSessionLeavesDuringAdd()
{
    OcaLibRig rig;
    const quint16 session = rig.session();
    COcaDeviceManagerProperty name(COcaDeviceManagerProperty::DeviceName, DeviceNameOno);
    name.setSessionId(session);
    QVERIFY(name.monitorProperty(true, nullptr, false));
    QCOMPARE(rig.adds(), 1u);
    name.setSessionId(0);
    QVERIFY(!COcaDeviceManagerProperty::m_subscribeCounter.contains(session));
    name.setSessionId(session);
    QCOMPARE(rig.adds(), 2u);
    QCOMPARE(rig.count(1, OcaDeviceManagerProxy::Level, 4), 1u);
}

void TestOcaMultiValue::deviceManagerValues()
{
    OcaLibRig rig;
    rig.answer(1, OcaDeviceManagerProxy::Level, 4, ProxyCounted(1, ProxyWire(OcaString("Amp"))));
    COcaDeviceManagerProperty name(COcaDeviceManagerProperty::DeviceName, DeviceNameOno);
    name.setSessionId(rig.session());
    QSignalSpy changed(&name, &COcaDeviceProperty::valueChanged);
    QVERIFY(name.requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(changed.front().at(1), QVariant(QStringLiteral("Amp")));

    QVERIFY(name.sendValue(QStringLiteral("\u00C4mp")));
    QCOMPARE(rig.sent(1, OcaDeviceManagerProxy::Level, 5).front().bytes,
             ProxyWire(OcaString("\xC3\x84mp")));

    COcaDeviceManagerProperty serial(COcaDeviceManagerProperty::SerialNumber, DeviceNameOno);
    serial.setSessionId(rig.session());
    const std::size_t before = rig.total();
    QVERIFY(!serial.sendValue(QStringLiteral("x")));
    QCOMPARE(rig.total(), before);

    ExposedDeviceManager unnamed;
    unnamed.setSessionId(rig.session());
    QVariant value(5);
    QCOMPARE(unnamed.endGetValue(1, value), 9);
    QCOMPARE(value, QVariant(5));
}

void TestOcaMultiValue::commandsWithoutSession()
{
    OcaLibRig rig;
    COcaAlarmLevelCommand alarm(AlarmOno);
    COcaLoginLevelCommand login(LoginOno);
    COcaDeviceTimeCommand time(10);
    COcaClearDeviceCommand clear(ClearOno);
    COcaDevicePresetCommand preset(PresetOno);
    QVERIFY(!alarm.setAlaramLevel(true));
    QVERIFY(!alarm.getAlarmLevel());
    QVERIFY(!login.getLoginLevel());
    QVERIFY(!login.setLoginLevel(2));
    QVERIFY(!time.getDeviceTime());
    QVERIFY(!time.setDeviceTime(1));
    for (quint16 code = 1; code <= 15; ++code) {
        QVERIFY(!clear.beginSetValue(code, QVariant(1)));
    }
    for (quint16 code = 1; code <= 5; ++code) {
        QVERIFY(!preset.beginSetValue(code, QVariant(1)));
    }
    QVERIFY(!preset.requestCurrentNumber());
    QCOMPARE(rig.total(), 0u);
    for (COcaDeviceProperty *command :
         std::initializer_list<COcaDeviceProperty *> { &alarm, &login, &time, &clear, &preset }) {
        QCOMPARE(command->handleCount(), 0);
        QVERIFY(command->canDestroy());
        QVERIFY(command->isToDestroyAfterSend());
        QCOMPARE(command->subscriptionMode(), COcaDeviceProperty::NoSubscription);
    }
}

void TestOcaMultiValue::commandsOnTheWire_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("ono");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<Bytes>("bytes");

    using Clear = COcaClearDeviceCommand;
    using Preset = COcaDevicePresetCommand;
    const int agent = Agent;
    QTest::newRow("clearTarvex(3, 1)")
        << on<Clear>(ClearOno, [](Clear &c) { return c.clearTarvex(3, 1); }) << true
        << int(ClearOno) << agent << 2048 << ProxyWire(std::uint8_t(3), std::uint8_t(1));
    QTest::newRow("clearEq(2)") << on<Clear>(ClearOno, [](Clear &c) { return c.clearEq(2); })
                                << true << int(ClearOno) << agent << 4
                                << ProxyWire(std::uint8_t(2), std::uint16_t(0));
    QTest::newRow("code 5 with 300")
        << on<Clear>(ClearOno, [](Clear &c) { return c.beginSetValue(5, QVariant(300)); }) << true
        << int(ClearOno) << agent << 8 << ProxyWire(std::uint16_t(44));
    QTest::newRow("clearAllInputGains")
        << on<Clear>(ClearOno, [](Clear &c) { return c.clearAllInputGains(); }) << true
        << int(ClearOno) << agent << 8192 << ProxyWire(std::uint16_t(0));
    QTest::newRow("clearId") << on<Clear>(ClearOno, [](Clear &c) { return c.clearId(); }) << true
                             << int(ClearOno) << agent << 4096 << Bytes {};
    QTest::newRow("clear code 16")
        << on<Clear>(ClearOno, [](Clear &c) { return c.beginSetValue(16, QVariant(1)); }) << false
        << int(ClearOno) << agent << 0 << Bytes {};
    QTest::newRow("backupAndLoad(2, 5)")
        << on<Preset>(PresetOno, [](Preset &p) { return p.backupAndLoad(2, 5); }) << true
        << int(PresetOno) << agent << 1 << ProxyWire(std::uint8_t(2), std::uint8_t(5));
    QTest::newRow("preset load 7")
        << on<Preset>(PresetOno, [](Preset &p) { return p.load(7); }) << true << int(PresetOno)
        << agent << 3 << ProxyWire(std::uint8_t(7));
    QTest::newRow("requestCurrentNumber")
        << on<Preset>(PresetOno, [](Preset &p) { return p.requestCurrentNumber(); }) << true
        << int(PresetOno) << agent << 5 << Bytes {};
    QTest::newRow("preset code 6")
        << on<Preset>(PresetOno, [](Preset &p) { return p.beginSetValue(6, QVariant(1)); }) << false
        << int(PresetOno) << agent << 0 << Bytes {};
    QTest::newRow("setAlaramLevel")
        << on<COcaAlarmLevelCommand>(AlarmOno, [](auto &a) { return a.setAlaramLevel(true); })
        << true << int(AlarmOno) << agent << 2 << ProxyWire(true);
    QTest::newRow("setLoginLevel")
        << on<COcaLoginLevelCommand>(LoginOno, [](auto &l) { return l.setLoginLevel(5); }) << true
        << int(LoginOno) << agent << 2 << ProxyWire(std::uint8_t(5));
    QTest::newRow("setDeviceTime") << on<COcaDeviceTimeCommand>(10, [](auto &t) {
        return t.setDeviceTime(0x0102030405060708ull);
    }) << true << 9 << 3 << 2 << ProxyWire(std::uint64_t(0x0102030405060708ull));
}

void TestOcaMultiValue::commandsOnTheWire()
{
    QFETCH(Command, command);
    QFETCH(bool, sent);
    QFETCH(int, ono);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(Bytes, bytes);

    OcaLibRig rig;
    QCOMPARE(command(rig.session()), sent);
    QCOMPARE(rig.total(), sent ? 1u : 0u);
    if (sent) {
        const auto commands = rig.sent(quint32(ono), std::uint16_t(level), std::uint16_t(index));
        QVERIFY2(commands.size() == 1, qPrintable(describe(rig.rig.device.Commands())));
        QCOMPARE(commands.front().bytes, bytes);
    }
}

void TestOcaMultiValue::commandCompletions()
{
    OcaLibRig rig;
    rig.answer(ClearOno, Agent, 4);
    rig.answer(ClearOno, Agent, 1, { 0 }, OCASTATUS_NOT_IMPLEMENTED);
    rig.answer(LoginOno, Agent, 1, ProxyCounted(1, ProxyWire(std::uint8_t(4))));

    COcaClearDeviceCommand clear(ClearOno);
    clear.setSessionId(rig.session());
    QSignalSpy finished(&clear, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(clear.clearEq(2));
    QVERIFY(clear.clearAll()); // answered with an error: still finished, nothing reported
    QSignalSpy clearChanged(&clear, &COcaDeviceProperty::valueChanged);
    QCOMPARE(clear.handleCount(), 2);
    QVERIFY(!clear.canDestroy());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 3000);
    QVERIFY(clear.canDestroy());
    QCOMPARE(clearChanged.size(), 0);

    COcaLoginLevelCommand login(LoginOno);
    login.setSessionId(rig.session());
    QSignalSpy changed(&login, &COcaDeviceProperty::valueChanged);
    QVERIFY(login.getLoginLevel());
    QVERIFY(!login.canDestroy());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(changed.front().at(1).userType(), int(QMetaType::Int));
    QCOMPARE(changed.front().at(1), QVariant(4));
    QVERIFY(login.canDestroy());

    // Destroyed with a request outstanding: the set ends first.
    auto held = std::make_unique<COcaClearDeviceCommand>(ClearOno);
    held->setSessionId(rig.session());
    QVERIFY(held->clearLog());
    QSignalSpy heldFinished(held.get(), &COcaDeviceProperty::sendValueFinished);
    held.reset();
    QCOMPARE(heldFinished.size(), 1);
}

void TestOcaMultiValue::bandSharedSubscriptionAndRead()
{
    OcaLibRig rig;
    rig.answer(OcaLibRig::SubscriptionManager, 3, 1);
    rig.answer(BandOno, Band, 21, bandReply(1000.0f, 0.7f, -3.0f));
    COcaFilterLxProperty frequency(COcaFilterLxProperty::Frequency, FrequencyOno);
    COcaFilterLxProperty q(COcaFilterLxProperty::Q, QOno);
    COcaFilterLxProperty gain(COcaFilterLxProperty::PassbandGain, GainOno);
    QSignalSpy band(&frequency, &COcaFilterLxProperty::eqBandChanged);
    for (COcaFilterLxProperty *p : { &frequency, &q, &gain }) {
        p->setDeviceId(1);
        p->setSessionId(rig.session());
        QVERIFY(p->monitorProperty(true, nullptr, true));
    }
    QCOMPARE(rig.adds(), 1u);
    QCOMPARE(rig.sent(4, 3, 1).front().bytes, OcaLibRig::addSubscriptionBytes(BandOno, 9509));
    QCOMPARE(rig.count(BandOno, Band, 21), 1u);
    QCOMPARE(COcaFilterLxProperty::m_subscribeCounter.value(frequency.bandKey()), 3u);
    QTRY_COMPARE_WITH_TIMEOUT(band.size(), 1, 3000);
    QCOMPARE(band.front().at(0).toUInt(), BandOno);

    QVERIFY(frequency.monitorProperty(false, nullptr, false));
    QVERIFY(q.monitorProperty(false, nullptr, false));
    QCOMPARE(rig.removes(), 0u);
    QVERIFY(gain.monitorProperty(false, nullptr, false));
    QCOMPARE(rig.removes(), 1u);
    QCOMPARE(rig.sent(4, 3, 2).front().targetONo, 4u);

    QVERIFY(frequency.requestValue());
    QCOMPARE(rig.count(BandOno, Band, 21), 2u);
}

void TestOcaMultiValue::bandRecordsReport()
{
    COcaFilterLxProperty frequency(COcaFilterLxProperty::Frequency, FrequencyOno);
    COcaFilterLxProperty gain(COcaFilterLxProperty::PassbandGain, GainOno);
    COcaFilterLxProperty order(COcaFilterLxProperty::Order, 0x10000705);
    COcaFilterLxProperty none;
    QSignalSpy frequencyChanged(&frequency, &COcaDeviceProperty::valueChanged);
    QSignalSpy gainChanged(&gain, &COcaDeviceProperty::valueChanged);
    QSignalSpy orderChanged(&order, &COcaDeviceProperty::valueChanged);
    QSignalSpy noneChanged(&none, &COcaDeviceProperty::valueChanged);

    CqvOcaFilterLxBand band;
    band.frequency = 1000.0f;
    band.passbandGain = std::nanf("");
    band.order = 3;
    for (int i = 0; i < 3; ++i) {
        for (COcaFilterLxProperty *p : { &frequency, &gain, &order, &none }) {
            p->onEqValueChanged(&band);
        }
        if (i == 1) {
            frequency.forceValueChanged();
        }
    }
    QCOMPARE(frequencyChanged.size(), 2); // the first record, then after the forced report
    QCOMPARE(frequencyChanged.front().at(0).toUInt(), FrequencyOno);
    QCOMPARE(frequencyChanged.front().at(1), QVariant(1000.0f));
    QCOMPARE(gainChanged.size(), 3); // NaN always counts as changed
    QCOMPARE(orderChanged.size(), 1);
    QCOMPARE(orderChanged.front().at(1), QVariant(3));
    QCOMPARE(noneChanged.size(), 0);
}

void TestOcaMultiValue::bandSets()
{
    OcaLibRig rig;
    COcaFilterLxProperty order(COcaFilterLxProperty::Order, 0x10000705);
    COcaFilterLxProperty enabled(COcaFilterLxProperty::FilterEnabled, 0x10000704);
    COcaFilterLxProperty frequency(COcaFilterLxProperty::Frequency, FrequencyOno);
    COcaFilterLxProperty none(COcaFilterLxProperty::NoProperty, 0x10000709);
    for (COcaFilterLxProperty *p : { &order, &enabled, &frequency, &none }) {
        p->setSessionId(rig.session());
    }
    QVERIFY(order.sendValue(1.6));
    QCOMPARE(rig.sent(BandOno, Band, 10).front().bytes, ProxyWire(std::uint8_t(1)));
    QVERIFY(enabled.sendValue(0.0));
    QCOMPARE(rig.sent(BandOno, Band, 20).front().bytes, ProxyWire(false));
    QVERIFY(frequency.sendValue(250));
    QCOMPARE(rig.sent(BandOno, OcaFilterParametricProxy::Level, 2).front().bytes,
             ProxyWire(250.0f));
    const std::size_t before = rig.total();
    QVERIFY(!none.sendValue(1));
    QCOMPARE(rig.total(), before);
}

void TestOcaMultiValue::bandDeviceIdAndEmptyAnswer()
{
    OcaLibRig rig;
    rig.answer(BandOno, Band, 21, ProxyCounted(1, ProxyWire(OcaBlob())));
    COcaFilterLxProperty frequency(COcaFilterLxProperty::Frequency, FrequencyOno);
    frequency.setDeviceId(1);
    frequency.setSessionId(rig.session());
    QSignalSpy band(&frequency, &COcaFilterLxProperty::eqBandChanged);
    QVERIFY(frequency.requestValue());
    const quint64 first = frequency.bandKey();
    QVERIFY(COcaFilterLxProperty::m_getEqBandFlag.value(first));

    frequency.setDeviceId(2);
    QVERIFY(!COcaFilterLxProperty::m_getEqBandFlag.contains(first));
    QVERIFY(COcaFilterLxProperty::m_getEqBandFlag.value(frequency.bandKey()));

    // The empty answer is no band: nothing reported, the next request reads again.
    QTRY_COMPARE_WITH_TIMEOUT(frequency.handleCount(), 0, 3000);
    QCOMPARE(band.size(), 0);
    QVERIFY(!COcaFilterLxProperty::m_getEqBandFlag.value(frequency.bandKey()));
}

QTEST_GUILESS_MAIN(TestOcaMultiValue)
#include "tst_ocamultivalue.moc"
