// The library instance end to end: the OCA interface opened, a simulated amplifier on
// loopback found through the scripted browser, connected, monitored (its device name too) and
// written, and its session closed when the device is removed.

#include "Aes70Node.h"
#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "OcaLibNode.h"
#include "SimProcess.h"

#include "CRemoteDriver.h"
#include "OcaGainProxy.h"
#include "Ocp1Network.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

// The instance with the scripted browser and the interface "OCA" open, one simulated Tovan
// reported and connected as device 1.
struct Connected
{
    bool start(CRemoteDriver *remote)
    {
        const QVector<quint16> ports = amp.startPorts();
        if (ports.size() != 1) {
            return false;
        }
        node = std::make_unique<OcaLibNode>(remote);
        lib = node->lib;
        sources = std::make_unique<QSignalSpy>(lib, &COcaLib::deviceSourceChanged);
        port = ports[0];
        return node->open() == OcaIfcSuccess && report() && connected();
    }
    // The amplifier's service as the browser resolves it.
    bool report()
    {
        return node->report(makerService("Tovan", 0xA7000307, "1.5", "1000001", port));
    }
    bool connected(int timeoutMs = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (!sources->isEmpty() && sources->last().at(2).toInt() == OcaDeviceSourceConnected) {
                return true;
            }
            QTest::qWait(20);
        }
        return false;
    }
    // The named object on the channel, added to device 1 and monitored.
    COcaObjectNumber monitored(const QString &name, int channel, DeviceUniqueId id = 1)
    {
        const COcaObjectNumber ono = node->objectOf(id, name, channel);
        COcaLibLock lock;
        lib->deviceList().addProperty(id, ono.value());
        return lib->deviceList().monitorDeviceProperty(id, true, ono) ? ono : COcaObjectNumber();
    }

    SimProcess amp { SimProcess::ocaDevice(),
                     SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"),
                                              QStringLiteral("1.05")) };
    quint16 port = 0;
    std::unique_ptr<OcaLibNode> node;
    COcaLib *lib = nullptr;
    std::unique_ptr<QSignalSpy> sources;
};

} // namespace

class TestOcaLibE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundConnectedMonitoredWritten();
    void foreignControllerProbe();
    void timeoutAndReturn();
    void addressConflict();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibE2e::initTestCase()
{
    if (!QFileInfo::exists(SimProcess::ocaDevice())) {
        QSKIP("oca-test-device is not built");
    }
    QStandardPaths::setTestModeEnabled(true);
    QString why;
    m_remote = openShippingDriver(&why);
    QVERIFY2(m_remote, qPrintable(why));
}

void TestOcaLibE2e::cleanupTestCase()
{
    m_remote.reset();
}

