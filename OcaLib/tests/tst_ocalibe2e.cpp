// The library instance end to end: the OCA interface opened, a simulated amplifier on
// loopback found through the scripted browser, connected, monitored and written, and its
// session closed when the device is removed.

#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "ScriptedServiceBrowser.h"
#include "SimulatedAmps.h"

#include "CRemoteDriver.h"
#include "dataTypes/CException.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

constexpr quint32 TovanGuid = 0xA7000307;

COcaObjectNumber objectOf(COcaLib *lib, DeviceUniqueId id, const QString &name, int channel)
{
    CMonitorPropertyData data;
    data.setPropertyName(name);
    data.setChannelNumber(channel);
    COcaObjectNumber ono;
    lib->monitorData2Ono(data, id, ono);
    return ono;
}

} // namespace

class TestOcaLibE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void foundConnectedMonitoredWritten();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibE2e::initTestCase()
{
    if (!QFileInfo::exists(SimulatedAmps::program())) {
        QSKIP("oca-test-device is not built");
    }
    QStandardPaths::setTestModeEnabled(true);
    try {
        m_remote = std::make_unique<CRemoteDriver>();
    } catch (quorvel::CoreLib::CException *error) {
        delete error;
        QFAIL("shipping driver database did not open");
    }
    m_remote->setDeviceAccessLevel(1);
}

void TestOcaLibE2e::cleanupTestCase()
{
    m_remote.reset();
}

void TestOcaLibE2e::cleanup()
{
    // Also after a failure: the stack stops before the amplifier goes.
    COcaLib::freeInstance();
    COcaLib::testHooks() = COcaLib::TestHooks();
}

void TestOcaLibE2e::foundConnectedMonitoredWritten()
{
    SimulatedAmps amp;
    const QVector<quint16> ports =
        amp.start(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.05"));
    QCOMPARE(ports.size(), 1);
    const quint16 port = ports[0];

    ScriptedBrowserFactory factory;
    ScriptedServiceBrowser::clear();
    COcaLib::testHooks() = COcaLib::TestHooks();
    COcaLib::testHooks().ocp1Factory = &factory;
    QVERIFY(COcaLib::createInstance(m_remote.get(), nullptr));
    COcaLib *lib = COcaLib::m_singleton;
    QObject::connect(lib, &COcaLib::requestNewDeviceId, [](DeviceUniqueId &id) { id = 1; });
    COcaInterface ifc;
    ifc.m_uniqueName = QStringLiteral("OCA");
    lib->m_interfaceList.append(ifc);
    QSignalSpy sources(lib, &COcaLib::deviceSourceChanged);
    QSignalSpy values(lib, &COcaLib::deviceValueChanged);

    lib->m_mutex->lock();
    QCOMPARE(lib->m_interfaceList.open("OCA"), OcaIfcSuccess);
    lib->m_mutex->unlock();
    QVERIFY(ScriptedServiceBrowser::current()->report(
        makerService("Tovan", TovanGuid, "1.5", "1000001", port)));

    // Found, added and connected (source 3).
    QTRY_VERIFY_WITH_TIMEOUT(!sources.isEmpty() &&
                                 sources.last().at(2).toInt() == OcaDeviceSourceConnected,
                             15000);
    QCOMPARE(sources.last().at(0).toUInt(), 1u);

    // A monitored temperature moving at the amplifier arrives with name, channel and record.
    const COcaObjectNumber temperature =
        objectOf(lib, 1, QStringLiteral("ChStatus_AmpTemperature"), 2);
    QVERIFY(temperature.value() != 0);
    {
        COcaLibLock lock;
        lib->m_deviceList.addProperty(1, temperature.value());
        QVERIFY(lib->m_deviceList.monitorDeviceProperty(1, true, temperature));
    }
    QVERIFY(!amp.command("live 1 on 20", [](const QString &l) { return l == "ok"; }).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(values.begin(), values.end(),
                    [&](const QList<QVariant> &args) {
                        const auto data = args.at(1).value<CMonitorPropertyData>();
                        return args.at(0).toUInt() == 1u &&
                            data.propertyName() == "ChStatus_AmpTemperature" &&
                            data.channelNumber() == 2 && data.recordNumber() == 0 &&
                            args.at(2).toUInt() == temperature.value();
                    }),
        2000);
    amp.command("live 1 off", [](const QString &l) { return l == "ok"; });

    // A gain written through the device list shows at the amplifier.
    const COcaObjectNumber gain = objectOf(lib, 1, QStringLiteral("Config_PotiLevel"), 1);
    {
        COcaLibLock lock;
        lib->m_deviceList.addProperty(1, gain.value());
        QVERIFY(lib->m_deviceList.setPropertyValue(1, gain, -10.0));
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        amp.command("get 1 Config_PotiLevel 1 0",
                    [](const QString &l) { return l.contains("Config_PotiLevel"); })
            .endsWith(" -10"),
        5000);

    // Removing the connected device closes its session; the re-found device opens one again.
    QSignalSpy removing(lib, &COcaLib::deviceRemoving);
    QVERIFY(lib->removeDevice(1));
    QCOMPARE(removing.size(), 1);
    sources.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!sources.isEmpty() &&
                                 sources.last().at(2).toInt() == OcaDeviceSourceConnected,
                             15000);

    lib->m_interfaceList.close(QStringLiteral("OCA"), OcaCloseAll);
    QCOMPARE(lib->startCount(), 0u);
}

QTEST_GUILESS_MAIN(TestOcaLibE2e)
#include "tst_ocalibe2e.moc"
