// A listed device against a simulated amplifier over the shipping driver database, connected
// through the list's connect thread: writes reaching the amplifier, values read and notified
// back through the dispatch, and the agents acting on the amplifier's state.

#include "COcaDeviceList.h"
#include "COcaDriver.h"
#include "COcaLib.h"
#include "LoopbackConnect.h"
#include "OcaValueEmitters.h"
#include "SimProcess.h"

#include "CRemoteDriver.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CException.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using ListCall = std::function<bool(COcaDeviceList &)>;

Q_DECLARE_METATYPE(ListCall)

namespace {
constexpr DeviceUniqueId Id = 1;
const CRemId RemId(1, 5);
// A value row's amplifier object: name, channel.
struct Named
{
    QByteArray name;
    int channel;
};
} // namespace

Q_DECLARE_METATYPE(Named)

class TestOcaDeviceAmp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writes_data();
    void writes();
    void readsAndNotifications_data();
    void readsAndNotifications();
    void agents_data();
    void agents();
    void winks_data();
    void winks();
    void loudspeakerChange();
    void presetsKeepTheAmplifiersValues();
    void resetByVersion_data();
    void resetByVersion();

private:
    // A list over the library's driver with the amplifier at the port as device 1, connected.
    std::unique_ptr<COcaDeviceList> connectedList(quint16 port, quint32 guid, const QString &serial)
    {
        auto list = std::make_unique<COcaDeviceList>(COcaLib::instance()->driver(), nullptr);
        QObject::connect(list.get(), &COcaDeviceList::requestNewDeviceId,
                         [](DeviceUniqueId &id) { id = Id; });
        COcaDeviceIdent ident;
        ident.m_guid = guid;
        ident.m_remId = RemId;
        ident.m_ipAddress = QStringLiteral("127.0.0.1");
        ident.m_port = port;
        ident.m_serialNumber = serial;
        DeviceUniqueId id = 0;
        list->add(COcaDeviceAddress(RemId, IFC_First), ident, id, OcaDeviceSourceFound);
        list->startConnectThread(&m_stack->network(), &m_browser);
        list->connectToDevice(Id, false);
        QElapsedTimer waited;
        waited.start();
        while (list->device(Id)->sessionId() == 0 && waited.elapsed() < 5000) {
            QTest::qWait(20);
        }
        return list;
    }

    COcaObjectNumber onoOf(const Named &object) const
    {
        COcaObjectNumber number(0);
        m_list->device(Id)->createOno(
            number,
            CDevicePropertyKey(RemId.id(), object.channel, QString::fromLatin1(object.name), 0), 0);
        return number;
    }

    std::unique_ptr<SimProcess> m_amp;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::unique_ptr<CRemoteDriver> m_remote;
    std::unique_ptr<COcaDeviceList> m_list;
    IdleBrowser m_browser;
    quint16 m_port = 0;
};

