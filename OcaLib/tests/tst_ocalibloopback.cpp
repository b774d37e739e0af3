// The layer against the populated test device on loopback, both ends at the layer's buffer
// size: values written through one session and read back through a second, the largest array
// data, the sensors' readings, changes at the device reaching the handlers through the
// subscriptions, the device manager and the maker's agents.

#include "COcaActuatorWrappers.h"
#include "COcaDeviceCommands.h"
#include "COcaLib.h"
#include "COcaSensorWrappers.h"
#include "TOcaEventHandler.h"
#include "qvOcaFilterLxProperty.h"
#include "qvOcaMultiValueProperty.h"

#include "OcaEventHandler.h"
#include "OcaFilterParametricProxy.h"
#include "OcaRootProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "OcaWorkerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <QMetaMethod>
#include <QMutex>

#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;
using Make = std::function<COcaDeviceProperty *(quint32 ono)>;
using Write = std::function<bool(COcaDeviceProperty &)>;

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Write)

namespace {
template<typename T> Make maker()
{
    return [](quint32 ono) -> COcaDeviceProperty * {
        return new T(COcaObjectNumber(ono));
    };
}
Write sending(const QVariant &value)
{
    return [value](COcaDeviceProperty &p) {
        return p.sendValue(value);
    };
}
quint32 ono(const char *deviceClass)
{
    return OcaTestPopulation::ObjectNumber(deviceClass);
}
QByteArray pattern(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        data[i] = char((i * 7) % 253);
    }
    return data;
}

// What the local handlers emit, from the OCA thread: (session, emitter, value) whatever the
// value's type.
class Heard : public QObject
{
    Q_OBJECT
public:
    // Connects the handler's valueChanged (or the named signal) to the slot of its value type.
    bool listen(QObject *handler, const char *signal = "valueChanged")
    {
        const QMetaObject *meta = handler->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod emitted = meta->method(i);
            if (emitted.methodType() != QMetaMethod::Signal || emitted.name() != signal) {
                continue;
            }
            for (int j = metaObject()->methodOffset(); j < metaObject()->methodCount(); ++j) {
                const QMetaMethod slot = metaObject()->method(j);
                if (slot.parameterTypes() == emitted.parameterTypes()) {
                    return bool(connect(handler, emitted, this, slot, Qt::DirectConnection));
                }
            }
        }
        return false;
    }
    // An entry of the session and emitter with the value (and the EQ property, when given).
    bool contains(quint16 session, quint32 emitter, const QVariant &expected,
                  int propertyId = -1) const
    {
        QMutexLocker lock(&m_mutex);
        for (const QVariantList &entry : m_entries) {
            QVariant value = entry.at(2);
            if (entry.at(0).toUInt() == session && entry.at(1).toUInt() == emitter &&
                entry.at(3).toInt() == propertyId && value.convert(expected.userType()) &&
                value == expected) {
                return true;
            }
        }
        return false;
    }
    QString text() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList texts;
        for (const QVariantList &entry : m_entries) {
            texts << QStringLiteral("(%1, %2, %3, %4)")
                         .arg(entry.at(0).toString(), entry.at(1).toString(),
                              entry.at(2).toString(), entry.at(3).toString());
        }
        return texts.join(QStringLiteral(", "));
    }

public slots:
    void onDouble(OcaLibSessionId s, quint32 e, double v) { add(s, e, v); }
    void onText(OcaLibSessionId s, quint32 e, const QString &v) { add(s, e, v); }
    void onInt32(OcaLibSessionId s, quint32 e, qint32 v) { add(s, e, v); }
    void onUint32(OcaLibSessionId s, quint32 e, quint32 v) { add(s, e, v); }
    void onUint16(OcaLibSessionId s, quint32 e, quint16 v) { add(s, e, uint(v)); }
    // A name comes from the device manager, object 1.
    void onName(OcaLibSessionId s, QString v) { add(s, 1, v); }
    void onBand(OcaLibSessionId s, quint32 e, int id, QVariant v) { add(s, e, v, id); }

