// The single-value wrappers against a scripted device: what they put on the wire, what they
// read, how they subscribe and end their handles.

#include "AsyncDelegates.h"
#include "COcaActuatorWrappers.h"
#include "COcaLib.h"
#include "COcaSensorWrappers.h"
#include "OcaLibRig.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;
using Bytes = std::vector<unsigned char>;
using Make = std::function<COcaDeviceProperty *()>;
using Write = std::function<bool(COcaDeviceProperty &)>;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Write)

namespace {
constexpr quint32 Ono = 0x10000105;

template<typename T> Make maker()
{
    return [] {
        return new T(COcaObjectNumber(Ono));
    };
}
Write sending(const QVariant &value)
{
    return [value](COcaDeviceProperty &p) {
        return p.sendValue(value);
    };
}
template<typename... T> Bytes ranged(T... values)
{
    return ProxyCounted(3, ProxyWire(values...));
}
template<typename T> Bytes single(T value)
{
    return ProxyCounted(1, ProxyWire(value));
}
Bytes utf8(const char *text)
{
    return ProxyWire(OcaString(text));
}
} // namespace

class TestOcaWrappers : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void monitoringOnTheWire();
    void subscriptionStatuses();
    void clearHandlesEndsEverything();
    void anAnswerEndsItsOwnRequest();
    void delegateAtFirstRequest_data();
    void delegateAtFirstRequest();
    void arrayData();
};