void TestOcaDeviceAmp::initTestCase()
{
    const QString missing = SimProcess::missingOcaDevice();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    registerOcaLibMetaTypes();
    m_amp = std::make_unique<SimProcess>(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Pessa"), RemId.toString()));
    const quint16 port = m_amp->startPorts().value(0);
    QVERIFY2(port != 0, m_amp->log().constData());
    m_port = port;
    Ocp1TestStack::Options options;
    options.bufferSize = OcaLibParameterBufferSize;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
    QVERIFY(m_stack->started());
    try {
        m_remote = std::make_unique<CRemoteDriver>();
    } catch (quorvel::CoreLib::CException *error) {
        delete error;
        QFAIL("the driver database did not open");
    }
    QVERIFY(COcaLib::createInstance(m_remote.get(), nullptr));
    QVERIFY(COcaLib::instance()->createDeviceManagerEventHandler());
    QVERIFY(COcaLib::instance()->ocaEventHandlersCreateAndAdd());

    m_list = connectedList(port, 0xA7000209, QStringLiteral("1000001"));
    QVERIFY(m_list->device(Id)->sessionId() > 1);
    // Notified values of the gain and string handlers reach the list as the core routes them:
    // on the OCA thread, under the library mutex.
    using namespace quorvel::RemLib::OcaLib::Proxy;
    COcaDeviceList *const list = m_list.get();
    QVERIFY(QObject::connect(
        qobject_cast<COcaDoubleValueEmitter *>(
            COcaLib::instance()->eventHandler(COcaLib::GainHandler)),
        &COcaDoubleValueEmitter::valueChanged, list,
        [list](OcaLibSessionId s, quint32 ono, double v) {
            const COcaLibLock lock;
            list->onValueChanged(s, ono, v);
        },
        Qt::DirectConnection));
    QVERIFY(QObject::connect(
        qobject_cast<COcaStringValueEmitter *>(
            COcaLib::instance()->eventHandler(COcaLib::StringActuatorHandler)),
        &COcaStringValueEmitter::valueChanged, list,
        [list](OcaLibSessionId s, quint32 ono, const QString &v) {
            const COcaLibLock lock;
            list->onValueChanged(s, ono, v);
        },
        Qt::DirectConnection));

    m_list->onDeviceConnectionEstablished(m_list->device(Id)->sessionId());
    QVERIFY(m_list->isDispatching());
}

void TestOcaDeviceAmp::cleanupTestCase()
{
    if (m_list) {
        m_list->disconnectFromDevice(Id);
        m_list.reset();
    }
    COcaLib::freeInstance();
    m_stack.reset();
    m_remote.reset();
    if (m_amp) {
        QVERIFY2(m_amp->stop(), m_amp->log().constData());
    }
}

void TestOcaDeviceAmp::writes_data()
{
    QTest::addColumn<Named>("object");
    QTest::addColumn<int>("communication");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("atTheAmplifier");

    QTest::newRow("gain") << Named { "Config_PotiLevel", 1 } << 2 << QVariant(-6.5) << true
                          << QByteArray("-6.5");
    QTest::newRow("float setting") << Named { "Settings_AutoStandbyTime", 0 } << 2 << QVariant(45.0)
                                   << true << QByteArray("45");
    QTest::newRow("text") << Named { "Config_ChannelName", 2 } << 2 << QVariant("Left") << true
                          << QByteArray("Left");
    QTest::newRow("communication 1: nothing sent")
        << Named { "Config_PotiLevel", 3 } << 1 << QVariant(-6.5) << false << QByteArray("0");
}

void TestOcaDeviceAmp::writes()
{
    QFETCH(Named, object);
    QFETCH(int, communication);
    QFETCH(QVariant, value);
    QFETCH(bool, sent);
    QFETCH(QByteArray, atTheAmplifier);
    const COcaObjectNumber ono = onoOf(object);
    QVERIFY(quint32(ono) != 0);
    m_list->setDeviceCommunication(Id, communication);
    const auto restore = qScopeGuard([this] { m_list->setDeviceCommunication(Id, 2); });
    QCOMPARE(m_list->setPropertyValue(Id, ono, value), sent);
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(m_amp->get(1, object.name, object.channel).toUtf8(),
                                  atTheAmplifier, 5000);
        // The property made for the write goes once the write has finished.
        QTRY_VERIFY_WITH_TIMEOUT(!m_list->containsProperty(Id, ono), 5000);
    } else {
        QVERIFY(!m_list->containsProperty(Id, ono));
        QTest::qWait(200);
        QCOMPARE(m_amp->get(1, object.name, object.channel).toUtf8(), atTheAmplifier);
    }
}

void TestOcaDeviceAmp::readsAndNotifications_data()
{
    QTest::addColumn<Named>("object");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QVariant>("notified");

    QTest::newRow("gain") << Named { "Config_PotiLevel", 4 } << QByteArray("-3.5") << QVariant(-3.5)
                          << QByteArray("-12") << QVariant(-12.0);
    QTest::newRow("text") << Named { "Config_ChannelName", 3 } << QByteArray("Bass")
                          << QVariant("Bass") << QByteArray("Top") << QVariant("Top");
}