void TestOcaLibE2e::foundConnectedMonitoredWritten()
{
    Connected node;
    QVERIFY(node.start(m_remote.get()));
    COcaLib *lib = node.lib;
    SimProcess &amp = node.amp;
    QCOMPARE(node.sources->last().at(0).toUInt(), 1u);
    QSignalSpy values(lib, &COcaLib::deviceValueChanged);

    // A monitored temperature moving at the amplifier arrives with name, channel and record.
    const COcaObjectNumber temperature =
        node.monitored(QStringLiteral("ChStatus_AmpTemperature"), 2);
    QVERIFY(temperature.value() != 0);
    QVERIFY(amp.commandOk("live 1 on 20"));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(values.begin(), values.end(),
                                         [&](const QList<QVariant> &args) {
                                             const auto data =
                                                 args.at(1).value<CMonitorPropertyData>();
                                             return args.at(0).toUInt() == 1u &&
                                                 data.propertyName() == "ChStatus_AmpTemperature" &&
                                                 data.channelNumber() == 2 &&
                                                 data.recordNumber() == 0 &&
                                                 args.at(2).toUInt() == temperature.value();
                                         }),
                             2000);
    amp.commandOk("live 1 off");

    // A gain written through the device list shows at the amplifier.
    const COcaObjectNumber gain = node.node->objectOf(1, QStringLiteral("Config_PotiLevel"), 1);
    {
        COcaLibLock lock;
        lib->deviceList().addProperty(1, gain.value());
        QVERIFY(lib->deviceList().setPropertyValue(1, gain, -10.0));
    }
    QTRY_VERIFY_WITH_TIMEOUT(amp.command("get 1 Config_PotiLevel 1 0").value(0).endsWith(" -10"),
                             5000);

    // A device name changed at the amplifier arrives as its monitored property.
    const COcaObjectNumber name = node.monitored(QStringLiteral("Settings_DeviceName"), 0);
    QVERIFY(name.value() != 0);
    // The subscription is made on its own time: rename until a new name arrives (bounded).
    const auto renamed = [&](const QString &text) {
        return std::any_of(values.begin(), values.end(), [&](const QList<QVariant> &args) {
            return args.at(0).toUInt() == 1u &&
                args.at(1).value<CMonitorPropertyData>().propertyName() ==
                "Settings_DeviceName" &&
                args.at(2).toUInt() == name.value() && args.at(3).toString() == text;
        });
    };
    QString text;
    QElapsedTimer renaming;
    renaming.start();
    for (int i = 0; renaming.elapsed() < 8000 && (text.isEmpty() || !renamed(text)); ++i) {
        text = QStringLiteral("Stage left %1").arg(i);
        QVERIFY(amp.commandOk(QStringLiteral("name 1 ") + text));
        QTest::qWait(300);
    }
    QVERIFY2(renamed(text), qPrintable(text));

    // Removing the connected device closes its session; the re-found device opens one again.
    QSignalSpy removing(lib, &COcaLib::deviceRemoving);
    QVERIFY(lib->removeDevice(1));
    QCOMPARE(removing.size(), 1);
    node.sources->clear();
    QVERIFY(node.connected());
    const DeviceUniqueId again = lib->deviceList().ids().value(0);
    QVERIFY(node.monitored(QStringLiteral("ChStatus_AmpTemperature"), 1, again).value() != 0);

    // The last close disconnects the device and marks its properties received once.
    lib->interfaceList().close(QStringLiteral("OCA"), OcaCloseAll);
    QCOMPARE(lib->startCount(), 0u);
    QCOMPARE(lib->deviceList().device(again)->sessionId(), OcaLibSessionId(0));
    QCOMPARE(lib->presentDevices()->count(), 0);
    const QList<COcaObjectInfo> objects = lib->deviceList().allObjects(again);
    QVERIFY(!objects.isEmpty());
    for (const COcaObjectInfo &object : objects) {
        QCOMPARE(object.m_rxCounter, 1u);
        QVERIFY(!object.m_timeout);
    }
}

void TestOcaLibE2e::foreignControllerProbe()
{
    const Aes70Node aes70 = Aes70Node::Find();
    if (!aes70.skipReason.isEmpty()) {
        QSKIP(qPrintable(aes70.skipReason));
    }
    QSettings().setValue(QStringLiteral("RemoteDeviceResetAllowed"), false);
    Connected node;
    QVERIFY(node.start(m_remote.get()));
    COcaLib *lib = node.lib;
    const COcaObjectNumber gain = node.monitored(QStringLiteral("Config_PotiLevel"), 1);
    QVERIFY(gain.value() != 0);
    QTRY_VERIFY(lib->deviceList().propertyValue(1, gain).isValid());
    const QVariant before = lib->deviceList().propertyValue(1, gain);
    QSignalSpy values(lib, &COcaLib::deviceValueChanged);

    // A foreign controller's session to our node is no amplifier's: its crafted change of the
    // monitored gain reaches nothing.
    QProcess client;
    client.start(aes70.node,
                 { QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
                       "/OcaLib/tests/node/probe_local_node.mjs",
                   aes70.modules, QString::number(lib->ocp1Network()->GetInsecurePort()),
                   QString::number(COcaLib::GainHandler), QString::number(gain.value()),
                   QString::number(OcaGainProxy::Level), QStringLiteral("-20") });
    QVERIFY2(client.waitForFinished(20000), "the controller did not finish in time");
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
             client.readAllStandardError().constData());
    const QJsonObject answers = QJsonDocument::fromJson(client.readAllStandardOutput()).object();
    QCOMPARE(answers.value("setResetKey").toInt(-1), int(OCASTATUS_INVALID_REQUEST));
    QVERIFY(answers.contains("onEvent"));
    QTest::qWait(300);
    QCOMPARE(lib->deviceList().propertyValue(1, gain), before);
    // The amplifier may still report its own gain (a late answer on a loaded machine); what
    // must never arrive is the foreign controller's value.
    for (const QList<QVariant> &args : values) {
        if (args.at(2).toUInt() == gain.value()) {
            QCOMPARE(args.at(3).toDouble(), before.toDouble());
        }
    }
    lib->interfaceList().close(QStringLiteral("OCA"), OcaCloseAll);
}

