// Server write transfers, data-phase errors, time-outs, terminate and the mends around
// writing, against a scripted client.
#include "tftpsupport/TftpServerFixture.h"
#include "tftp/TftpServerTiming.h"

#include <QtTest>

using namespace quorvel::CoreLib::TFTP;
using Step = ScriptedUdpPeer::Step;

namespace {
constexpr int kTick = 25;
constexpr int kTimeout = 250;
} // namespace

class TestTftpServerPut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void putTransfer();
    void transferError_data();
    void transferError();
    void silentReadClient();
    void silentWriteClient();
    void repeatedPutRequest();
    void terminateEmitsNothing();
    void startupOnBoundPort();
    void readOnly();
};

void TestTftpServerPut::initTestCase()
{
    TftpServerTiming::setForTest(kTick, kTimeout);
}

void TestTftpServerPut::putTransfer()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("upload"), QByteArray(5000, 'o'))); // truncated by the PUT
    QVERIFY(f.start());
    const QByteArray a(512, 'a');
    const QByteArray b(512, 'b');
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::wrq("upload"), f.port), Step::expect(TftpBytes::ack(0)),
                        Step::send(TftpBytes::data(1, a)), Step::expect(TftpBytes::ack(1)),
                        Step::send(TftpBytes::data(2, b)), Step::expect(TftpBytes::ack(2)),
                        Step::send(TftpBytes::data(3)), Step::expect(TftpBytes::ack(3)),
                        // The final ACK was lost: the block is acknowledged again, not appended.
                        Step::send(TftpBytes::data(3)), Step::expect(TftpBytes::ack(3)) },
                      &failure),
             qPrintable(failure));
    const qint64 finalAckAt = peer.elapsedMs();
    QCOMPARE(f.readFile(QStringLiteral("upload")), a + b);
    QCOMPARE(f.putDone.count(), 0); // success comes with the time-out, not at once
    QTRY_COMPARE_WITH_TIMEOUT(f.putDone.count(), 1, 3000);
    QVERIFY(peer.elapsedMs() - finalAckAt >= kTimeout - 10);
    QCOMPARE(f.putDone.at(0), (QList<QVariant> { "127.0.0.1", "upload", true }));
    QCOMPARE(f.putStart.count(), 1);
    QVERIFY(f.logged("TFTP Server: put request for 'upload' of 127.0.0.1 finished successfully "
                     "after waiting."));
    QCOMPARE(f.readFile(QStringLiteral("upload")), a + b);
}

void TestTftpServerPut::transferError_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("get: ERROR") << false << TftpBytes::error(3, "disk full")
                                << "TFTP Server: received error code 3, 'disk full' from 127.0.0.1";
    QTest::newRow("get: ACK 5") << false << TftpBytes::ack(5)
                                << "TFTP Server: not expected ack block #5, no retransmit, expected "
                                   "1 for client 127.0.0.1";
    QTest::newRow("get: opcode 9") << false << QByteArray("\0\x09\0\1", 4)
                                   << "TFTP Server: received unknown opcode 9 from 127.0.0.1";
    QTest::newRow("put: ERROR") << true << TftpBytes::error(0, "stop")
                                << "TFTP Server: received error code 0, 'stop' from 127.0.0.1";
    QTest::newRow("put: DATA 4") << true << TftpBytes::data(4, "x")
                                 << "TFTP Server: not expected data block #4, no retransmit, "
                                    "expected 1 for client 127.0.0.1";
    QTest::newRow("put: ACK") << true << TftpBytes::ack(1)
                              << "TFTP Server: received unknown opcode 4 from 127.0.0.1";
}

void TestTftpServerPut::transferError()
{
    QFETCH(bool, put);
    QFETCH(QByteArray, packet);
    QFETCH(QString, logLine);
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "abc"));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    const Step request = Step::send(put ? TftpBytes::wrq("new") : TftpBytes::rrq("image"), f.port);
    const Step first = Step::expect(put ? TftpBytes::ack(0) : TftpBytes::data(1, "abc"));
    QVERIFY2(peer.run({ request, first, Step::send(packet), Step::silence(kTimeout + 100) },
                      &failure),
             qPrintable(failure));
    QSignalSpy &done = put ? f.putDone : f.getDone;
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(2).toBool(), false);
    QVERIFY2(f.logged(logLine), qPrintable(logLine));
}

void TestTftpServerPut::silentReadClient()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "abc"));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QVERIFY(peer.send(TftpBytes::rrq("image"), f.port));
    QList<qint64> times;
    ScriptedUdpPeer::Datagram d;
    while (peer.next(&d, 3 * kTimeout, 0)) {
        QCOMPARE(d.data, TftpBytes::data(1, "abc"));
        times << d.atMs;
    }
    QCOMPARE(times.size(), 11);
    for (int i = 1; i < times.size(); ++i) {
        const qint64 gap = times.at(i) - times.at(i - 1);
        QVERIFY2(gap >= kTimeout && gap < kTimeout + 4 * kTick, qPrintable(QString::number(gap)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0), (QList<QVariant> { "127.0.0.1", "image", false }));
    QVERIFY(f.logged("TFTP Server: max retransmit count for data packet #1 to 127.0.0.1."));
}