void TestOcaDeviceAmp::readsAndNotifications()
{
    QFETCH(Named, object);
    QFETCH(QByteArray, first);
    QFETCH(QVariant, read);
    QFETCH(QByteArray, second);
    QFETCH(QVariant, notified);
    const QByteArray prefix = object.name + ' ' + QByteArray::number(object.channel) + " 0 ";
    QVERIFY(m_amp->set(1, prefix + first));
    const COcaObjectNumber ono = onoOf(object);
    QSignalSpy reported(m_list.get(), &COcaDeviceList::deviceValueChanged);
    const auto reportedValue = [&reported, ono](const QVariant &expected) {
        for (const QList<QVariant> &signal : qAsConst(reported)) {
            if (signal.at(0).value<DeviceUniqueId>() == Id &&
                signal.at(1).toUInt() == quint32(ono) && signal.at(2) == expected) {
                return true;
            }
        }
        return false;
    };

    // A read of a new property reaches the list's caller through the dispatch.
    m_list->addProperty(Id, ono);
    QVERIFY(m_list->containsProperty(Id, ono));
    QVERIFY(m_list->requestValue(Id, ono));
    QTRY_VERIFY_WITH_TIMEOUT(reportedValue(read), 5000);
    QCOMPARE(m_list->propertyValue(Id, ono), read);

    // Monitored, a change at the amplifier comes back as a notification.
    QVERIFY(m_list->monitorDeviceProperty(Id, true, ono));
    QTest::qWait(200); // the subscription is on its way
    QVERIFY(m_amp->set(1, prefix + second));
    QTRY_VERIFY_WITH_TIMEOUT(reportedValue(notified), 5000);
    QCOMPARE(m_list->propertyValue(Id, ono), notified);
    QVERIFY(m_list->monitorDeviceProperty(Id, false, ono));
    m_list->removeProperty(Id, ono);
}

void TestOcaDeviceAmp::agents_data()
{
    QTest::addColumn<QByteArrayList>("before");
    QTest::addColumn<ListCall>("call");
    // name channel value, as the amplifier shows them afterwards
    QTest::addColumn<QByteArrayList>("after");

    QTest::newRow("reset restores every default")
        << QByteArrayList { "Settings_AutoStandbyTime 0 0 90", "Config_PotiLevel 2 0 -9" }
        << ListCall([](COcaDeviceList &l) { return l.reset(Id); })
        << QByteArrayList { "Settings_AutoStandbyTime 0 30", "Config_PotiLevel 2 0" };
    QTest::newRow("channel reset: that channel only")
        << QByteArrayList { "Config_PotiLevel 1 0 -9", "Config_PotiLevel 2 0 -9" }
        << ListCall([](COcaDeviceList &l) { return l.resetObject(Id, OcaResetChannelAll, 2); })
        << QByteArrayList { "Config_PotiLevel 1 -9", "Config_PotiLevel 2 0" };
    QTest::newRow("settings reset")
        << QByteArrayList { "Settings_AutoStandbyTime 0 0 90" }
        << ListCall([](COcaDeviceList &l) { return l.resetObject(Id, OcaResetSettings, 0); })
        << QByteArrayList { "Settings_AutoStandbyTime 0 30" };
}

void TestOcaDeviceAmp::agents()
{
    QFETCH(QByteArrayList, before);
    QFETCH(ListCall, call);
    QFETCH(QByteArrayList, after);
    for (const QByteArray &line : qAsConst(before)) {
        QVERIFY(m_amp->set(1, line));
    }
    QVERIFY(call(*m_list));
    for (const QByteArray &line : qAsConst(after)) {
        const QByteArrayList words = line.split(' ');
        QTRY_COMPARE_WITH_TIMEOUT(m_amp->get(1, words.at(0), words.at(1).toInt()).toUtf8(),
                                  words.mid(2).join(' '), 5000);
    }
}

void TestOcaDeviceAmp::winks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("word"); // mode in the high byte, time in the low six bits

    QTest::newRow("unknown mode 4: mode 0") << 4 << 10 << 10;
    QTest::newRow("300: cut to 44") << 1 << 300 << ((1 << 8) | 44);
    QTest::newRow("mode 3") << 3 << 63 << ((3 << 8) | 63);
}

void TestOcaDeviceAmp::winks()
{
    QFETCH(int, mode);
    QFETCH(int, time);
    QFETCH(int, word);
    // Our own session reads the wink back from the amplifier.
    const OcaLibSessionId own = m_stack->controller().Connect(9000, loopbackParameters(m_port));
    QVERIFY(own > 1);
    const auto closeOwn = qScopeGuard([this, own] { m_stack->controller().Disconnect(own); });
    const COcaObjectNumber ono = onoOf(Named { "Status_Wink", 0 });
    const auto winkWord = [own, ono] {
        std::uint16_t read = 0xFFFF;
        CqvOcaWinkActuatorProxy::GetWink(own, ono, read);
        return int(read);
    };
    QVERIFY(m_list->wink(Id, OcaWinkMode(mode), time));
    QTRY_COMPARE_WITH_TIMEOUT(winkWord(), word, 5000);
}

