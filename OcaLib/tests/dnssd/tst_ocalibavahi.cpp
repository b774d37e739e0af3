// The library instance with the real DNS-SD browser: simulated amplifiers that announce
// themselves through the namespace's mDNS daemon are found with their identity and connected,
// and one that vanishes is reported lost and times out. Runs in scripts/in-dnssd-ns.sh.

#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "DnssdTestPeers.h"
#include "LinuxAvahiTeardowns.h"
#include "OcaLibNode.h"
#include "SimProcess.h"

#include "CRemoteDriver.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

class TestOcaLibAvahi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foundIdentifiedConnectedAndLost();
    void closeDoesNotWaitForTheDaemon();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibAvahi::initTestCase()
{
    if (!DnssdInNamespace()) {
        QSKIP("needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
    }
    if (!QFileInfo::exists(SimProcess::ocaDevice())) {
        QSKIP("oca-test-device is not built");
    }
    QString why;
    m_remote = openShippingDriver(&why);
    QVERIFY2(m_remote, qPrintable(why));
}

void TestOcaLibAvahi::foundIdentifiedConnectedAndLost()
{
    struct Model
    {
        const char *model;
        const char *remId;
        quint32 guid;
        int remIdKey; // subnet * 64 + device
    };
    const Model models[] = { { "Tovan:A7000307", "1.01", 0xA7000307, 65 },
                             { "Pessa:A7000209", "1.02", 0xA7000209, 66 },
                             { "Vantor:A70000A1", "1.03", 0xA70000A1, 67 } };
    std::vector<std::unique_ptr<SimProcess>> amps;
    for (const Model &model : models) {
        amps.push_back(std::make_unique<SimProcess>(
            SimProcess::ocaDevice(),
            // Announced, and listening on the namespace's address that the announcement names.
            SimProcess::ampArguments(QLatin1String(model.model), QLatin1String(model.remId), 1,
                                     true)
                << QStringLiteral("--all-interfaces")));
        QCOMPARE(amps.back()->startPorts().size(), 1);
    }

    // The product's factories: the browse goes to the mDNS daemon.
    OcaLibNode node(m_remote.get());
    COcaLib::testHooks().ocp1Factory = nullptr;
    COcaLib *lib = node.lib;
    QSet<DeviceUniqueId> connected;
    QObject::connect(lib, &COcaLib::deviceSourceChanged,
                     [&connected](DeviceUniqueId id, OcaDeviceSource, OcaDeviceSource now) {
                         if (now == OcaDeviceSourceConnected) {
                             connected.insert(id);
                         }
                     });
    QSignalSpy added(lib, &COcaLib::deviceAdded);
    QCOMPARE(node.open(), OcaIfcSuccess);
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 3, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 3, 30000);
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : lib->deviceList().ids()) {
            const COcaDeviceIdent *ident = nullptr;
            QVERIFY(lib->deviceList().ident(id, ident) && ident != nullptr);
            const auto match =
                std::find_if(std::begin(models), std::end(models),
                             [ident](const Model &m) { return m.guid == ident->m_guid; });
            QVERIFY2(match != std::end(models), qPrintable(QString::number(ident->m_guid, 16)));
            QCOMPARE(int(ident->m_remId.id() & 0x3FFF), match->remIdKey);
            QVERIFY(ident->m_serialNumber.startsWith(QStringLiteral("100000")));
        }
    }

    // The first one vanishes: reported lost, timed out.
    QSignalSpy states(lib, &COcaLib::deviceStateChanged);
    QVERIFY(amps.front()->commandOk("fault 1 vanish"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [lib] {
            COcaLibLock lock;
            for (DeviceUniqueId id : lib->deviceList().ids()) {
                if (lib->deviceList().state(id).testFlag(OcaDeviceTimedOut)) {
                    return true;
                }
            }
            return false;
        }(),
        30000);
    node.close(OcaCloseAll);
}

// Going offline withdraws the controller's own announcement and ends the browse without
// waiting for the daemon: a stopped one holds up neither, and the next opening announces again.
void TestOcaLibAvahi::closeDoesNotWaitForTheDaemon()
{
    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    OcaLibNode node(m_remote.get());
    COcaLib::testHooks().ocp1Factory = nullptr;
    QCOMPARE(node.open(), OcaIfcSuccess);
    const QStringList own { QStringLiteral(";_oca._tcp;local;") };
    QVERIFY(watch.waitForLine(QStringLiteral("=;"), own, 10000));
    const qint64 took = DnssdDaemonPause::timed([&node] { node.close(OcaCloseAll); });
    QVERIFY(took >= 0);
    // The bus gives up on an unanswered call after 25 s.
    QVERIFY2(took < 2000, qPrintable(QStringLiteral("Offline took %1 ms").arg(took)));
    QVERIFY(watch.waitForLine(QStringLiteral("-;"), { QStringLiteral(";_oca._tcp;local") }, 10000));
    QCOMPARE(LinuxAvahiTeardowns::WaitForAll(10000), std::size_t(0));

    QCOMPARE(node.open(), OcaIfcSuccess);
    DnssdBrowseWatch again;
    QVERIFY(again.start());
    QVERIFY(again.waitForLine(QStringLiteral("=;"), own, 10000));
    node.close(OcaCloseAll);
}

QTEST_GUILESS_MAIN(TestOcaLibAvahi)
#include "tst_ocalibavahi.moc"
