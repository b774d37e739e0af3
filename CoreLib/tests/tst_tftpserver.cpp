// Server read transfers and request handling, against a scripted client.
#include "tftpsupport/TftpTestFiles.h"
#include "tftpsupport/TftpServerFixture.h"
#include "tftpsupport/WithoutAccessOverride.h"
#include "tftp/TftpServerTiming.h"

#include <QtTest>

#include <sys/stat.h>

using namespace quorvel::CoreLib::TFTP;
using Step = ScriptedUdpPeer::Step;

class TestTftpServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readTransfer_data();
    void readTransfer();
    void rollOver();
    void optionsIgnored();
    void repeatedRequest();
    void burstKeepsNewest();
    void secureMode();
    void refusedRequest_data();
    void refusedRequest();
    void linkInsideRoot();
    void unservableFile_data();
    void unservableFile();
    void duplicatedAcks();
    void staleAcksIgnored();
    void strangerPortIsLogged();
    void allowedSubnet();
};

void TestTftpServer::initTestCase()
{
    // No case here waits for the server's time-out, and a resend caused by it would read as a
    // fault (a copy of a block after a duplicated or stale ACK): the time-out is far beyond any
    // stall of a busy machine. The give-up paths have suites of their own.
    TftpServerTiming::setForTest(25, 20000);
}

void TestTftpServer::readTransfer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("progress");

    QTest::newRow("empty") << 0 << QList<int> { 100 };
    QTest::newRow("512") << 512 << QList<int> { 100, 100 };
    QTest::newRow("5000") << 5000 << QList<int> { 11, 22, 33, 44, 55, 66, 77, 88, 99, 100 };
    QList<int> mib;
    for (int p = 5; p <= 100; p += 5)
        mib << p;
    mib << 100;
    QTest::newRow("1 MiB") << 1048576 << mib;
}

void TestTftpServer::readTransfer()
{
    QFETCH(int, size);
    QFETCH(QList<int>, progress);
    TftpServerFixture f;
    const QByteArray content = pattern(size);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(readWholeFile(peer, f.port, TftpBytes::rrq("image"), content, &failure),
             qPrintable(failure));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0), (QList<QVariant> { "127.0.0.1", "image", true }));
    QCOMPARE(f.getStart.count(), 1);
    QCOMPARE(f.progressValues(), progress);
    QCOMPARE(f.progress.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(f.logged("TFTP Server: GET request from 127.0.0.1 port " + QString::number(peer.port())
                     + ", file name = image, secure file name = image"));
    QVERIFY(f.logged("TFTP Server: get request for 'image' of 127.0.0.1 finished successfully"));
    QVERIFY(peer.run({ Step::silence(400) }, &failure)); // no retransmission after the end
}

void TestTftpServer::rollOver()
{
    TftpServerFixture f;
    {
        QFile sparse(f.path(QStringLiteral("big")));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(33554432));
    }
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(readWholeFile(peer, f.port, TftpBytes::rrq("big"), QByteArray(33554432, '\0'),
                           &failure),
             qPrintable(failure));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
    QVERIFY(f.logged("numPacketsNeeded > 65535 that means the TFTP packet number will roll-over! "
                     "Progress will jump"));
}

void TestTftpServer::optionsIgnored()
{
    TftpServerFixture f;
    const QByteArray content = pattern(1000);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    const QByteArray request =
        TftpBytes::request(1, "image", "octet", QByteArray("blksize\0" "1024\0", 13));
    QString failure;
    QVERIFY2(readWholeFile(peer, f.port, request, content, &failure), qPrintable(failure));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
}

void TestTftpServer::repeatedRequest()
{
    TftpServerFixture f;
    const QByteArray content = pattern(1000);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    const QByteArray first = TftpBytes::data(1, content.left(512));
    QString failure;
    // Before the first ACK: block 1 again from the same transfer port.
    QVERIFY2(peer.run({ Step::send(TftpBytes::rrq("image"), f.port), Step::expect(first),
                        Step::send(TftpBytes::rrq("image"), f.port), Step::expect(first) },
                      &failure),
             qPrintable(failure));
    const quint16 transferPort = peer.matchedPorts().at(0);
    QCOMPARE(peer.matchedPorts().at(1), transferPort);
    QVERIFY(f.logged(QStringLiteral("TFTP Server:: same GET request for image received from "
                                    "127.0.0.1, retransmit first data packet.")));
    // After ACK 1: the old transfer ends silently, a new port serves block 1.
    QVERIFY2(peer.run({ Step::send(TftpBytes::ack(1), transferPort),
                        Step::expect(TftpBytes::data(2, content.mid(512))),
                        Step::send(TftpBytes::rrq("image"), f.port), Step::expect(first) },
                      &failure),
             qPrintable(failure));
    const quint16 newPort = peer.matchedPorts().at(1);
    QVERIFY(newPort != transferPort);
    QVERIFY(f.loggedPart("received, but still a different request from this client TID is in "
                         "progress! Skip old request."));
    QVERIFY2(peer.run({ Step::send(TftpBytes::ack(1), newPort),
                        Step::expect(TftpBytes::data(2, content.mid(512))),
                        Step::send(TftpBytes::ack(2), newPort), Step::silence(100) },
                      &failure),
             qPrintable(failure));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
    QCOMPARE(f.getStart.count(), 3);
}