void TestOcaLibE2e::timeoutAndReturn()
{
    Connected node;
    QVERIFY(node.start(m_remote.get()));
    COcaLib *lib = node.lib;
    const auto timedOut = [lib] {
        COcaLibLock lock;
        return lib->deviceList().state(1).testFlag(OcaDeviceTimedOut);
    };
    QVERIFY(!timedOut());

    // Answers held back: the heartbeat times the device out.
    QVERIFY(node.amp.commandOk("fault 1 stall 20000"));
    QTRY_VERIFY_WITH_TIMEOUT(timedOut(), 16000);

    // Silent, then back, then found by a rescan: connected again.
    node.amp.commandOk("fault 1 drop");
    // The amplifier listens again, on a new port.
    const QString again =
        node.amp.command("clear").filter(QRegularExpression(QStringLiteral("^amp 1 "))).value(0);
    QVERIFY(!again.isEmpty());
    node.port = quint16(again.section(' ', 3, 3).toUInt());
    node.sources->clear();
    lib->scanDevices();
    const std::vector<std::string> reconfirmed = ScriptedServiceBrowser::reconfirmed();
    QCOMPARE(std::count(reconfirmed.begin(), reconfirmed.end(), std::string()), 1);
    node.report();
    QVERIFY(node.connected(25000));
    QTRY_VERIFY(!timedOut());
    lib->interfaceList().close(QStringLiteral("OCA"), OcaCloseAll);
}

void TestOcaLibE2e::addressConflict()
{
    // Two Tovans with remote id 1.05, reached at 127.0.0.1 and at 127.0.0.2.
    Connected node;
    QVERIFY(node.start(m_remote.get()));
    COcaLib *lib = node.lib;
    // Inside the test's own namespace: every loopback address reaches it.
    SimProcess second(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.05"))
            << QStringLiteral("--all-interfaces"));
    const QVector<quint16> ports = second.startPorts();
    QCOMPARE(ports.size(), 1);
    QSignalSpy conflicts(lib, &COcaLib::deviceAddressConflict);
    QVERIFY(node.node->report(
        makerService("Tovan", 0xA7000307, "1.5", "1000002", ports[0], "127.0.0.2")));
    QTRY_VERIFY_WITH_TIMEOUT(!conflicts.isEmpty(), 5000);
    QCOMPARE(conflicts.last().at(0).toUInt(), 1u);
    QCOMPARE(conflicts.last().at(1).toInt(), 2);
    QCOMPARE(lib->deviceAddressConflictCount(1), 2);
    QList<QPair<DeviceUniqueId, int>> listed;
    QCOMPARE(lib->addressConflictedDevices(listed), 2);
    QCOMPARE(listed, (QList<QPair<DeviceUniqueId, int>> { { 1, 2 } }));

    // The second one is connected by its IP address.
    QTRY_VERIFY_WITH_TIMEOUT(
        [lib] {
            COcaLibLock lock;
            AOcaDevice *other = lib->deviceList().conflicts().findOnIpAddress("127.0.0.2");
            return other != nullptr && other->sessionId() != 0;
        }(),
        15000);
    lib->interfaceList().close(QStringLiteral("OCA"), OcaCloseAll);
    QCOMPARE(lib->deviceAddressConflictCount(1), 0);
}

QTEST_GUILESS_MAIN(TestOcaLibE2e)
#include "tst_ocalibe2e.moc"
