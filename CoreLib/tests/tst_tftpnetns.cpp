// TFTP in a network namespace of the test's own: the real port 69 and address
// selection with interfaces made for the test.
#include "BoundedProcess.h"
#include "TestNetNamespace.h"
#include "tftpsupport/TftpServerFixture.h"
#include "tftp/TftpAddressSelection.h"

#include <QNetworkInterface>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace quorvel::CoreLib::TFTP;

class TestTftpNetns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wellKnownPort();
    void firstListedInterfaceWins();
};

void TestTftpNetns::initTestCase()
{
    QString reason;
    if (!TestNetNamespace::enter(&reason))
        QSKIP(qPrintable(reason));
}

void TestTftpNetns::wellKnownPort()
{
    if (::geteuid() != 0)
        QSKIP("binding port 69 needs root");
    const QString tftp = QStandardPaths::findExecutable(QStringLiteral("tftp"));
    if (tftp.isEmpty())
        QSKIP("tftp client (tftp-hpa) not installed");
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), QByteArray(3000, 'i')));
    QCOMPARE(f.server.serverPort(), quint16(69));
    QCOMPARE(f.server.startup(QHostAddress::LocalHost, QDir(f.root.path())), 0);
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("got"));
    QCOMPARE(BoundedProcess::run(tftp, { "127.0.0.1", "-c", "get", "image", target }, 30000), 0);
    QFile got(target);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll(), QByteArray(3000, 'i'));
}

void TestTftpNetns::firstListedInterfaceWins()
{
    // Both stay down: down interfaces take part. The first has the wider subnet, so a
    // longest-prefix choice would pick the second.
    QString error;
    for (const QString &name : { QStringLiteral("tftpa"), QStringLiteral("tftpb") }) {
        if (!TestNetNamespace::ip({ "link", "add", name, "type", "dummy" }, &error)
            && !TestNetNamespace::ip({ "link", "add", name, "type", "veth", "peer", "name",
                                       name + "p" },
                                     &error))
            QSKIP(qPrintable(error));
    }
    QVERIFY2(TestNetNamespace::ip({ "addr", "add", "198.51.0.1/16", "dev", "tftpa" }, &error),
             qPrintable(error));
    QVERIFY2(TestNetNamespace::ip({ "addr", "add", "198.51.100.2/24", "dev", "tftpb" }, &error),
             qPrintable(error));
    const int first = QNetworkInterface::interfaceIndexFromName(QStringLiteral("tftpa"));
    const int second = QNetworkInterface::interfaceIndexFromName(QStringLiteral("tftpb"));
    QVERIFY(first > 0 && second > first);

    QHostAddress bind;
    QVERIFY(findBindAddress(QHostAddress(QStringLiteral("198.51.100.50")), &bind));
    QCOMPARE(bind, QHostAddress(QStringLiteral("198.51.0.1")));
    QVERIFY(findBindAddress(QHostAddress(QStringLiteral("127.0.0.1")), &bind));
    QCOMPARE(bind, QHostAddress(QStringLiteral("127.0.0.1")));
    const QHostAddress marker(QStringLiteral("203.0.113.1"));
    bind = marker;
    QVERIFY(!findBindAddress(QHostAddress(QStringLiteral("192.0.2.7")), &bind));
    QCOMPARE(bind, marker);
}

QTEST_GUILESS_MAIN(TestTftpNetns)
#include "tst_tftpnetns.moc"