void TestTftpServer::burstKeepsNewest()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "abc"));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    // Both are pending before the server's next readiness notification.
    QVERIFY(peer.send(TftpBytes::rrq("missing"), f.port));
    QVERIFY(peer.send(TftpBytes::rrq("image"), f.port));
    QString failure;
    QVERIFY2(peer.run({ Step::expect(TftpBytes::data(1, "abc")), Step::silence(100) }, &failure),
             qPrintable(failure));
    QCOMPARE(f.getStart.count(), 1);
    QCOMPARE(f.getStart.at(0).at(1).toString(), QStringLiteral("image"));
}

void TestTftpServer::secureMode()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "root image"));
    QVERIFY(f.writeFile(QStringLiteral("a/b/image"), "nested image"));
    QVERIFY(f.start(true));
    for (const QByteArray &name : { QByteArray("a/b/image"), QByteArray("/image") }) {
        ScriptedUdpPeer peer;
        QString failure;
        QVERIFY2(peer.run({ Step::send(TftpBytes::rrq(name), f.port),
                            Step::expect(TftpBytes::data(1, "root image")),
                            Step::send(TftpBytes::ack(1)) },
                          &failure),
                 qPrintable(name + ": " + failure));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 2, 2000);
    QVERIFY(f.loggedPart(", file name = /image, secure file name = image"));
    QVERIFY(f.loggedPart(", file name = a/b/image, secure file name = image"));
}

