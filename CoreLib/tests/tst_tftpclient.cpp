// TFTP client against a scripted server: socket 0 takes requests, socket 1 runs the
// transfer, socket 2 is a second port of the same server address.
#include "tftpsupport/TftpTestFiles.h"
#include "ScriptedUdpPeer.h"
#include "TftpBytes.h"
#include "tftp/CTftpClient.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::CoreLib::TFTP;
using Step = ScriptedUdpPeer::Step;

namespace {
const QHostAddress kLocal(QStringLiteral("127.0.0.1"));

} // namespace

class TestTftpClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void transfer_data();
    void transfer();
    void busyLeavesRunningTransfer();
    void silentServer_data();
    void silentServer();
    void strayPortAnswered_data();
    void strayPortAnswered();
    void errorFromTransferPort();
    void startFailures_data();
    void startFailures();
    void failedGetKeepsLocalFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestTftpClient::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTftpClient::transfer_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<int>("size");
    QTest::newRow("get empty") << false << 0;
    QTest::newRow("get 1024") << false << 1024;
    QTest::newRow("get 700") << false << 700;
    QTest::newRow("put 512") << true << 512;
    QTest::newRow("put empty") << true << 0;
}

// The packet sequence of a whole transfer, built from the content.
void TestTftpClient::transfer()
{
    QFETCH(bool, put);
    QFETCH(int, size);
    const QByteArray content = pattern(size);
    ScriptedUdpPeer server(2);
    CTftpClient client;
    client.setServerPort(server.port(0));
    QSignalSpy finished(&client, &CTftpClient::finished);
    const QString local = path(QStringLiteral("local"));
    if (put)
        QVERIFY(writeFile(local, content));
    const int started = put ? client.put(kLocal, QStringLiteral("remote"), QStringLiteral("octet"), local)
                            : client.get(kLocal, QStringLiteral("remote"), QStringLiteral("octet"), local);
    QCOMPARE(started, 0);

    QVector<Step> script { Step::expect(put ? TftpBytes::wrq("remote") : TftpBytes::rrq("remote")) };
    if (put)
        script << Step::send(TftpBytes::ack(0), 0, 1);
    for (int block = 1;; ++block) {
        const QByteArray payload = content.mid((block - 1) * 512, 512);
        if (put) {
            script << Step::expect(TftpBytes::data(quint16(block), payload), 1)
                   << Step::send(TftpBytes::ack(quint16(block)), 0, 1);
        } else {
            script << Step::send(TftpBytes::data(quint16(block), payload), 0, 1)
                   << Step::expect(TftpBytes::ack(quint16(block)), 1);
        }
        if (payload.size() < 512)
            break;
    }
    script << Step::silence(100);
    QString failure;
    QVERIFY2(server.run(script, &failure), qPrintable(failure));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    if (!put)
        QCOMPARE(readFile(local), content);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { "local" });
}

void TestTftpClient::busyLeavesRunningTransfer()
{
    ScriptedUdpPeer server(2);
    CTftpClient client;
    client.setServerPort(server.port(0));
    QSignalSpy finished(&client, &CTftpClient::finished);
    QVERIFY(writeFile(path("up"), "x"));
    QCOMPARE(client.get(kLocal, "remote", "octet", path("local")), 0);
    QString failure;
    QVERIFY2(server.run({ Step::expect(TftpBytes::rrq("remote")),
                          Step::send(TftpBytes::data(1, pattern(512)), 0, 1),
                          Step::expect(TftpBytes::ack(1), 1) },
                        &failure),
             qPrintable(failure));
    QCOMPARE(client.put(kLocal, "other", "octet", path("up")), 1);
    QCOMPARE(client.get(kLocal, "other", "octet", path("other")), 1);
    QVERIFY(!QFile::exists(path("other")));
    QVERIFY2(server.run({ Step::silence(50), Step::send(TftpBytes::data(2, "end"), 0, 1),
                          Step::expect(TftpBytes::ack(2), 1) },
                        &failure),
             qPrintable(failure));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(readFile(path("local")), pattern(512) + "end");
}