private:
    void add(OcaLibSessionId session, quint32 emitter, const QVariant &value, int id = -1)
    {
        QMutexLocker lock(&m_mutex);
        m_entries << QVariantList { uint(session), emitter, value, id };
    }
    mutable QMutex m_mutex;
    QList<QVariantList> m_entries;
};
} // namespace

class TestOcaLibLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void largeValuesTravel();
    void roundTrips_data();
    void roundTrips();
    void largestArrayData();
    void answersAfterClearHandles();
    void sensors_data();
    void sensors();
    void changesAtTheDevice_data();
    void changesAtTheDevice();
    void eqBandChanges();
    void deviceManager();
    void agentCommands();

private:
    // Writes through a property of the first session; true when it finished within 3 s.
    bool written(const Make &make, quint32 ono, const Write &write);
    // The value read through a fresh property of the session; invalid without an answer.
    QVariant readBack(const Make &make, quint32 ono, quint16 session);

    OcaTestDeviceProcess m_device;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    quint16 m_session = 0;
    quint16 m_second = 0;
};

void TestOcaLibLoopback::initTestCase()
{
    const QString missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    // Both ends at the layer's buffer size.
    const quint16 port = m_device.start(
        { "--populate", "--buffer-size", QString::number(OcaLibParameterBufferSize) });
    QVERIFY2(port != 0, m_device.log().constData());
    Ocp1TestStack::Options options;
    options.bufferSize = OcaLibParameterBufferSize;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
    QVERIFY(m_stack->started());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    m_session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_session > 1);
    m_second = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_second > 1 && m_second != m_session);
    QVERIFY(COcaLib::createInstance(nullptr, nullptr));
    QVERIFY(COcaLib::instance()->createDeviceManagerEventHandler());
    QVERIFY(COcaLib::instance()->ocaEventHandlersCreateAndAdd());
}

void TestOcaLibLoopback::cleanupTestCase()
{
    COcaLib::freeInstance();
    m_stack.reset();
    if (m_session != 0) {
        QVERIFY2(m_device.stop(), m_device.log().constData());
    }
}

bool TestOcaLibLoopback::written(const Make &make, quint32 ono, const Write &write)
{
    std::unique_ptr<COcaDeviceProperty> writer(make(ono));
    writer->setSessionId(m_session);
    QSignalSpy finished(writer.get(), &COcaDeviceProperty::sendValueFinished);
    if (!write(*writer)) {
        return false;
    }
    return !finished.isEmpty() || finished.wait(3000);
}

QVariant TestOcaLibLoopback::readBack(const Make &make, quint32 ono, quint16 session)
{
    std::unique_ptr<COcaDeviceProperty> reader(make(ono));
    reader->setSessionId(session);
    QSignalSpy changed(reader.get(), &COcaDeviceProperty::valueChanged);
    if (!reader->requestValue() || (changed.isEmpty() && !changed.wait(3000))) {
        return QVariant();
    }
    return changed.front().at(1);
}

void TestOcaLibLoopback::largeValuesTravel()
{
    // A text far beyond the default buffer of 6144 bytes goes both ways at the layer's size.
    const quint32 worker = ono("OcaWorker");
    const std::string label(20000, 'L');
    QCOMPARE(OcaWorkerProxy::SetLabel(m_session, worker, OcaString(label)), OCASTATUS_OK);
    OcaString read;
    QCOMPARE(OcaWorkerProxy::GetLabel(m_session, worker, read), OCASTATUS_OK);
    QCOMPARE(read.GetText().size(), label.size());
}

