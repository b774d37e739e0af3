// The library object through its public constructor with a simulated OCA amplifier on
// loopback, found through the layer's scripted browser: an amplifier that the CAN module holds
// offline under the same RemId keeps its system-wide id when the OCA module finds it, and its
// monitored and polled value arrives under that id.
#include "ARemLib.h"
#include "OcaLib/COcaRemote.h"

#include "COcaLib.h"
#include "ScriptedServiceBrowser.h"
#include "SimProcess.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {
constexpr quint32 kTovan = 0xA7000307;
const QString kLevel = QStringLiteral("Config_PotiLevel");

struct AppLib : ARemLib
{
    AppLib()
        : ARemLib(nullptr)
    {
    }
    using ARemLib::m_moduleDeviceManager;
    using ARemLib::m_ocaRemote;
};
} // namespace

class TestARemLibOca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(SimProcess::ocaDevice()))
            QSKIP("oca-test-device is not built");
        QStandardPaths::setTestModeEnabled(true);
    }
    void cleanup() { COcaLib::testHooks() = COcaLib::TestHooks(); }

    void offlineCanAmplifierFoundOnOca()
    {
        SimProcess amps(SimProcess::ocaDevice(),
                        SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"),
                                                 QStringLiteral("1.01")));
        const QVector<quint16> ports = amps.startPorts();
        QCOMPARE(ports.size(), 1);
        ScriptedBrowserFactory factory;
        ScriptedServiceBrowser::clear();
        COcaLib::testHooks() = COcaLib::TestHooks();
        COcaLib::testHooks().ocp1Factory = &factory;
        auto lib = std::make_unique<AppLib>();
        QVERIFY(lib->m_ocaRemote != nullptr);

        // Held offline by the CAN module under the RemId the amplifier announces.
        CDeviceInfo offline(QStringLiteral("amp"), quorvel::CoreLib::DeviceType::Tovan);
        offline.source = DS_Offline;
        DeviceUniqueId id = 0;
        QCOMPARE(lib->addDevice(CRemId(1, 1), offline, id, QStringLiteral("CCanRemote")), 0);
        QCOMPARE(id, DeviceUniqueId(1));

        CRemoteInterface ifc;
        ifc.name = QStringLiteral("OCA");
        ifc.type = QStringLiteral("OCA");
        QVERIFY(lib->addInterface(ifc));
        QTRY_VERIFY_WITH_TIMEOUT(lib->containsInterface(QStringLiteral("OCA")), 2000);
        QString text;
        QCOMPARE(lib->openInterface(QStringLiteral("OCA"), &text), 0);

        QSignalSpy added(lib.get(), &ARemoteModule::deviceAdded);
        QSignalSpy interface(lib.get(), &ARemoteModule::deviceInterfaceChanged);
        QList<DeviceSource> sources;
        connect(lib.get(), &ARemoteModule::deviceSourceChanged, this,
                [&](quint16 changed, CDeviceInfo info) {
                    if (changed == id)
                        sources << info.source;
                });
        QVERIFY(ScriptedServiceBrowser::current()->report(
            makerService("Tovan", kTovan, "1.1", "1000001", ports[0])));
        QTRY_VERIFY_WITH_TIMEOUT(sources.contains(DS_Connected), 15000);
        QCOMPARE(added.size(), 0);
        QVERIFY(!interface.isEmpty());
        QCOMPARE(interface.at(0).at(0).value<quint16>(), id);
        QCOMPARE(lib->m_moduleDeviceManager->remoteModule(id),
                 static_cast<ARemoteModule *>(lib->m_ocaRemote));

        // Monitored and polled through the library: values arrive under the system-wide id.
        const CDevicePropertyKey key(id, 1, kLevel, 0);
        CDeviceProperty level;
        level.setKey(key);
        QVERIFY(lib->monitorDeviceProperty(true, level));
        QSignalSpy values(lib.get(), &ARemoteModule::devicePropertyChanged);
        QVERIFY(lib->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        double arrived = 0;
        QElapsedTimer waited;
        waited.start();
        for (int i = 0; arrived == 0 && waited.elapsed() < 8000; ++i) {
            amps.commandOk(QStringLiteral("set 1 Config_PotiLevel 1 0 %1").arg(-20 - i % 2));
            QTest::qWait(300);
            for (const QList<QVariant> &args : qAsConst(values)) {
                const auto p = args.at(0).value<CDeviceProperty>();
                if (p.uniquePropertyName() == kLevel && p.deviceId() == id
                    && p.value().toDouble() <= -20.0)
                    arrived = p.value().toDouble();
            }
        }
        QVERIFY(arrived != 0);

        // The stack stops before the amplifier goes.
        lib.reset();
        QVERIFY(COcaLib::instance() == nullptr);
    }
};

QTEST_GUILESS_MAIN(TestARemLibOca)
#include "tst_aremlib_oca.moc"