void TestTftpClient::silentServer_data()
{
    QTest::addColumn<unsigned>("limit");
    QTest::addColumn<int>("requests");
    QTest::newRow("default limit 3") << 3u << 3;
    QTest::newRow("limit 1") << 1u << 1;
}

void TestTftpClient::silentServer()
{
    QFETCH(unsigned, limit);
    QFETCH(int, requests);
    ScriptedUdpPeer server;
    CTftpClient client;
    client.setServerPort(server.port());
    client.setTimeoutWaitAnswer(200);
    client.setNumTimeoutToAbort(limit);
    QSignalSpy finished(&client, &CTftpClient::finished);
    qint64 end = -1;
    connect(&client, &CTftpClient::finished, this, [&] { end = server.elapsedMs(); });
    const qint64 start = server.elapsedMs();
    QCOMPARE(client.get(kLocal, "remote", "octet", path("local")), 0);
    QList<qint64> times;
    ScriptedUdpPeer::Datagram d;
    while (finished.isEmpty() && server.next(&d, 1000)) {
        QCOMPARE(d.data, TftpBytes::rrq("remote"));
        times << d.atMs - start;
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 2000);
    end -= start;
    QCOMPARE(finished.at(0).at(0).toInt(), 9);
    QCOMPARE(times.size(), requests);
    // Never before its time; a busy machine may only make a resend or the end late.
    for (int i = 0; i < times.size(); ++i) {
        QVERIFY2(times.at(i) >= 200 * i - 20, qPrintable(QString::number(times.at(i))));
        QVERIFY2(times.at(i) < 200 * i + 2000, qPrintable(QString::number(times.at(i))));
    }
    QVERIFY2(end >= 200 * requests - 20, qPrintable(QString::number(end)));
    QVERIFY2(end < 200 * requests + 2000, qPrintable(QString::number(end)));
}

void TestTftpClient::strayPortAnswered_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<QByteArray>("stray");
    QTest::newRow("get: DATA 9") << false << TftpBytes::data(9, "stray");
    QTest::newRow("get: ACK 5") << false << TftpBytes::ack(5);
    QTest::newRow("get: the expected DATA 2") << false << TftpBytes::data(2, "stranger");
    QTest::newRow("get: the repeated DATA 1") << false << TftpBytes::data(1, pattern(512));
    QTest::newRow("get: ERROR") << false << TftpBytes::error(3, "disk full");
    QTest::newRow("put: the expected ACK 1") << true << TftpBytes::ack(1);
    QTest::newRow("put: DATA 1") << true << TftpBytes::data(1, "x");
    QTest::newRow("put: ERROR") << true << TftpBytes::error(3, "disk full");
}