void TestTftpServer::refusedRequest_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QByteArray>("answer"); // empty: nothing is sent
    QTest::addColumn<QString>("logPart");
    QTest::addColumn<int>("starts");

    const QByteArray violation = TftpBytes::error(2, "Access violation");
    const QByteArray notFound = TftpBytes::error(1, "File no found");
    QTest::newRow("empty name") << false << TftpBytes::rrq("") << violation
                                << "TFTP Server: Error: empty file name field!" << 1;
    QTest::newRow("empty mode") << false << TftpBytes::rrq("image", "") << violation
                                << "TFTP Server:: Error empty mode field" << 1;
    QTest::newRow("name without zero") << false << QByteArray("\0\1image", 7) << violation
                                       << "TFTP Server:: Error empty mode field" << 1;
    QTest::newRow("put empty name") << false << TftpBytes::wrq("") << violation
                                    << "TFTP Server: Error: empty file name field!" << 1;
    QTest::newRow("missing file") << false << TftpBytes::rrq("nothing") << notFound
                                  << "file name = nothing, secure file name =nothing does not exist!"
                                  << 1;
    QTest::newRow("unknown opcode") << false << QByteArray("\0\x09xyz", 5) << QByteArray()
                                    << "TFTP Server:: received invalid opcode=9 on server socket "
                                       "from client 127.0.0.1."
                                    << 0;
    QTest::newRow("DATA on the server port") << false << TftpBytes::data(1, "x") << QByteArray()
                                             << "received invalid opcode=3" << 0;
    QTest::newRow("../x") << false << TftpBytes::rrq("../x") << violation
                          << "file name = ../x leaves the root directory, refused!" << 1;
    QTest::newRow("a/../../x") << false << TftpBytes::rrq("a/../../x") << violation
                               << "file name = a/../../x leaves the root directory, refused!" << 1;
    QTest::newRow("put ../x") << false << TftpBytes::wrq("../x") << violation
                              << "TFTP Server: PUT request from 127.0.0.1 port" << 1;
    QTest::newRow("secure ..") << true << TftpBytes::rrq("a/..") << violation
                               << "file name = a/.. leaves the root directory, refused!" << 1;
    QTest::newRow("secure trailing slash") << true << TftpBytes::rrq("a/") << violation
                                           << "leaves the root directory, refused!" << 1;
    QTest::newRow("/etc/hostname looks in the root") << false << TftpBytes::rrq("/etc/hostname")
                                                     << notFound
                                                     << "secure file name =etc/hostname does not "
                                                        "exist!"
                                                     << 1;
    // Requests that cannot be served are answered at once.
    QTest::newRow("get a folder") << false << TftpBytes::rrq("sub") << violation
                                  << "TFTP Server: failed to open file 'sub' read only!" << 1;
    QTest::newRow("put onto a folder") << false << TftpBytes::wrq("sub") << violation
                                       << "TFTP Server: failed to open file sub' write Only!" << 1;
    QTest::newRow("put into a missing folder") << false << TftpBytes::wrq("none/x") << notFound
                                               << "failed to open file none/x' write Only!" << 1;
    // Symbolic links are followed only inside the root.
    QTest::newRow("get a link out") << false << TftpBytes::rrq("out") << violation
                                    << "file name = out leaves the root directory, refused!" << 1;
    QTest::newRow("get through a folder link") << false << TftpBytes::rrq("outdir/x") << violation
                                               << "file name = outdir/x leaves the root" << 1;
    QTest::newRow("secure get a link out") << true << TftpBytes::rrq("a/out") << violation
                                           << "file name = a/out leaves the root" << 1;
    QTest::newRow("put onto a link out") << false << TftpBytes::wrq("out") << violation
                                         << "file name = out leaves the root" << 1;
    QTest::newRow("put through a folder link") << false << TftpBytes::wrq("outdir/new")
                                               << violation << "file name = outdir/new leaves the root"
                                               << 1;
    QTest::newRow("put onto a dangling link") << false << TftpBytes::wrq("dangling") << violation
                                              << "file name = dangling leaves the root" << 1;
    QTest::newRow("get a relative link out") << false << TftpBytes::rrq("sub/up") << violation
                                             << "file name = sub/up leaves the root" << 1;
    QTest::newRow("get a link climbing out below the root") << false << TftpBytes::rrq("sneak")
                                                            << violation
                                                            << "file name = sneak leaves the root"
                                                            << 1;
    QTest::newRow("put through a relative folder link") << false << TftpBytes::wrq("sub/above/new")
                                                        << violation
                                                        << "file name = sub/above/new leaves the root"
                                                        << 1;
    QTest::newRow("get a link loop") << false << TftpBytes::rrq("loop") << violation
                                     << "failed to open file 'loop' read only!" << 1;
    // Nothing but a regular file: a FIFO would hold the server up until a peer opened its end.
    QTest::newRow("get a FIFO") << false << TftpBytes::rrq("pipe") << violation
                                << "failed to open file 'pipe' read only!" << 1;
    QTest::newRow("put onto a FIFO") << false << TftpBytes::wrq("pipe") << violation
                                     << "failed to open file pipe' write Only!" << 1;
}

void TestTftpServer::refusedRequest()
{
    QFETCH(bool, secure);
    QFETCH(QByteArray, datagram);
    QFETCH(QByteArray, answer);
    QFETCH(QString, logPart);
    QFETCH(int, starts);
    TftpServerFixture f;
    QDir(f.root.path()).mkdir(QStringLiteral("sub"));
    QVERIFY(f.root.isValid());
    // The root is a sub-folder, so that "../x" would land in the temporary folder.
    QTemporaryDir outer;
    QVERIFY(QDir(outer.path()).mkdir(QStringLiteral("root")));
    QFile outside(outer.path() + QStringLiteral("/x"));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write("outside") == 7);
    outside.close();
    const QString root = outer.path() + QStringLiteral("/root");
    QVERIFY(QDir(root).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(outer.path() + QStringLiteral("/x"), root + QStringLiteral("/out")));
    QVERIFY(QFile::link(outer.path(), root + QStringLiteral("/outdir")));
    QVERIFY(QFile::link(outer.path() + QStringLiteral("/new"), root + QStringLiteral("/dangling")));
    QVERIFY(QFile::link(QStringLiteral("../../x"), root + QStringLiteral("/sub/up")));
    QVERIFY(QFile::link(QStringLiteral("../.."), root + QStringLiteral("/sub/above")));
    QVERIFY(QFile::link(root + QStringLiteral("/sub/../../x"), root + QStringLiteral("/sneak")));
    QVERIFY(QFile::link(QStringLiteral("loop"), root + QStringLiteral("/loop")));
    QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0666), 0);
    f.server.setSecureMode(secure);
    f.server.setServerPort(ScriptedUdpPeer::freePort());
    QCOMPARE(f.server.startup(QHostAddress::LocalHost, QDir(outer.path() + "/root")), 0);
    f.port = f.server.serverPort();

    ScriptedUdpPeer peer;
    QVERIFY(peer.send(datagram, f.port));
    QString failure;
    QVector<Step> script;
    if (!answer.isEmpty())
        script << Step::expect(answer);
    script << Step::silence(150);
    QVERIFY2(peer.run(script, &failure), qPrintable(failure));
    if (!answer.isEmpty())
        QCOMPARE(peer.matchedPorts().at(0), f.port); // from the server socket
    QVERIFY2(f.loggedPart(logPart), qPrintable(logPart));
    QCOMPARE(f.getStart.count() + f.putStart.count(), starts);
    QCOMPARE(f.getDone.count() + f.putDone.count(), 0);
    QFile check(outer.path() + QStringLiteral("/x"));
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("outside"));
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList { "root", "x" }));
}

