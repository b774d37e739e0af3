#include "tftp/TftpAddressSelection.h"

#include <QtTest>

using namespace quorvel::CoreLib::TFTP;

class TestTftpAddress : public QObject
{
    Q_OBJECT

private slots:
    void inSubnet_data();
    void inSubnet();
    void bindAddressLoopback();
    void bindAddressNoMatch();
};

void TestTftpAddress::inSubnet_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subnet");
    QTest::addColumn<QString>("netmask");
    QTest::addColumn<bool>("inside");

    QTest::newRow("v4 inside") << "192.0.2.20" << "192.0.2.1" << "255.255.255.0" << true;
    QTest::newRow("v4 outside") << "198.51.100.20" << "192.0.2.1" << "255.255.255.0" << false;
    QTest::newRow("v4 mask 0 matches any") << "203.0.113.9" << "10.1.2.3" << "0.0.0.0" << true;
    QTest::newRow("v4 host mask") << "127.0.0.2" << "127.0.0.1" << "255.255.255.255" << false;
    QTest::newRow("v6 inside") << "2001:db8::20" << "2001:db8::1" << "ffff:ffff:ffff:ffff::"
                               << true;
    QTest::newRow("v6 outside") << "2001:db9::20" << "2001:db8::1" << "ffff:ffff:ffff:ffff::"
                                << false;
    QTest::newRow("v4 address, v6 subnet") << "192.0.2.20" << "2001:db8::1" << "255.255.255.0"
                                           << false;
    QTest::newRow("v4 address, v6 mask") << "192.0.2.20" << "192.0.2.1" << "ffff::" << false;
    QTest::newRow("v6 address, v4 mask") << "2001:db8::20" << "2001:db8::1" << "255.255.255.0"
                                         << false;
    QTest::newRow("v6 address, v4 subnet") << "2001:db8::20" << "192.0.2.1" << "ffff::" << false;
    QTest::newRow("null address") << "" << "192.0.2.1" << "0.0.0.0" << false;
}

void TestTftpAddress::inSubnet()
{
    QFETCH(QString, address);
    QFETCH(QString, subnet);
    QFETCH(QString, netmask);
    QFETCH(bool, inside);
    QCOMPARE(isAddrInSubnet(QHostAddress(address), QHostAddress(subnet), QHostAddress(netmask)),
             inside);
}

void TestTftpAddress::bindAddressLoopback()
{
    QHostAddress bind;
    QVERIFY(findBindAddress(QHostAddress(QStringLiteral("127.0.0.1")), &bind));
    QCOMPARE(bind, QHostAddress(QStringLiteral("127.0.0.1")));
}

void TestTftpAddress::bindAddressNoMatch()
{
    const QHostAddress marker(QStringLiteral("203.0.113.77"));
    QHostAddress bind = marker;
    QVERIFY(!findBindAddress(QHostAddress(QStringLiteral("198.51.100.7")), &bind));
    QCOMPARE(bind, marker);
}

QTEST_GUILESS_MAIN(TestTftpAddress)
#include "tst_tftpaddress.moc"
