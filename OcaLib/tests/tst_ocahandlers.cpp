// The local event handlers: their object numbers and roles in the root block, and what a
// notification delivered through Execute (OnEvent 3.1) makes them emit.

#include "COcaLib.h"
#include "OcaLibRig.h"
#include "ProxyNotificationBuilder.h"
#include "qvOcaFilterLxProperty.h"

#include "OcaSensorProxy.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;
using Bytes = std::vector<unsigned char>;

Q_DECLARE_METATYPE(Bytes)

namespace {
constexpr quint32 Emitter = 0x10000777;
constexpr quint16 Session = 3;
} // namespace

class TestOcaHandlers : public QObject
{
    Q_OBJECT

private slots:
    void notifications_data();
    void notifications();
};

void TestOcaHandlers::notifications_data()
{
    QTest::addColumn<int>("ono");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<Bytes>("value");
    QTest::addColumn<int>("changeType");
    QTest::addColumn<QVariantList>(
        "emitted"); // the arguments after session and emitter; empty: none

    auto row = [](const char *name, int ono, const char *role, int level, int index, Bytes value,
                  QVariantList emitted, int changeType = 1) {
        QTest::newRow(name) << ono << QString::fromLatin1(role) << level << index << value
                            << changeType << emitted;
    };
    row("device name", 9500, "DeviceManagerEventHandler", OcaDeviceManagerProxy::Level, 4,
        ProxyWire(OcaString("Amp 1")), { QStringLiteral("Amp 1") });
    row("device role ignored", 9500, "DeviceManagerEventHandler", OcaDeviceManagerProxy::Level, 6,
        ProxyWire(OcaString("x")), {});
    row("device name, change type 2", 9500, "DeviceManagerEventHandler",
        OcaDeviceManagerProxy::Level, 4, ProxyWire(OcaString("x")), {}, 2);
    row("delay in single precision", 9501, "DelayActuatorEventHandler", OcaDelayProxy::Level, 1,
        ProxyWire(0.0015f), { 1.5 });
    row("switch", 9502, "SwitchActuatorEventHandler", OcaSwitchProxy::Level, 1,
        ProxyWire(std::uint16_t(3)), { 3.0 });
    row("gain", 9503, "GainActuatorEventHandler", OcaGainProxy::Level, 1, ProxyWire(-6.5f),
        { -6.5 });
    row("gain minimum", 9503, "GainActuatorEventHandler", OcaGainProxy::Level, 1, ProxyWire(-6.5f),
        {}, 2);
    row("gain maximum", 9503, "GainActuatorEventHandler", OcaGainProxy::Level, 1, ProxyWire(-6.5f),
        {}, 3);
    row("string in UTF-8", 9504, "StringActuatorEventHandler", OcaStringActuatorProxy::Level, 1,
        ProxyWire(OcaString("\xC3\x84")), { QStringLiteral("\u00C4") });
    row("muted", 9505, "MuteActuatorEventHandler", OcaMuteProxy::Level, 1,
        ProxyWire(OCAMUTESTATE_MUTED), { 1.0 });
    row("unmuted", 9505, "MuteActuatorEventHandler", OcaMuteProxy::Level, 1,
        ProxyWire(OCAMUTESTATE_UNMUTED), { 0.0 });
    row("int32 actuator", 9506, "Int32ActuatorEventHandler", OcaInt32ActuatorProxy::Level, 1,
        ProxyWire(std::int32_t(-5)), { -5 });
    row("uint32 actuator", 9507, "Uint32ActuatorEventHandler", OcaUint32ActuatorProxy::Level, 1,
        ProxyWire(std::uint32_t(4000000000u)), { 4000000000u });
    row("float32 actuator", 9508, "Float32ActuatorEventHandler", OcaFloat32ActuatorProxy::Level, 1,
        ProxyWire(0.25f), { 0.25 });
    row("wink", 9510, "WinkActuatorEventHandler", CqvOcaWinkActuatorProxy::Level, 1,
        ProxyWire(std::uint16_t(0x0205)), { QVariant::fromValue(quint16(0x0205)) });
    row("boolean sensor", 9600, "BooleanSensorEventHandler", OcaBooleanSensorProxy::Level, 1,
        ProxyWire(true), { 1.0 });
    row("temperature", 9601, "TemperatureSensorEventHandler", OcaTemperatureSensorProxy::Level, 1,
        ProxyWire(41.5f), { 41.5 });
    row("temperature minimum", 9601, "TemperatureSensorEventHandler",
        OcaTemperatureSensorProxy::Level, 1, ProxyWire(41.5f), {}, 2);
    row("reading state", 9601, "TemperatureSensorEventHandler", OcaSensorProxy::Level, 1,
        ProxyWire(std::uint8_t(3)), {});
    row("audio level", 9602, "AudioLevelSensorEventHandler", OcaLevelSensorProxy::Level, 1,
        ProxyWire(-20.25f), { -20.25 });
    row("audio level law", 9602, "AudioLevelSensorEventHandler", OcaAudioLevelSensorProxy::Level, 1,
        ProxyWire(std::uint8_t(7)), {});
    row("int32 sensor", 9603, "Int32SensorEventHandler", OcaInt32SensorProxy::Level, 1,
        ProxyWire(std::int32_t(7)), { 7 });
    row("float32 sensor", 9604, "Float32SensorEventHandler", OcaFloat32SensorProxy::Level, 1,
        ProxyWire(0.5f), { 0.5 });
    row("string sensor", 9605, "StringSensorEventHandler", OcaStringSensorProxy::Level, 1,
        ProxyWire(OcaString("ok")), { QStringLiteral("ok") });

    const char *filter = "OcaFilterLxActuatorEventHandler";
    const int parametric = OcaFilterParametricProxy::Level;
    const int lx = CqvOcaFilterLxProxy::Level;
    row("EQ 5 frequency", 9509, filter, parametric, 1, ProxyWire(1000.0f), { 5, 1000.0 });
    row("EQ 1 shape", 9509, filter, parametric, 2, ProxyWire(OCAPARAMETRICEQSHAPE_LOW_SHELV),
        { 1, 2 });
    row("EQ 7 Q", 9509, filter, parametric, 3, ProxyWire(0.5f), { 7, 0.5 });
    row("EQ 3 gain", 9509, filter, parametric, 4, ProxyWire(-3.0f), { 3, -3.0 });
    row("EQ 9 order", 9509, filter, lx, 5, ProxyWire(std::uint8_t(2)), { 9, 2 });
    row("EQ 6 second frequency", 9509, filter, lx, 6, ProxyWire(80.0f), { 6, 80.0 });
    row("EQ 8 second Q", 9509, filter, lx, 7, ProxyWire(0.75f), { 8, 0.75 });
    row("EQ 4 second gain", 9509, filter, lx, 8, ProxyWire(1.5f), { 4, 1.5 });
    row("EQ 10 second order", 9509, filter, lx, 9, ProxyWire(std::uint8_t(4)), { 10, 4 });
    row("EQ 2 enabled", 9509, filter, lx, 10, ProxyWire(true), { 2, true });
    row("EQ change type 2", 9509, filter, lx, 10, ProxyWire(true), {}, 2);
}