void TestOcaLibLoopback::roundTrips_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QVariant>("read");

    using namespace Actuator;
    // Rows of one object run in order: each changes the value the row before left.
    QTest::newRow("gain") << maker<COcaGainActuator>() << ono("OcaGain") << sending(-6.5)
                          << QVariant(-6.5);
    QTest::newRow("mute 1 mutes") << maker<COcaMuteActuator>() << ono("OcaMute") << sending(1)
                                  << QVariant(1.0);
    QTest::newRow("mute 0.6 unmutes")
        << maker<COcaMuteActuator>() << ono("OcaMute") << sending(0.6) << QVariant(0.0);
    QTest::newRow("switch 2") << maker<COcaSwitchActuator>() << ono("OcaSwitch") << sending(2)
                              << QVariant(2);
    QTest::newRow("switch 65537 is position 1")
        << maker<COcaSwitchActuator>() << ono("OcaSwitch") << sending(65537) << QVariant(1);
    QTest::newRow("delay 20 ms") << maker<COcaDelayActuator>() << ono("OcaDelay") << sending(20)
                                 << QVariant(double(0.02f) * 1000.0);
    QTest::newRow("int32 truncates toward zero")
        << maker<COcaInt32Actuator>() << ono("OcaInt32Actuator") << sending(-7.9) << QVariant(-7);
    QTest::newRow("uint32 beyond int32") << maker<COcaUint32Actuator>() << ono("OcaUint32Actuator")
                                         << sending(3000000000.0) << QVariant(3000000000u);
    QTest::newRow("float32") << maker<COcaFloat32Actuator>() << ono("OcaFloat32Actuator")
                             << sending(0.75) << QVariant(0.75);
    QTest::newRow("string in UTF-8")
        << maker<COcaStringActuator>() << ono("OcaStringActuator")
        << sending(QStringLiteral("\u00C4 1")) << QVariant(QStringLiteral("\u00C4 1"));
    QTest::newRow("wink word") << maker<COcaWinkActuator>() << ono("CqvOcaWinkActuator")
                               << Write([](COcaDeviceProperty &p) {
                                      return static_cast<COcaWinkActuator &>(p).setWink(
                                          CqvOcaWinkActuator::qvWinkMode2, 0x45);
                                  })
                               << QVariant(0x0205);
    const QByteArray data = pattern(1000);
    QTest::newRow("array data, 1000 bytes")
        << maker<COcaTarvex>() << ono("CqvOcaTarvex") << sending(data) << QVariant(data);
}

void TestOcaLibLoopback::roundTrips()
{
    QFETCH(Make, make);
    QFETCH(quint32, ono);
    QFETCH(Write, write);
    QFETCH(QVariant, read);
    QVERIFY(ono != 0);

    QVERIFY(written(make, ono, write));
    const QVariant value = readBack(make, ono, m_second);
    QCOMPARE(value.userType(), read.userType());
    QCOMPARE(value, read);
}

void TestOcaLibLoopback::largestArrayData()
{
    const quint32 tarvex = ono("CqvOcaTarvex");
    const Make make = maker<Actuator::COcaTarvex>();
    // A full blob travels at the layer's buffer size.
    const QByteArray fitting = pattern(65535);
    QVERIFY(written(make, tarvex, sending(fitting)));
    QCOMPARE(readBack(make, tarvex, m_second).toByteArray(), fitting);

    // More than a blob holds: refused with nothing issued, the device keeps its data.
    Actuator::COcaTarvex writer(tarvex);
    writer.setSessionId(m_session);
    QSignalSpy finished(&writer, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(!writer.sendValue(pattern(65536)));
    QCOMPARE(writer.handleCount(), 0);
    QVERIFY(!writer.hasToSendValue());
    QVERIFY(!finished.wait(300));
    QCOMPARE(readBack(make, tarvex, m_second).toByteArray(), fitting);
}

void TestOcaLibLoopback::answersAfterClearHandles()
{
    // Two sets and a get ended before their answers: two finishes, and the answers that come
    // later change nothing.
    const quint32 gainOno = ono("OcaGain");
    Actuator::COcaGainActuator gain(gainOno);
    gain.setSessionId(m_session);
    QSignalSpy finished(&gain, &COcaDeviceProperty::sendValueFinished);
    QSignalSpy changed(&gain, &COcaDeviceProperty::valueChanged);
    QVERIFY(gain.sendValue(-30.0));
    QVERIFY(gain.requestValue());
    // Only the base's part: the write state goes, the set handle stays, so a second set goes out.
    gain.COcaDeviceProperty::clearHandles();
    QVERIFY(gain.sendValue(-31.0));
    QCOMPARE(gain.handleCount(), 3);
    gain.clearHandles();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(gain.handleCount(), 0);
    QTest::qWait(500);
    QCOMPARE(finished.size(), 2);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(readBack(maker<Actuator::COcaGainActuator>(), gainOno, m_second), QVariant(-31.0));
}

void TestOcaLibLoopback::sensors_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<QVariant>("read");

    using namespace Sensor;
    QTest::newRow("boolean reads a bool")
        << maker<COcaBooleanSensor>() << ono("OcaBooleanSensor") << QVariant(true);
    QTest::newRow("temperature") << maker<COcaTemperatureSensor>() << ono("OcaTemperatureSensor")
                                 << QVariant(37.0);
    QTest::newRow("audio level") << maker<COcaAudioLevelSensor>() << ono("OcaAudioLevelSensor")
                                 << QVariant(-12.0);
    QTest::newRow("int32") << maker<COcaInt32Sensor>() << ono("OcaInt32Sensor") << QVariant(-70000);
    QTest::newRow("float32") << maker<COcaFloat32Sensor>() << ono("OcaFloat32Sensor")
                             << QVariant(1.5);
    QTest::newRow("string reads its role") << maker<COcaStringSensor>() << ono("OcaStringSensor")
                                           << QVariant(QStringLiteral("StringSensor"));
}