// A link that stays inside the root is served: absolute, relative, and relative from a folder.
void TestTftpServer::linkInsideRoot()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("images/image"), "abc"));
    QVERIFY(QDir(f.root.path()).mkdir(QStringLiteral("deeper")));
    QVERIFY(QFile::link(f.path(QStringLiteral("images/image")), f.path(QStringLiteral("current"))));
    QVERIFY(QFile::link(QStringLiteral("images/image"), f.path(QStringLiteral("relative"))));
    QVERIFY(QFile::link(QStringLiteral("../images"), f.path(QStringLiteral("deeper/up"))));
    QVERIFY(f.start());
    for (const QByteArray &name : { QByteArray("current"), QByteArray("relative"),
                                    QByteArray("deeper/up/image") }) {
        ScriptedUdpPeer peer;
        QString failure;
        QVERIFY2(peer.run({ Step::send(TftpBytes::rrq(name), f.port),
                            Step::expect(TftpBytes::data(1, "abc")),
                            Step::send(TftpBytes::ack(1)) },
                          &failure),
                 qPrintable(name + ": " + failure));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 3, 2000);
    for (const QList<QVariant> &done : qAsConst(f.getDone))
        QCOMPARE(done.at(2).toBool(), true);
}

// A file the server may not read, or a file or folder it may not write, is refused at once
// with "Access violation" (as in.tftpd answers), and stays as it was. Permissions bind root
// here as well.
void TestTftpServer::unservableFile_data()
{
    QTest::addColumn<QString>("locked"); // made of mode `mode`
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("logPart");
    QTest::newRow("get an unreadable file") << "image" << 0 << TftpBytes::rrq("image")
                                            << "failed to open file 'image' read only!";
    QTest::newRow("put onto a read-only file") << "image" << 0444 << TftpBytes::wrq("image")
                                               << "failed to open file image' write Only!";
    QTest::newRow("put into a read-only folder") << "folder" << 0555
                                                 << TftpBytes::wrq("folder/new")
                                                 << "failed to open file folder/new' write Only!";
    QTest::newRow("get from a folder it may not search") << "folder" << 0 << TftpBytes::rrq("folder/inner")
                                                         << "failed to open file 'folder/inner' read only!";
}

void TestTftpServer::unservableFile()
{
    QFETCH(QString, locked);
    QFETCH(int, mode);
    QFETCH(QByteArray, datagram);
    QFETCH(QString, logPart);
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "mine"));
    QVERIFY(f.writeFile(QStringLiteral("folder/inner"), "inner"));
    QVERIFY(f.start());
    const QByteArray path = QFile::encodeName(f.path(locked));
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    {
        WithoutAccessOverride permissionsBind;
        QVERIFY(permissionsBind.binding());
        ScriptedUdpPeer peer;
        QString failure;
        QVERIFY2(peer.run({ Step::send(datagram, f.port),
                            Step::expect(TftpBytes::error(2, "Access violation")),
                            Step::silence(150) },
                          &failure),
                 qPrintable(failure));
        QCOMPARE(peer.matchedPorts().at(0), f.port);
    }
    QCOMPARE(::chmod(path.constData(), 0755), 0);
    QVERIFY2(f.loggedPart(logPart), qPrintable(logPart));
    QCOMPARE(f.getDone.count() + f.putDone.count(), 0);
    QCOMPARE(f.readFile(QStringLiteral("image")), QByteArray("mine"));
    QCOMPARE(QDir(f.path(QStringLiteral("folder"))).entryList(QDir::Files),
             QStringList { "inner" });
}