// Once the transfer's port is known, a packet from another port of the server's address
// is answered "Unknown transfer ID" (an ERROR is not answered) and the transfer goes on.
void TestTftpClient::strayPortAnswered()
{
    QFETCH(bool, put);
    QFETCH(QByteArray, stray);
    ScriptedUdpPeer server(3);
    CTftpClient client;
    client.setServerPort(server.port(0));
    QSignalSpy finished(&client, &CTftpClient::finished);
    QVERIFY(writeFile(path("up"), pattern(512)));
    QCOMPARE(put ? client.put(kLocal, "remote", "octet", path("up"))
                 : client.get(kLocal, "remote", "octet", path("local")),
             0);
    const bool error = stray.at(1) == 5;
    const Step answer = error ? Step::silence(100)
                              : Step::expect(TftpBytes::error(5, "Unknown transfer ID"), 2);
    QString failure;
    if (put) {
        QVERIFY2(server.run({ Step::expect(TftpBytes::wrq("remote")),
                              Step::send(TftpBytes::ack(0), 0, 1),
                              Step::expect(TftpBytes::data(1, pattern(512)), 1),
                              Step::send(stray, 0, 2), answer, Step::send(TftpBytes::ack(1), 0, 1),
                              Step::expect(TftpBytes::data(2, ""), 1),
                              Step::send(TftpBytes::ack(2), 0, 1), Step::silence(50) },
                            &failure),
                 qPrintable(failure));
    } else {
        QVERIFY2(server.run({ Step::expect(TftpBytes::rrq("remote")),
                              Step::send(TftpBytes::data(1, pattern(512)), 0, 1),
                              Step::expect(TftpBytes::ack(1), 1), Step::send(stray, 0, 2), answer,
                              Step::send(TftpBytes::data(2, "end"), 0, 1),
                              Step::expect(TftpBytes::ack(2), 1), Step::silence(50) },
                            &failure),
                 qPrintable(failure));
        QCOMPARE(readFile(path("local")), pattern(512) + "end");
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void TestTftpClient::errorFromTransferPort()
{
    ScriptedUdpPeer server(2);
    CTftpClient client;
    client.setServerPort(server.port(0));
    QSignalSpy finished(&client, &CTftpClient::finished);
    QVERIFY(writeFile(path("up"), pattern(600)));
    QCOMPARE(client.put(kLocal, "remote", "octet", path("up")), 0);
    QString failure;
    QVERIFY2(server.run({ Step::expect(TftpBytes::wrq("remote")),
                          Step::send(TftpBytes::ack(0), 0, 1),
                          Step::expect(TftpBytes::data(1, pattern(512)), 1),
                          Step::send(TftpBytes::error(3, "disk full"), 0, 1), Step::silence(100) },
                        &failure),
             qPrintable(failure));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
}

void TestTftpClient::startFailures_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("result");
    QTest::newRow("get into a missing folder") << false << "127.0.0.1" << "no/such/dir/file" << 10;
    QTest::newRow("get onto a folder") << false << "127.0.0.1" << "." << 10;
    QTest::newRow("put of a missing file") << true << "127.0.0.1" << "missing" << 9;
    QTest::newRow("server without a local subnet") << false << "198.51.100.7" << "local" << 11;
    QTest::newRow("name too long") << false << "127.0.0.1" << "local" << 4;
}

void TestTftpClient::startFailures()
{
    QFETCH(bool, put);
    QFETCH(QString, server);
    QFETCH(QString, local);
    QFETCH(int, result);
    ScriptedUdpPeer peer;
    CTftpClient client;
    client.setServerPort(peer.port());
    QSignalSpy finished(&client, &CTftpClient::finished);
    const QString remote = QString(QTest::currentDataTag()).startsWith("name")
        ? QString(600, QLatin1Char('n'))
        : QStringLiteral("remote");
    const QString localPath = local == "." ? m_dir->path() : path(local);
    const int got = put ? client.put(QHostAddress(server), remote, "octet", localPath)
                        : client.get(QHostAddress(server), remote, "octet", localPath);
    QCOMPARE(got, result);
    QString failure;
    QVERIFY2(peer.run({ Step::silence(100) }, &failure), qPrintable(failure));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    // Idle again: a new transfer can start.
    QCOMPARE(client.get(kLocal, "remote", "octet", path("next")), 0);
}

void TestTftpClient::failedGetKeepsLocalFile()
{
    QVERIFY(writeFile(path("local"), "earlier content"));
    ScriptedUdpPeer server(2);
    CTftpClient client;
    client.setServerPort(server.port(0));
    QSignalSpy finished(&client, &CTftpClient::finished);
    QCOMPARE(client.get(kLocal, "remote", "octet", path("local")), 0);
    QString failure;
    QVERIFY2(server.run({ Step::expect(TftpBytes::rrq("remote")),
                          Step::send(TftpBytes::data(1, pattern(512)), 0, 1),
                          Step::expect(TftpBytes::ack(1), 1),
                          Step::send(TftpBytes::data(7, "x"), 0, 1), Step::silence(50) },
                        &failure),
             qPrintable(failure));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 8);
    QCOMPARE(readFile(path("local")), QByteArray("earlier content"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { "local" });
}

QTEST_GUILESS_MAIN(TestTftpClient)
#include "tst_tftpclient.moc"
