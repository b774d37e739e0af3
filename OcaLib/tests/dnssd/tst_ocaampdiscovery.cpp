// Simulated amplifiers announced on the private mDNS daemon of scripts/in-dnssd-ns.sh, found
// by the layer's browse callback into the device list, and lost again when they stop.

#include "COcaBrowseCallbacks.h"
#include "COcaDeviceList.h"
#include "SimProcess.h"

#include "DnssdTestPeers.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "Ocp1HostFixture.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

class TestOcaAmpDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foundAndLost();
};

void TestOcaAmpDiscovery::initTestCase()
{
    if (!DnssdInNamespace()) {
        QSKIP("Needs the private bus and mDNS daemon of scripts/in-dnssd-ns.sh");
    }
    const QString missing = SimProcess::missingOcaDevice();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    registerOcaLibMetaTypes();
}

void TestOcaAmpDiscovery::foundAndLost()
{
    Ocp1HostFixture host;
    QVERIFY(host.initialized());
    COcaDeviceList list(nullptr, nullptr);
    DeviceUniqueId nextId = 1;
    QObject::connect(&list, &COcaDeviceList::requestNewDeviceId,
                     [&nextId](DeviceUniqueId &id) { id = nextId++; });
    // Reports reach the list queued, as the library core connects them.
    COcaInsecureBrowseCallback callback;
    QObject::connect(&callback, &COcaInsecureBrowseCallback::deviceFound, &list,
                     &COcaDeviceList::onDeviceFound, Qt::QueuedConnection);
    QObject::connect(&callback, &COcaInsecureBrowseCallback::deviceLost, &list,
                     &COcaDeviceList::onDeviceLost, Qt::QueuedConnection);
    LinuxOcp1ServiceBrowser browser(8);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, callback), ZeroConfStatusSuccess);
    const auto stopBrowsing = qScopeGuard([&browser] { browser.Terminate(false); });

    // Two amplifiers of one rig: remote ids 3.41 and 3.42, serial numbers 1000001 and 1000002.
    // Services of other suites may still be around: the rig's are told by remote id.
    const CRemId firstRemId(3, 41);
    const CRemId secondRemId(3, 42);
    const auto idOf = [&list, &nextId](const CRemId &remId) {
        for (DeviceUniqueId id = 1; id < nextId; ++id) {
            if (list.contains(id) &&
                list.address(id).remId() == COcaDeviceAddress(remId, IFC_First).remId()) {
                return id;
            }
        }
        return DeviceUniqueId(0);
    };
    SimProcess rig(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Pessa"), firstRemId.toString(), 2, true));
    const quint16 port = rig.startPorts().value(0);
    QVERIFY2(port != 0, rig.log().constData());
    QTRY_VERIFY_WITH_TIMEOUT(idOf(firstRemId) != 0 && idOf(secondRemId) != 0, 15000);
    const DeviceUniqueId ids[] = { idOf(firstRemId), idOf(secondRemId) };
    for (DeviceUniqueId id : ids) {
        const bool first = id == ids[0];
        const COcaDeviceIdent *ident = nullptr;
        QVERIFY(list.ident(id, ident));
        QCOMPARE(ident->m_guid, 0xA7000209u);
        QCOMPARE(ident->m_serialNumber,
                 first ? QStringLiteral("1000001") : QStringLiteral("1000002"));
        QVERIFY(!ident->m_ipAddress.isEmpty());
        if (first) {
            QCOMPARE(ident->m_port, port);
        }
        QCOMPARE(list.address(id).ifcHandle(), IFC_First);
        QCOMPARE(list.source(id), OcaDeviceSourceFound);
        QCOMPARE(list.state(id), OcaDeviceStates());
        QVERIFY(list.device(id)->isServiceSeen());
    }
    QCOMPARE(list.addressConflictCount(ids[0]), 0);

    // Gone from the network: both stay listed, timed out and no longer seen.
    QVERIFY2(rig.stop(), rig.log().constData());
    for (DeviceUniqueId id : ids) {
        QTRY_COMPARE_WITH_TIMEOUT(list.state(id), OcaDeviceStates(OcaDeviceTimedOut), 15000);
        QVERIFY(!list.device(id)->isServiceSeen());
        QVERIFY(list.contains(id));
    }
}

QTEST_MAIN(TestOcaAmpDiscovery)
#include "tst_ocaampdiscovery.moc"