void TestTftpServerPut::silentWriteClient()
{
    TftpServerFixture f;
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::wrq("upload"), f.port), Step::expect(TftpBytes::ack(0)),
                        Step::send(TftpBytes::data(1, QByteArray(512, 'x'))),
                        Step::expect(TftpBytes::ack(1)) },
                      &failure),
             qPrintable(failure));
    QList<qint64> times { peer.elapsedMs() };
    ScriptedUdpPeer::Datagram d;
    while (peer.next(&d, 3 * kTimeout, 0)) {
        QCOMPARE(d.data, TftpBytes::ack(1));
        times << d.atMs;
    }
    QCOMPARE(times.size(), 11); // the ACK and 10 retransmissions
    QVERIFY(times.at(1) - times.at(0) >= kTimeout - 10);
    for (int i = 2; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) < kTimeout / 2, qPrintable(QString::number(i)));
    QTRY_COMPARE_WITH_TIMEOUT(f.putDone.count(), 1, 2000);
    QCOMPARE(f.putDone.at(0).at(2).toBool(), false);
    QVERIFY(f.logged("TFTP Server: max retransmit count for ACK for block #1 to 127.0.0.1 after "
                     "time out."));
}

void TestTftpServerPut::repeatedPutRequest()
{
    TftpServerFixture f;
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::wrq("upload"), f.port), Step::expect(TftpBytes::ack(0)),
                        Step::send(TftpBytes::wrq("upload"), f.port), Step::expect(TftpBytes::ack(0)),
                        Step::send(TftpBytes::data(1, "end")), Step::expect(TftpBytes::ack(1)) },
                      &failure),
             qPrintable(failure));
    QCOMPARE(peer.matchedPorts().at(0), peer.matchedPorts().at(1));
    QTRY_COMPARE_WITH_TIMEOUT(f.putDone.count(), 1, 3000);
    QCOMPARE(f.readFile(QStringLiteral("upload")), QByteArray("end"));
}

void TestTftpServerPut::terminateEmitsNothing()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), QByteArray(2000, 'i')));
    QVERIFY(f.start());
    ScriptedUdpPeer reader;
    ScriptedUdpPeer writer;
    QString failure;
    QVERIFY2(reader.run({ Step::send(TftpBytes::rrq("image"), f.port),
                          Step::expect(TftpBytes::data(1, QByteArray(512, 'i'))) },
                        &failure),
             qPrintable(failure));
    QVERIFY2(writer.run({ Step::send(TftpBytes::wrq("upload"), f.port),
                          Step::expect(TftpBytes::ack(0)) },
                        &failure),
             qPrintable(failure));
    f.server.terminate();
    QVERIFY(!f.server.isRunning());
    reader.send(TftpBytes::ack(1), reader.lastSenderPort());
    writer.send(TftpBytes::data(1, "x"), writer.lastSenderPort());
    QVERIFY2(reader.run({ Step::silence(3 * kTimeout) }, &failure), qPrintable(failure));
    QCOMPARE(writer.pendingCount(), 0);
    QCOMPARE(f.getDone.count() + f.putDone.count(), 0);
}

void TestTftpServerPut::startupOnBoundPort()
{
    ScriptedUdpPeer holder;
    QVERIFY(holder.isBound());
    TftpServerFixture f;
    f.server.setServerPort(holder.port());
    QCOMPARE(f.server.startup(QHostAddress::LocalHost, QDir(f.root.path())), 3);
    QVERIFY(!f.server.isRunning());
    QVERIFY(f.loggedPart("TFTP Server: bind for server socket failed: '"));
}

void TestTftpServerPut::readOnly()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "keep me"));
    f.server.setReadOnly(true);
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::wrq("image"), f.port),
                        Step::expect(TftpBytes::error(2, "Access violation")), Step::silence(150) },
                      &failure),
             qPrintable(failure));
    QCOMPARE(peer.matchedPorts().at(0), f.port);
    QCOMPARE(f.putStart.count(), 1);
    QCOMPARE(f.putDone.count(), 0);
    QVERIFY(f.logged("TFTP Server: PUT request from 127.0.0.1 refused: server is read-only."));
    QCOMPARE(f.readFile(QStringLiteral("image")), QByteArray("keep me"));
    // Reading still works.
    QVERIFY2(peer.run({ Step::send(TftpBytes::rrq("image"), f.port),
                        Step::expect(TftpBytes::data(1, "keep me")) },
                      &failure),
             qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestTftpServerPut)
#include "tst_tftpserverput.moc"