void TestOcaHandlers::notifications()
{
    QFETCH(int, ono);
    QFETCH(QString, role);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(Bytes, value);
    QFETCH(int, changeType);
    QFETCH(QVariantList, emitted);

    OcaLibRig rig;
    QObject *handler = COcaLib::instance()->eventHandler(quint32(ono));
    QVERIFY(handler);
    auto *root = dynamic_cast<OcaEventHandler *>(handler);
    QVERIFY(root);
    QCOMPARE(root->GetObjectNumber(), quint32(ono));
    OcaString ocaRole;
    QCOMPARE(root->GetRole(ocaRole), OCASTATUS_OK);
    QCOMPARE(QString::fromStdString(ocaRole.GetText()), role);
    bool lockable = true;
    root->GetLockable(lockable);
    QVERIFY(!lockable);

    const bool name = ono == 9500;
    // Each handler has one signal: deviceNameChanged or valueChanged.
    std::unique_ptr<QSignalSpy> spy;
    {
        const QMetaObject *meta = handler->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal &&
                (method.name() == "valueChanged" || method.name() == "deviceNameChanged")) {
                spy = std::make_unique<QSignalSpy>(handler,
                                                   ("2" + method.methodSignature()).constData());
            }
        }
    }
    QVERIFY(spy && spy->isValid());
    QSignalSpy &signal = *spy;

    const OcaStatus status =
        ProxyNotificationBuilder::Property(std::uint16_t(level), std::uint16_t(index), value)
            // The device manager (1) names the device.
            .Emitter(name ? 1u : Emitter)
            .ChangeType(static_cast<unsigned char>(changeType))
            .DeliverTo(*root, Session);
    QCOMPARE(status, OCASTATUS_OK);
    if (emitted.isEmpty()) {
        QCOMPARE(signal.size(), 0);
        return;
    }
    QCOMPARE(signal.size(), 1);
    const QVariantList args = signal.front();
    QCOMPARE(args.at(0).toUInt(), uint(Session));
    const int first = name ? 1 : 2;
    if (!name) {
        QCOMPARE(args.at(1).toUInt(), Emitter);
    }
    QCOMPARE(args.size(), first + emitted.size());
    for (int i = 0; i < emitted.size(); ++i) {
        QCOMPARE(args.at(first + i), emitted.at(i));
    }
}

QTEST_GUILESS_MAIN(TestOcaHandlers)
#include "tst_ocahandlers.moc"