void TestOcaWrappers::conversions_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<Write>("write");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("setIndex");
    QTest::addColumn<Bytes>("setBytes"); // empty: refused, nothing sent
    QTest::addColumn<int>("getIndex");
    QTest::addColumn<Bytes>("getReply"); // empty: no read
    QTest::addColumn<QVariant>("read");

    using namespace Actuator;
    using namespace Sensor;
    const Bytes none;
    const int gain = OcaGainProxy::Level;
    const int mute = OcaMuteProxy::Level;
    const int swtch = OcaSwitchProxy::Level;
    const int delay = OcaDelayProxy::Level;
    const int int32 = OcaInt32ActuatorProxy::Level;
    const int uint32 = OcaUint32ActuatorProxy::Level;
    const int float32 = OcaFloat32ActuatorProxy::Level;
    const int text = OcaStringActuatorProxy::Level;
    const int wink = CqvOcaWinkActuatorProxy::Level;

    QTest::newRow("gain") << maker<COcaGainActuator>() << sending(-6.5) << gain << 2
                          << ProxyWire(-6.5f) << 1 << ranged(-6.5f, -80.0f, 12.0f)
                          << QVariant(-6.5);
    QTest::newRow("mute 0.6 unmutes, muted reads 1")
        << maker<COcaMuteActuator>() << sending(0.6) << mute << 2 << ProxyWire(OCAMUTESTATE_UNMUTED)
        << 1 << single(OCAMUTESTATE_MUTED) << QVariant(1.0);
    QTest::newRow("mute 1 mutes, unmuted reads 0")
        << maker<COcaMuteActuator>() << sending(1) << mute << 2 << ProxyWire(OCAMUTESTATE_MUTED)
        << 1 << single(OCAMUTESTATE_UNMUTED) << QVariant(0.0);
    QTest::newRow("mute -1 mutes") << maker<COcaMuteActuator>() << sending(-1) << mute << 2
                                   << ProxyWire(OCAMUTESTATE_MUTED) << 1 << none << QVariant();
    QTest::newRow("switch 65537 is position 1")
        << maker<COcaSwitchActuator>() << sending(65537) << swtch << 2
        << ProxyWire(std::uint16_t(1)) << 1
        << ranged(std::uint16_t(3), std::uint16_t(0), std::uint16_t(7)) << QVariant(3);
    QTest::newRow("switch -1 refused") << maker<COcaSwitchActuator>() << sending(-1) << swtch << 2
                                       << none << 1 << none << QVariant();
    QTest::newRow("delay 20 ms sends 0.02 s, reads in ms")
        << maker<COcaDelayActuator>() << sending(20) << delay << 2 << ProxyWire(0.02f) << 1
        << ranged(0.0015f, 0.0f, 1.0f) << QVariant(double(0.0015f) * 1000.0);
    QTest::newRow("delay 0 sends 0") << maker<COcaDelayActuator>() << sending(0) << delay << 2
                                     << ProxyWire(0.0f) << 1 << none << QVariant();
    QTest::newRow("int32 truncates toward zero")
        << maker<COcaInt32Actuator>() << sending(-7.9) << int32 << 2 << ProxyWire(std::int32_t(-7))
        << 1 << ranged(std::int32_t(-3), std::int32_t(-10), std::int32_t(10)) << QVariant(-3);
    QTest::newRow("int32 beyond its range refused")
        << maker<COcaInt32Actuator>() << sending(3e9) << int32 << 2 << none << 1 << none
        << QVariant();
    QTest::newRow("uint32 top value")
        << maker<COcaUint32Actuator>() << sending(4294967295.0) << uint32 << 2
        << ProxyWire(std::uint32_t(4294967295u)) << 1
        << ranged(std::uint32_t(7), std::uint32_t(0), std::uint32_t(9)) << QVariant(7u);
    QTest::newRow("uint32 negative refused") << maker<COcaUint32Actuator>() << sending(-1) << uint32
                                             << 2 << none << 1 << none << QVariant();
    QTest::newRow("uint32 2^32 refused") << maker<COcaUint32Actuator>() << sending(4294967296.0)
                                         << uint32 << 2 << none << 1 << none << QVariant();
    QTest::newRow("float32") << maker<COcaFloat32Actuator>() << sending(2.5) << float32 << 2
                             << ProxyWire(2.5f) << 1 << ranged(1.25f, 0.0f, 4.0f) << QVariant(1.25);
    QTest::newRow("string in UTF-8")
        << maker<COcaStringActuator>() << sending(QStringLiteral("\u00C4")) << text << 2
        << utf8("\xC3\x84") << 1 << ProxyCounted(1, utf8("\xC3\x84"))
        << QVariant(QStringLiteral("\u00C4"));
    QTest::newRow("wink word") << maker<COcaWinkActuator>() << Write([](COcaDeviceProperty &p) {
        return static_cast<COcaWinkActuator &>(p).setWink(CqvOcaWinkActuator::qvWinkMode2, 0x45);
    }) << wink << 2 << ProxyWire(std::uint16_t(0x0205))
                               << 1 << single(std::uint16_t(0x0103)) << QVariant(0x0103);
    QTest::newRow("wink negative refused")
        << maker<COcaWinkActuator>() << sending(-2) << wink << 2 << none << 1 << none << QVariant();

    const int boolean = OcaBooleanSensorProxy::Level;
    QTest::newRow("boolean sensor reads a bool")
        << maker<COcaBooleanSensor>() << sending(1) << boolean << 2 << none << 1 << single(true)
        << QVariant(true);
    QTest::newRow("temperature sensor")
        << maker<COcaTemperatureSensor>() << sending(1) << int(OcaTemperatureSensorProxy::Level)
        << 2 << none << 1 << ranged(41.5f, -20.0f, 120.0f) << QVariant(41.5);
    QTest::newRow("audio level sensor")
        << maker<COcaAudioLevelSensor>() << sending(1) << int(OcaLevelSensorProxy::Level) << 2
        << none << 1 << ranged(-20.25f, -120.0f, 20.0f) << QVariant(-20.25);
    QTest::newRow("int32 sensor") << maker<COcaInt32Sensor>() << sending(5)
                                  << int(OcaInt32SensorProxy::Level) << 2 << none << 1
                                  << ranged(std::int32_t(-4), std::int32_t(-9), std::int32_t(9))
                                  << QVariant(-4);
    QTest::newRow("float32 sensor")
        << maker<COcaFloat32Sensor>() << sending(5) << int(OcaFloat32SensorProxy::Level) << 2
        << none << 1 << ranged(0.5f, 0.0f, 1.0f) << QVariant(0.5);
    QTest::newRow("string sensor")
        << maker<COcaStringSensor>() << sending("x") << int(OcaStringSensorProxy::Level) << 2
        << none << 1 << ProxyCounted(1, utf8("ok")) << QVariant(QStringLiteral("ok"));
}

