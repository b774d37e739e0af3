// The client against in.tftpd (tftpd-hpa) in the foreground on loopback.
#include "tftpsupport/TftpTestFiles.h"
#include "BoundedProcess.h"
#include "ScriptedUdpPeer.h"
#include "TftpBytes.h"
#include "tftp/CTftpClient.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace quorvel::CoreLib::TFTP;

class TestTftpClientInterop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void get_data();
    void get();
    void put_data();
    void put();
    void missingRemoteFile();

private:
    int runTransfer(bool put, const QString &remote, const QString &local);

    QTemporaryDir m_served;
    QTemporaryDir m_local;
    std::unique_ptr<BoundedProcess> m_daemon;
    quint16 m_port = 0;
};

void TestTftpClientInterop::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("in.tftpd"),
                                                          { "/usr/sbin", "/sbin" });
    if (daemon.isEmpty())
        QSKIP("in.tftpd (tftpd-hpa) not installed");
    const passwd *user = ::getpwuid(::geteuid());
    QVERIFY(user);
    m_port = ScriptedUdpPeer::freePort();
    m_daemon = std::make_unique<BoundedProcess>(
        daemon, QStringList { "-L", "-a", QStringLiteral("127.0.0.1:%1").arg(m_port), "-s", "-c",
                              "-u", QString::fromLocal8Bit(user->pw_name), m_served.path() });
    QVERIFY(m_daemon->start());
    // Ready when a probe request is answered (ERROR for a missing file).
    ScriptedUdpPeer probe;
    ScriptedUdpPeer::Datagram answer;
    bool ready = false;
    for (int attempt = 0; attempt < 50 && !ready && m_daemon->isRunning(); ++attempt) {
        probe.send(TftpBytes::rrq("probe-none"), m_port);
        ready = probe.next(&answer, 100);
    }
    QVERIFY2(ready, qPrintable(m_daemon->output()));
}

void TestTftpClientInterop::cleanupTestCase()
{
    m_daemon.reset(); // killed
}

int TestTftpClientInterop::runTransfer(bool put, const QString &remote, const QString &local)
{
    CTftpClient client;
    client.setServerPort(m_port);
    QSignalSpy finished(&client, &CTftpClient::finished);
    const QHostAddress server(QStringLiteral("127.0.0.1"));
    const int started = put ? client.put(server, remote, QStringLiteral("octet"), local)
                            : client.get(server, remote, QStringLiteral("octet"), local);
    if (started != 0)
        return 100 + started;
    if (!finished.wait(30000))
        return -1;
    return finished.count() == 1 ? finished.at(0).at(0).toInt() : -2;
}

void TestTftpClientInterop::get_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("1024") << 1024;
    QTest::newRow("1 MiB") << 1048576;
}

void TestTftpClientInterop::get()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("served%1").arg(size);
    QVERIFY(writeFile(m_served.filePath(name), pattern(size)));
    QFile::setPermissions(m_served.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadGroup
                                                       | QFileDevice::ReadOther);
    const QString local = m_local.filePath(name);
    QCOMPARE(runTransfer(false, name, local), 0);
    QVERIFY(readFile(local) == pattern(size));
}

void TestTftpClientInterop::put_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("512") << 512;
    QTest::newRow("empty") << 0;
}

void TestTftpClientInterop::put()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("upload%1").arg(size);
    QVERIFY(writeFile(m_local.filePath(name), pattern(size)));
    QCOMPARE(runTransfer(true, name, m_local.filePath(name)), 0);
    QVERIFY(readFile(m_served.filePath(name)) == pattern(size));
}

void TestTftpClientInterop::missingRemoteFile()
{
    QVERIFY(writeFile(m_local.filePath("kept"), "earlier"));
    QCOMPARE(runTransfer(false, QStringLiteral("no-such-file"), m_local.filePath("kept")), 1);
    QCOMPARE(readFile(m_local.filePath("kept")), QByteArray("earlier"));
}

QTEST_GUILESS_MAIN(TestTftpClientInterop)
#include "tst_tftpclientinterop.moc"