// Every ACK arrives twice, the copy after the next block went out: each block still goes
// out exactly once (a duplicate ACK must not set off a retransmission, or duplicates
// multiply).
void TestTftpServer::duplicatedAcks()
{
    TftpServerFixture f;
    const QByteArray content = pattern(1048576);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    QVERIFY(peer.send(TftpBytes::rrq("image"), f.port));
    const int blocks = content.size() / 512 + 1;
    ScriptedUdpPeer::Datagram d;
    for (int index = 0; index < blocks; ++index) {
        const quint16 block = quint16(index + 1);
        QVERIFY2(peer.next(&d, 3000, 0), qPrintable(QString::number(block)));
        QVERIFY2(d.data == TftpBytes::data(block, content.mid(index * 512, 512)),
                 qPrintable(QString::number(block) + ": " + ScriptedUdpPeer::describe(d.data)));
        if (index > 0) {
            // The copy of the previous ACK, read by the server on its own.
            peer.send(TftpBytes::ack(quint16(block - 1)), d.senderPort);
            QCoreApplication::processEvents();
        }
        peer.send(TftpBytes::ack(block), d.senderPort);
    }
    peer.send(TftpBytes::ack(quint16(blocks)), d.senderPort);
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
    QString failure;
    QVERIFY2(peer.run({ Step::silence(100) }, &failure), qPrintable(failure));
}

// An ACK one or two blocks back neither ends the transfer nor resends a block.
void TestTftpServer::staleAcksIgnored()
{
    TftpServerFixture f;
    const QByteArray content = pattern(2000);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer;
    auto data = [&content](int block) {
        return TftpBytes::data(quint16(block), content.mid((block - 1) * 512, 512));
    };
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::rrq("image"), f.port), Step::expect(data(1)),
                        Step::send(TftpBytes::ack(0)), Step::send(TftpBytes::ack(1)),
                        Step::expect(data(2)), Step::send(TftpBytes::ack(2)), Step::expect(data(3)),
                        Step::send(TftpBytes::ack(1)), Step::send(TftpBytes::ack(2)),
                        Step::silence(100), Step::send(TftpBytes::ack(3)), Step::expect(data(4)),
                        Step::send(TftpBytes::ack(4)), Step::silence(100) },
                      &failure),
             qPrintable(failure));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
}

void TestTftpServer::strangerPortIsLogged()
{
    TftpServerFixture f;
    const QByteArray content = pattern(700);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    ScriptedUdpPeer peer(2);
    QString failure;
    QVERIFY2(peer.run({ Step::send(TftpBytes::rrq("image"), f.port),
                        Step::expect(TftpBytes::data(1, content.left(512))),
                        Step::send(TftpBytes::ack(1), 0, 1), Step::silence(100),
                        Step::send(TftpBytes::ack(1)),
                        Step::expect(TftpBytes::data(2, content.mid(512))),
                        Step::send(TftpBytes::ack(2)) },
                      &failure),
             qPrintable(failure));
    QVERIFY(f.logged(QStringLiteral("TFTP Server: unexpected client port %1, expected %2 for this "
                                    "socket, client 127.0.0.1, skipped!")
                         .arg(peer.port(1))
                         .arg(peer.port(0))));
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 2000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
}

void TestTftpServer::allowedSubnet()
{
    TftpServerFixture f;
    QVERIFY(f.writeFile(QStringLiteral("image"), "abc"));
    f.server.setAllowedSubnet(QHostAddress(QStringLiteral("127.0.0.1")),
                              QHostAddress(QStringLiteral("255.255.255.255")));
    QVERIFY(f.start());
    ScriptedUdpPeer stranger(1, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(stranger.isBound());
    QVERIFY(stranger.send(TftpBytes::rrq("image"), f.port, 0, QHostAddress::LocalHost));
    QString failure;
    QVERIFY2(stranger.run({ Step::silence(200) }, &failure), qPrintable(failure));
    QVERIFY(f.logged("TFTP Server: request from 127.0.0.2 outside the allowed subnet dropped."));
    QCOMPARE(f.getStart.count(), 0);

    ScriptedUdpPeer inside;
    QVERIFY2(inside.run({ Step::send(TftpBytes::rrq("image"), f.port),
                          Step::expect(TftpBytes::data(1, "abc")) },
                        &failure),
             qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestTftpServer)
#include "tst_tftpserver.moc"