void TestOcaWrappers::conversions()
{
    QFETCH(Make, make);
    QFETCH(Write, write);
    QFETCH(int, level);
    QFETCH(int, setIndex);
    QFETCH(Bytes, setBytes);
    QFETCH(int, getIndex);
    QFETCH(Bytes, getReply);
    QFETCH(QVariant, read);

    OcaLibRig rig;
    std::unique_ptr<COcaDeviceProperty> writer(make());
    writer->setSessionId(rig.session());
    QCOMPARE(write(*writer), !setBytes.empty());
    const auto sets = rig.sent(Ono, std::uint16_t(level), std::uint16_t(setIndex));
    QCOMPARE(sets.size(), setBytes.empty() ? 0u : 1u);
    if (!setBytes.empty()) {
        QCOMPARE(sets.front().bytes, setBytes);
        QCOMPARE(int(sets.front().count), 1);
    } else {
        QCOMPARE(rig.total(), 0u);
    }
    if (getReply.empty()) {
        return;
    }
    rig.answer(Ono, std::uint16_t(level), std::uint16_t(getIndex), getReply);
    std::unique_ptr<COcaDeviceProperty> reader(make());
    reader->setSessionId(rig.session());
    QSignalSpy changed(reader.get(), &COcaDeviceProperty::valueChanged);
    QVERIFY(reader->requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    const QVariant value = changed.front().at(1);
    QCOMPARE(value.userType(), read.userType());
    QCOMPARE(value, read);
    QCOMPARE(reader->value(), read);
    QCOMPARE(reader->handleCount(), 0);
}

void TestOcaWrappers::monitoringOnTheWire()
{
    OcaLibRig rig;
    rig.answer(OcaLibRig::SubscriptionManager, 3, 1);
    rig.answer(Ono, OcaGainProxy::Level, 1, ranged(-3.0f, -80.0f, 12.0f));
    Actuator::COcaGainActuator gain(Ono);
    gain.setSessionId(rig.session());
    QSignalSpy changed(&gain, &COcaDeviceProperty::valueChanged);

    QVERIFY(gain.monitorProperty(true, nullptr, true));
    const auto commands = rig.rig.device.Commands();
    QCOMPARE(commands.size(), 2u);
    QCOMPARE(commands[0].targetONo, 4u);
    QCOMPARE(commands[0].level, 3);
    QCOMPARE(commands[0].index, 1);
    QCOMPARE(int(commands[0].count), 5);
    QCOMPARE(commands[0].bytes, OcaLibRig::addSubscriptionBytes(Ono, 9503));
    QCOMPARE(commands[1].targetONo, Ono);
    QCOMPARE(commands[1].level, int(OcaGainProxy::Level));
    QCOMPARE(commands[1].index, 1);
    QVERIFY(gain.acceptsNotification());

    QTRY_VERIFY_WITH_TIMEOUT(gain.isSubscribed(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(changed.front().at(1), QVariant(-3.0));

    // Stopping sends the RemoveSubscription of the same pair.
    QVERIFY(gain.monitorProperty(false, nullptr, false));
    const auto removes = rig.sent(4, 3, 2);
    QCOMPARE(removes.size(), 1u);
    QCOMPARE(int(removes.front().count), 2);
}

void TestOcaWrappers::subscriptionStatuses()
{
    OcaLibRig rig;
    Actuator::COcaGainActuator gain(Ono);
    QCOMPARE(gain.addSubscription(), 9);
    QCOMPARE(rig.total(), 0u);

    gain.setSessionId(rig.session());
    QCOMPARE(gain.addSubscription(), 0);
    QCOMPARE(gain.addSubscription(), 0);
    QCOMPARE(rig.adds(), 1u);
    QVERIFY(gain.isAddingSubscription());

    Actuator::COcaGainActuator unsent(Ono);
    unsent.setSessionId(999);
    QCOMPARE(unsent.addSubscription(), 10);
    QVERIFY(!unsent.isAddingSubscription());
    QCOMPARE(rig.adds(), 1u);

    // The array data never subscribes.
    Actuator::COcaTarvex tarvex(Ono);
    tarvex.setSessionId(rig.session());
    QCOMPARE(tarvex.addSubscription(), 8);
    QVERIFY(!tarvex.monitorProperty(true, nullptr, true));
    QCOMPARE(rig.total(), 1u);
}

void TestOcaWrappers::clearHandlesEndsEverything()
{
    OcaLibRig rig;
    Actuator::COcaGainActuator gain(Ono);
    gain.setSessionId(rig.session());
    QSignalSpy finished(&gain, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(gain.sendValue(1));
    QVERIFY(gain.requestValue());
    // Only the base's part: the write state goes, the set handle stays, so a second set goes out.
    gain.COcaDeviceProperty::clearHandles();
    QVERIFY(gain.sendValue(2));
    QCOMPARE(gain.handleCount(), 3);

    gain.clearHandles();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(gain.handleCount(), 0);
    QVERIFY(!gain.isGettingValue());
}

void TestOcaWrappers::anAnswerEndsItsOwnRequest()
{
    // Monitoring sends the subscription, then the read; the device answers only the read. Its
    // answer ends the read alone: the subscription still waits until the session ends it.
    OcaLibRig rig;
    ScriptedOcaDevice::Reply silent;
    silent.silent = true;
    rig.rig.device.Script(OcaLibRig::SubscriptionManager, OcaMethodID(3, 1), silent);
    rig.answer(Ono, OcaGainProxy::Level, 1, ranged(-3.0f, -80.0f, 12.0f));
    Actuator::COcaGainActuator gain(Ono);
    gain.setSessionId(rig.session());
    QSignalSpy changed(&gain, &COcaDeviceProperty::valueChanged);
    QVERIFY(gain.monitorProperty(true, nullptr, true));
    QCOMPARE(gain.handleCount(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(gain.handleCount(), 1);
    QVERIFY(!gain.isGettingValue());
    QVERIFY(gain.isAddingSubscription());
    QVERIFY(gain.acceptsNotification());
    gain.setSessionId(0);
    QCOMPARE(gain.handleCount(), 0);
    QVERIFY(!gain.acceptsNotification());

    // Both still waiting when the session ends (the read held at the device): both end.
    rig.rig.device.Hold();
    Actuator::COcaGainActuator held(Ono);
    held.setSessionId(rig.session());
    QVERIFY(held.monitorProperty(true, nullptr, true));
    QCOMPARE(held.handleCount(), 2);
    held.setSessionId(0);
    QCOMPARE(held.handleCount(), 0);
    QVERIFY(!held.acceptsNotification());
    rig.rig.device.Release();
}

void TestOcaWrappers::delegateAtFirstRequest_data()
{
    QTest::addColumn<Write>("use");
    QTest::addColumn<std::size_t>("commands");
    // What its answers tell: a value read, a write finished, subscribed.
    QTest::addColumn<QString>("answered");
    QTest::newRow("read") << Write([](COcaDeviceProperty &p) { return p.requestValue(); })
                          << std::size_t(1) << "read";
    QTest::newRow("write") << sending(-6.0) << std::size_t(1) << "written";
    QTest::newRow("subscription")
        << Write([](COcaDeviceProperty &p) { return p.addSubscription() == 0; })
        << std::size_t(1) << "subscribed";
    QTest::newRow("monitoring")
        << Write([](COcaDeviceProperty &p) { return p.monitorProperty(true, nullptr, true); })
        << std::size_t(2) << "read subscribed";
}

void TestOcaWrappers::delegateAtFirstRequest()
{
    QFETCH(Write, use);
    QFETCH(std::size_t, commands);
    QFETCH(QString, answered);

    OcaLibRig rig;
    rig.answer(OcaLibRig::SubscriptionManager, 3, 1);
    rig.answer(Ono, OcaGainProxy::Level, 1, ranged(-3.0f, -80.0f, 12.0f));
    rig.answer(Ono, OcaGainProxy::Level, 2);
    std::unique_ptr<COcaDeviceProperty> owned(new Actuator::COcaGainActuator(Ono));
    COcaDeviceProperty *gain = owned.get();
    QPointer<COcaDeviceProperty> alive(gain);
    // Listed, in a session and not monitored: nothing on the wire, no delegate.
    gain->setSessionId(rig.session());
    QCOMPARE(asyncDelegatesOf(*gain), 0);
    QCOMPARE(rig.total(), 0u);

    QSignalSpy changed(gain, &COcaDeviceProperty::valueChanged);
    QSignalSpy finished(gain, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(use(*gain));
    QCOMPARE(rig.total(), commands);
    QCOMPARE(asyncDelegatesOf(*gain), 1);
    // Its answers come back through the delegate made for it.
    QTRY_COMPARE_WITH_TIMEOUT(gain->handleCount(), 0, 3000);
    QStringList told;
    if (!changed.isEmpty()) {
        told << "read";
    }
    if (!finished.isEmpty()) {
        told << "written";
    }
    if (gain->isSubscribed()) {
        told << "subscribed";
    }
    QCOMPARE(told.join(' '), answered);

    // Later requests reuse it.
    QVERIFY(gain->requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(gain->handleCount(), 0, 3000);
    QCOMPARE(asyncDelegatesOf(*gain), 1);
    gain->setSessionId(0);
    owned.release()->deleteLater();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 3000);

    // One never used goes without one.
    std::unique_ptr<COcaDeviceProperty> unused(new Actuator::COcaGainActuator(Ono));
    QPointer<COcaDeviceProperty> unusedAlive(unused.get());
    unused->setSessionId(rig.session());
    unused->setSessionId(0);
    unused.release()->deleteLater();
    QTRY_VERIFY_WITH_TIMEOUT(unusedAlive.isNull(), 3000);
}

void TestOcaWrappers::arrayData()
{
    OcaLibRig rig;
    const int level = CqvOcaTarvexProxy::Level;
    rig.answer(Ono, std::uint16_t(level), 2);
    QByteArray data(1000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i) {
        data[i] = char(i * 7);
    }
    const OcaBlob blob(static_cast<unsigned short>(data.size()),
                       reinterpret_cast<const unsigned char *>(data.constData()));
    rig.answer(Ono, std::uint16_t(level), 1, ProxyCounted(1, ProxyWire(blob)));

    Actuator::COcaTarvex tarvex(Ono);
    tarvex.setSessionId(rig.session());
    QSignalSpy finished(&tarvex, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(tarvex.sendValue(data));
    QCOMPARE(rig.sent(Ono, std::uint16_t(level), 2).front().bytes, ProxyWire(blob));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);

    Actuator::COcaTarvex reader(Ono);
    reader.setSessionId(rig.session());
    QSignalSpy changed(&reader, &COcaDeviceProperty::valueChanged);
    QVERIFY(reader.requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(changed.front().at(1).toByteArray(), data);

    // The largest blob goes out and comes back whole at the rig's buffer size.
    QByteArray largest(65535, Qt::Uninitialized);
    for (int i = 0; i < largest.size(); ++i) {
        largest[i] = char(i % 251);
    }
    const OcaBlob largestBlob(65535, reinterpret_cast<const unsigned char *>(largest.constData()));
    rig.answer(Ono, std::uint16_t(level), 1, ProxyCounted(1, ProxyWire(largestBlob)));
    QVERIFY(tarvex.sendValue(largest));
    QCOMPARE(rig.sent(Ono, std::uint16_t(level), 2).back().bytes, ProxyWire(largestBlob));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 3000);
    QVERIFY(reader.requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 3000);
    QCOMPARE(changed.back().at(1).toByteArray(), largest);

    // More than one blob holds: refused, nothing sent, nothing kept.
    const std::size_t before = rig.total();
    const QByteArray tooLong(65536, 'x');
    QVERIFY(!tarvex.sendValue(tooLong));
    QCOMPARE(rig.total(), before);
    QCOMPARE(tarvex.value().toByteArray(), largest);

    // Destroyed with a write outstanding: the write ends first.
    rig.answer(Ono, std::uint16_t(level), 2, { 0 });
    auto held = std::make_unique<Actuator::COcaTarvex>(Ono);
    held->setSessionId(rig.session());
    rig.rig.device.Script(Ono, OcaMethodID(std::uint16_t(level), 2),
                          ScriptedOcaDevice::Reply { OCASTATUS_OK, { 0 }, true });
    QVERIFY(held->sendValue(QByteArray(10, 'y')));
    QVERIFY(!held->sendValue(tooLong));
    QVERIFY(!held->hasToSendValue());
    QSignalSpy heldFinished(held.get(), &COcaDeviceProperty::sendValueFinished);
    held.reset();
    QCOMPARE(heldFinished.size(), 1);
}

QTEST_GUILESS_MAIN(TestOcaWrappers)
#include "tst_ocawrappers.moc"
