#include "network/CNetworkInterface.h"

#include "TestNetNamespace.h"

#include <QtTest>

using namespace quorvel::CoreLib::Network;
using Rows = QList<QStringList>;
using Records = QList<CNetworkInterface::SIfRecord>;
using F = QNetworkInterface::InterfaceFlag;
Q_DECLARE_METATYPE(Records)

namespace {

QNetworkAddressEntry entry(const char *ip, const char *mask)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(QString::fromLatin1(ip)));
    e.setNetmask(QHostAddress(QString::fromLatin1(mask)));
    return e;
}

CNetworkInterface::SIfRecord record(const char *name, QNetworkInterface::InterfaceFlags flags,
                                    QList<QNetworkAddressEntry> addresses)
{
    return { QStringLiteral("Ethernet"), QString::fromLatin1(name), flags, addresses };
}

// Why the process could not move into a network namespace of its own (empty when it did).
QString s_namespaceFailure;

const QNetworkInterface::InterfaceFlags kUp = F::IsUp | F::IsRunning;
const QNetworkInterface::InterfaceFlags kLoopback = kUp | F::IsLoopBack;

} // namespace

class TestNetworkInterface : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_sysfs;

private slots:
    void initTestCase()
    {
        // A sysfs fixture: two physical adapters, two wireless ones, a virtual one.
        QVERIFY(m_sysfs.isValid());
        const QString net = m_sysfs.filePath(QStringLiteral("class/net/"));
        for (const char *path : { "eth0/device", "wlan0/device", "wlan0/wireless", "wlan1/device",
                                  "veth0", "lo/device" })
            QVERIFY(QDir().mkpath(net + QLatin1String(path)));
        QVERIFY(QFile::link(net + QStringLiteral("eth0"), net + QStringLiteral("wlan1/phy80211")));
    }

    void rows_data()
    {
        QTest::addColumn<Records>("adapters");
        QTest::addColumn<bool>("onlyUp");
        QTest::addColumn<bool>("onlyIPv4");
        QTest::addColumn<bool>("noLoopback");
        QTest::addColumn<Rows>("expected");

        const auto lo = record("lo", kLoopback,
                               { entry("127.0.0.1", "255.0.0.0"),
                                 entry("::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff") });
        const auto eth = record(
            "eth0", kUp,
            { entry("192.0.2.5", "255.255.255.0"), entry("2001:db8::5", "ffff:ffff:ffff:ffff::") });
        const auto down =
            record("eth1", F::CanBroadcast, { entry("198.51.100.1", "255.255.255.0") });
        const auto bare = record("eth2", kUp, {});
        const QStringList ethV4 { "Ethernet", "eth0", "192.0.2.5", "255.255.255.0" };
        const QStringList ethV6 { "Ethernet", "eth0", "2001:db8::5", "ffff:ffff:ffff:ffff::" };
        const QStringList downV4 { "Ethernet", "eth1", "198.51.100.1", "255.255.255.0" };
        const QStringList loV4 { "Ethernet", "lo", "127.0.0.1", "255.0.0.0" };

        QTest::newRow("only loopback up, all flags")
            << Records { lo, down } << true << true << true << Rows {};
        QTest::newRow("IPv4 only") << Records { eth } << true << true << true << Rows { ethV4 };
        QTest::newRow("both families")
            << Records { eth } << true << false << true << Rows { ethV4, ethV6 };
        QTest::newRow("no addresses, no row")
            << Records { bare } << false << false << false << Rows {};
        QTest::newRow("down skipped with onlyUp")
            << Records { down, eth } << true << true << false << Rows { ethV4 };
        QTest::newRow("down kept without onlyUp")
            << Records { down, eth } << false << true << true << Rows { downV4, ethV4 };
        QTest::newRow("loopback kept")
            << Records { lo, eth } << true << true << false << Rows { loV4, ethV4 };
    }

    void rows()
    {
        QFETCH(Records, adapters);
        QFETCH(bool, onlyUp);
        QFETCH(bool, onlyIPv4);
        QFETCH(bool, noLoopback);
        QFETCH(Rows, expected);
        QCOMPARE(CNetworkInterface::networkIfInfoRows(adapters, onlyUp, onlyIPv4, noLoopback),
                 expected);
    }

    void descriptionFromSysfs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("wired") << "eth0"
                               << "Ethernet";
        QTest::newRow("wireless folder") << "wlan0"
                                         << "Wi-Fi";
        QTest::newRow("phy80211 link") << "wlan1"
                                       << "Wi-Fi";
        QTest::newRow("virtual") << "veth0"
                                 << "";
        QTest::newRow("unknown") << "nothing0"
                                 << "";
        QTest::newRow("path in name") << "../net/eth0"
                                      << "";
    }

    void descriptionFromSysfs()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY(m_sysfs.isValid());
        CNetworkInterface::setSysfsRoot(m_sysfs.path());
        QCOMPARE(CNetworkInterface::descriptionForName(name), description);
        CNetworkInterface::setSysfsRoot(QString());
    }

    void constructorFillsDescription()
    {
        CNetworkInterface::setSysfsRoot(m_sysfs.path());
        const CNetworkInterface loopback(
            QNetworkInterface::interfaceFromName(QStringLiteral("lo")));
        CNetworkInterface::setSysfsRoot(QString());
        QCOMPARE(loopback.description(), QStringLiteral("Ethernet"));
        QCOMPARE(loopback.ifType(), IfTypeUnknown);
        CNetworkInterface copy = loopback;
        copy.setIfType(IfTypeWiFi);
        QCOMPARE(copy.description(), QStringLiteral("Ethernet"));
        QCOMPARE(copy.networkInterface().name(), QStringLiteral("lo"));
        QCOMPARE(copy.ifType(), IfTypeWiFi);
    }

    void dummyAdapterInOwnNamespace()
    {
        if (!TestNetNamespace::isPrivate())
            QSKIP(qPrintable(s_namespaceFailure));
        QString error;
        // A dummy adapter where the kernel has the module, else one end of a veth pair.
        if (!TestNetNamespace::ip({ "link", "add", "tq-dummy0", "type", "dummy" }) &&
            !TestNetNamespace::ip(
                { "link", "add", "tq-dummy0", "type", "veth", "peer", "name", "tq-peer0" }, &error))
            QSKIP(qPrintable(error));
        // No link-local address: the rows below are all the adapter has.
        QVERIFY2(
            TestNetNamespace::ip({ "link", "set", "tq-dummy0", "addrgenmode", "none" }, &error),
            qPrintable(error));
        // The peer of a veth pair comes up too, without addresses, so the adapter has a carrier.
        if (TestNetNamespace::ip({ "link", "set", "tq-peer0", "addrgenmode", "none" }))
            QVERIFY2(TestNetNamespace::ip({ "link", "set", "tq-peer0", "up" }, &error),
                     qPrintable(error));
        QVERIFY2(
            TestNetNamespace::ip({ "addr", "add", "192.0.2.1/24", "dev", "tq-dummy0" }, &error),
            qPrintable(error));
        QVERIFY2(
            TestNetNamespace::ip(
                { "-6", "addr", "add", "2001:db8::1/64", "dev", "tq-dummy0", "nodad" }, &error),
            qPrintable(error));
        QVERIFY2(TestNetNamespace::ip({ "link", "set", "tq-dummy0", "up" }, &error),
                 qPrintable(error));

        const QStringList v4 { "", "tq-dummy0", "192.0.2.1", "255.255.255.0" };
        const QStringList v6 { "", "tq-dummy0", "2001:db8::1", "ffff:ffff:ffff:ffff::" };
        // The kernel reports the link up a moment after the carrier came: wait, bounded.
        QTRY_VERIFY_WITH_TIMEOUT(
            !CNetworkInterface::getNetworkIfInfos(true, false, true).isEmpty(), 5000);
        const Rows all = CNetworkInterface::getNetworkIfInfos(true, false, true);
        QString dump;
        for (const QStringList &row : all)
            dump += row.join(QLatin1Char('|')) + QLatin1Char(' ');
        QVERIFY2(all.contains(v4) && all.contains(v6), qPrintable(dump));
        QVERIFY(all.indexOf(v4) < all.indexOf(v6));
        for (const QStringList &row : all)
            QCOMPARE(row.at(1), QStringLiteral("tq-dummy0"));
        QCOMPARE(CNetworkInterface::getNetworkIfInfos(true, true, true), Rows { v4 });
    }
};

int main(int argc, char **argv)
{
    // Before Qt starts: the adapters added below stay inside this process's own namespace.
    TestNetNamespace::enter(&s_namespaceFailure);
    QCoreApplication app(argc, argv);
    TestNetworkInterface test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_networkinterface.moc"
