// The network-interface block, in a network namespace of its own: loopback, an IPv6 line and
// a down interface without address.
#include "TestNetNamespace.h"
#include "qvNetworkIfInfo.h"

#include <QtTest>

using namespace quorvel::SystemInfo;

class tst_NetworkBlock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString reason;
        if (!TestNetNamespace::enter(&reason))
            QSKIP(qPrintable(reason));
        QString error;
        // A veth pair: both ends stay down and without address.
        QVERIFY2(TestNetNamespace::ip({"link", "add", "tesk-down0", "type", "veth", "peer", "name", "tesk-down1"}, &error),
                 qPrintable(error));
        QVERIFY2(TestNetNamespace::ip({"-6", "addr", "add", "fd00::1/64", "dev", "lo"}, &error), qPrintable(error));
    }

    void block()
    {
        const QString text = NetworkInfo::allInfos();
        const QString sep = NetworkInfo::separatorNetIf();
        QCOMPARE(sep, QString(55, QLatin1Char('_')) + QLatin1Char('\n'));
        QVERIFY(text.startsWith(QStringLiteral("Network Interfaces Info\n") + sep));
        QVERIFY(text.contains(sep + QStringLiteral("lo\nLoopback interface\nHardware address: \nStatus: Up\n"
                                                   "Addresses: IP , netmask , broadcast\n127.0.0.1 , 255.0.0.0 , 127.255.255.255\n")));
        QVERIFY(text.contains(QStringLiteral("\nfd00::1 , ffff:ffff:ffff:ffff:: , \n")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral(
            "\\ntesk-down0\\nHardware address: [0-9A-F:]{17}\\nStatus: Down\\n"
            "Addresses: IP , netmask , broadcast\\n<no address>\\n"))));
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        QVERIFY(!text.endsWith(sep));
    }
};

QTEST_GUILESS_MAIN(tst_NetworkBlock)
#include "tst_networkblock.moc"