void TestOcaLibLoopback::sensors()
{
    QFETCH(Make, make);
    QFETCH(quint32, ono);
    QFETCH(QVariant, read);
    QVERIFY(ono != 0);

    const QVariant value = readBack(make, ono, m_session);
    QCOMPARE(value.userType(), read.userType());
    QCOMPARE(value, read);

    // A sensor is not written, with a session or without.
    std::unique_ptr<COcaDeviceProperty> writer(make(ono));
    writer->setSessionId(m_session);
    QVERIFY(!writer->sendValue(read));
    QCOMPARE(writer->handleCount(), 0);
}

void TestOcaLibLoopback::changesAtTheDevice_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<quint32>("handler");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QVariant>("heard");

    using namespace Actuator;
    QTest::newRow("gain") << maker<COcaGainActuator>() << ono("OcaGain")
                          << quint32(COcaLib::GainHandler) << sending(-12.0) << QVariant(-12.0);
    QTest::newRow("mute") << maker<COcaMuteActuator>() << ono("OcaMute")
                          << quint32(COcaLib::MuteHandler) << sending(1) << QVariant(1.0);
    QTest::newRow("switch") << maker<COcaSwitchActuator>() << ono("OcaSwitch")
                            << quint32(COcaLib::SwitchHandler) << sending(3) << QVariant(3.0);
    // Notified in milliseconds of the single-precision seconds.
    QTest::newRow("delay") << maker<COcaDelayActuator>() << ono("OcaDelay")
                           << quint32(COcaLib::DelayHandler) << sending(1.5) << QVariant(1.5);
    QTest::newRow("int32") << maker<COcaInt32Actuator>() << ono("OcaInt32Actuator")
                           << quint32(COcaLib::Int32ActuatorHandler) << sending(-42)
                           << QVariant(-42);
    QTest::newRow("uint32") << maker<COcaUint32Actuator>() << ono("OcaUint32Actuator")
                            << quint32(COcaLib::Uint32ActuatorHandler) << sending(4000000000.0)
                            << QVariant(4000000000u);
    QTest::newRow("float32") << maker<COcaFloat32Actuator>() << ono("OcaFloat32Actuator")
                             << quint32(COcaLib::Float32ActuatorHandler) << sending(-0.25)
                             << QVariant(-0.25);
    QTest::newRow("string") << maker<COcaStringActuator>() << ono("OcaStringActuator")
                            << quint32(COcaLib::StringActuatorHandler)
                            << sending(QStringLiteral("\u00C4 2"))
                            << QVariant(QStringLiteral("\u00C4 2"));
    QTest::newRow("wink") << maker<COcaWinkActuator>() << ono("CqvOcaWinkActuator")
                          << quint32(COcaLib::WinkHandler) << sending(0x0301) << QVariant(0x0301u);
}