void TestOcaDeviceAmp::loudspeakerChange()
{
    // A written loudspeaker id of a property in use moves the channel's ids.
    const COcaObjectNumber ono = onoOf(Named { "Config_SpeakerId", 2 });
    m_list->addProperty(Id, ono);
    QVERIFY(m_list->requestValue(Id, ono));
    QTRY_COMPARE_WITH_TIMEOUT(m_list->propertyValue(Id, ono).toInt(), 71, 5000);
    QCOMPARE(m_list->speakerId(Id, 2), quint16(71));
    QVERIFY(m_list->setPropertyValue(Id, ono, 12));
    QCOMPARE(m_list->speakerId(Id, 2), quint16(12));
    QCOMPARE(m_list->oldSpeakerId(Id, 2), quint16(71));
    QCOMPARE(m_list->speakerId(Id, 1), quint16(71));
    QTRY_COMPARE_WITH_TIMEOUT(m_amp->get(1, "Config_SpeakerId", 2).toUtf8(), QByteArray("12"),
                              5000);
    m_list->removeProperty(Id, ono);
}

void TestOcaDeviceAmp::presetsKeepTheAmplifiersValues()
{
    const QByteArray level = "Config_PotiLevel";
    QVERIFY(m_amp->set(1, level + " 1 0 -2"));
    QVERIFY(m_list->presetSave(Id, 3));
    QTest::qWait(300); // the save is answered before the value moves on
    QVERIFY(m_amp->set(1, level + " 1 0 -20"));
    QVERIFY(m_list->presetLoad(Id, 3));
    QTRY_COMPARE_WITH_TIMEOUT(m_amp->get(1, level, 1).toUtf8(), QByteArray("-2"), 5000);

    // Without a session every agent command is refused and nothing moves.
    const OcaLibSessionId session = m_list->device(Id)->sessionId();
    QVERIFY(m_amp->set(1, level + " 1 0 -20"));
    QVERIFY(m_list->disconnectFromDevice(Id));
    QVERIFY(!m_list->presetLoad(Id, 3));
    QVERIFY(!m_list->reset(Id));
    QVERIFY(!m_list->resetObject(Id, OcaResetAll, QVariant()));
    QTest::qWait(200);
    QCOMPARE(m_amp->get(1, level, 1).toUtf8(), QByteArray("-20"));
    QVERIFY(session != 0);
}

void TestOcaDeviceAmp::resetByVersion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<QByteArray>("resetObject"); // "Fixed_ResetAllSettings" afterwards
    QTest::addColumn<QByteArray>("level"); // the changed level afterwards

    // The old Tovan writes 1 to its reset object and clears nothing through the agent.
    QTest::newRow("Tovan version 3")
        << "Tovan:A7000307" << 0xA7000307u << QByteArray("1") << QByteArray("-9");
    QTest::newRow("Tovan version 7")
        << "Tovan:A7000707" << 0xA7000707u << QByteArray("?") << QByteArray("0");
}

void TestOcaDeviceAmp::resetByVersion()
{
    QFETCH(QString, model);
    QFETCH(quint32, guid);
    QFETCH(QByteArray, resetObject);
    QFETCH(QByteArray, level);
    SimProcess tovan(SimProcess::ocaDevice(), SimProcess::ampArguments(model, RemId.toString()));
    const quint16 port = tovan.startPorts().value(0);
    QVERIFY2(port != 0, tovan.log().constData());
    const std::unique_ptr<COcaDeviceList> list =
        connectedList(port, guid, QStringLiteral("1000001"));
    QVERIFY(list->device(Id)->sessionId() > 1);
    QVERIFY(tovan.set(1, "Config_PotiLevel 1 0 -9"));
    QCOMPARE(list->presetLoad(Id, 1), guid != 0xA7000307u);
    QVERIFY(list->reset(Id));
    QTRY_COMPARE_WITH_TIMEOUT(tovan.get(1, "Fixed_ResetAllSettings").toUtf8(), resetObject, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tovan.get(1, "Config_PotiLevel", 1).toUtf8(), level, 5000);
    list->disconnectFromDevice(Id);
}

QTEST_MAIN(TestOcaDeviceAmp)
#include "tst_ocadeviceamp.moc"