void TestOcaLibLoopback::changesAtTheDevice()
{
    QFETCH(Make, make);
    QFETCH(quint32, ono);
    QFETCH(quint32, handler);
    QFETCH(Write, write);
    QFETCH(QVariant, heard);
    QVERIFY(ono != 0);

    Heard recorder;
    QVERIFY(recorder.listen(COcaLib::instance()->eventHandler(handler)));
    std::unique_ptr<COcaDeviceProperty> monitor(make(ono));
    monitor->setSessionId(m_session);
    QVERIFY(monitor->monitorProperty(true, nullptr, true));
    QTRY_VERIFY_WITH_TIMEOUT(monitor->isSubscribed(), 3000);

    // Changed through the second session: heard on the first, from the object.
    std::unique_ptr<COcaDeviceProperty> writer(make(ono));
    writer->setSessionId(m_second);
    QVERIFY(write(*writer));
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.contains(m_session, ono, heard), qPrintable(recorder.text()),
                              2000);
    QVERIFY(!recorder.contains(m_second, ono, heard));
    QVERIFY(monitor->monitorProperty(false, nullptr, false));
    QTRY_VERIFY_WITH_TIMEOUT(writer->handleCount() == 0 && monitor->handleCount() == 0, 3000);
}

void TestOcaLibLoopback::eqBandChanges()
{
    // The band property addresses object 255 of its parameters' number, which the populated
    // device does not have; the band handler hears the band object it has.
    const quint32 band = ono("CqvOcaFilterLx");
    QVERIFY(band != 0);
    Heard recorder;
    QVERIFY(recorder.listen(COcaLib::instance()->filterLxEventHandler()));
    const OcaEvent changes(band, OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    const OcaMethod handler(COcaLib::FilterLxHandler, OcaEventHandler::GetOnEventMethodID());
    QCOMPARE(OcaSubscriptionManagerProxy::AddSubscription(m_session, changes, handler, OcaBlob(),
                                                          OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                                          Ocp1NetworkAddress(OcaString(""), 0)),
             OCASTATUS_OK);

    using Lx = CqvOcaFilterLxProxy;
    using Parametric = OcaFilterParametricProxy;
    using Id = COcaFilterLxProperty;
    QCOMPARE(Parametric::SetFrequency(m_second, band, 250.0f), OCASTATUS_OK);
    QCOMPARE(Parametric::SetQ(m_second, band, 2.0f), OCASTATUS_OK);
    QCOMPARE(Parametric::SetPassbandGain(m_second, band, -6.0f), OCASTATUS_OK);
    QCOMPARE(Lx::SetOrder(m_second, band, std::uint8_t(3)), OCASTATUS_OK);
    QCOMPARE(Lx::SetSecondFrequency(m_second, band, 300.0f), OCASTATUS_OK);
    const QList<QPair<int, QVariant>> heard { { Id::Frequency, 250.0 },
                                              { Id::Q, 2.0 },
                                              { Id::PassbandGain, -6.0 },
                                              { Id::Order, 3 },
                                              { Id::SecondFrequency, 300.0 } };
    for (const auto &row : heard) {
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.contains(m_session, band, row.second, row.first),
                                  qPrintable(recorder.text()), 2000);
    }
    QCOMPARE(OcaSubscriptionManagerProxy::RemoveSubscription(m_session, changes, handler),
             OCASTATUS_OK);
}

void TestOcaLibLoopback::deviceManager()
{
    // The name goes through the device manager, whatever the property's own number.
    const quint32 nameOno = 0x1000010D;
    const Make make = [](quint32 ono) -> COcaDeviceProperty * {
        return new COcaDeviceManagerProperty(COcaDeviceManagerProperty::DeviceName, ono);
    };
    Heard recorder;
    QVERIFY(
        recorder.listen(COcaLib::instance()->deviceManagerEventHandler(), "deviceNameChanged"));
    std::unique_ptr<COcaDeviceProperty> monitor(make(nameOno));
    monitor->setSessionId(m_session);
    QVERIFY(monitor->monitorProperty(true, nullptr, true));
    QTRY_VERIFY_WITH_TIMEOUT(monitor->isSubscribed(), 3000);

    const QString name = QStringLiteral("\u00C4mp 7");
    QVERIFY(written(make, nameOno, sending(name)));
    QCOMPARE(readBack(make, nameOno, m_second), QVariant(name));
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.contains(m_session, 1, name), qPrintable(recorder.text()),
                              2000);

    // The serial number is read only.
    std::unique_ptr<COcaDeviceProperty> serial(
        new COcaDeviceManagerProperty(COcaDeviceManagerProperty::SerialNumber, nameOno));
    serial->setSessionId(m_session);
    QVERIFY(!serial->sendValue(QStringLiteral("x")));
    QCOMPARE(serial->handleCount(), 0);
    QVERIFY(monitor->monitorProperty(false, nullptr, false));
}

void TestOcaLibLoopback::agentCommands()
{
    // Login and alarm level written through one session read back through the other.
    const quint32 loginOno = ono("CqvOcaLoginLevel");
    const quint32 alarmOno = ono("CqvOcaAlarmLevel");
    const Make login = maker<COcaLoginLevelCommand>();
    const Make alarm = maker<COcaAlarmLevelCommand>();
    QVERIFY(written(login, loginOno, [](COcaDeviceProperty &p) {
        return static_cast<COcaLoginLevelCommand &>(p).setLoginLevel(3);
    }));
    QVERIFY(written(alarm, alarmOno, [](COcaDeviceProperty &p) {
        return static_cast<COcaAlarmLevelCommand &>(p).setAlaramLevel(true);
    }));
    for (quint16 session : { m_session, m_second }) {
        COcaLoginLevelCommand reader(loginOno);
        reader.setSessionId(session);
        QSignalSpy changed(&reader, &COcaDeviceProperty::valueChanged);
        QVERIFY(reader.getLoginLevel());
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
        QCOMPARE(changed.front().at(1), QVariant(3));
        QTRY_VERIFY_WITH_TIMEOUT(reader.canDestroy(), 3000);

        COcaAlarmLevelCommand alarmReader(alarmOno);
        alarmReader.setSessionId(session);
        QSignalSpy alarmChanged(&alarmReader, &COcaDeviceProperty::valueChanged);
        QVERIFY(alarmReader.getAlarmLevel());
        QTRY_COMPARE_WITH_TIMEOUT(alarmChanged.size(), 1, 3000);
        QCOMPARE(alarmChanged.front().at(1).toBool(), true);
    }

    // Clears and presets: each completes once, accepted or refused by the device alike.
    COcaClearDeviceCommand clear(ono("CqvOcaClearSettings"));
    COcaDevicePresetCommand preset(ono("CqvOcaAmpPreset"));
    clear.setSessionId(m_session);
    preset.setSessionId(m_session);
    QSignalSpy cleared(&clear, &COcaDeviceProperty::sendValueFinished);
    QSignalSpy loaded(&preset, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(clear.clearTarvex(3, 1));
    QVERIFY(clear.clearEq(2));
    QVERIFY(clear.clearChannelAll(9)); // beyond the device's channels: refused there
    QVERIFY(!clear.canDestroy());
    QVERIFY(preset.backupAndLoad(2, 5));
    QVERIFY(preset.save(20));
    QVERIFY(preset.load(21)); // beyond the device's presets
    QVERIFY(preset.requestCurrentNumber());
    QTRY_COMPARE_WITH_TIMEOUT(cleared.size(), 3, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 4, 3000);
    QVERIFY(clear.canDestroy());
    QTRY_VERIFY_WITH_TIMEOUT(preset.canDestroy(), 3000);
    QTest::qWait(200);
    QCOMPARE(cleared.size(), 3);
    QCOMPARE(loaded.size(), 4);
}

QTEST_GUILESS_MAIN(TestOcaLibLoopback)
#include "tst_ocalibloopback.moc"
