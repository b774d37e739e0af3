// Broadcasts in a network namespace of the test's own: the box scan (requests from each
// local address, answers by broadcast and by dedicated address, the answer window) and the
// interface over UDP to a broadcast address.
#include "BoxSimulator.h"
#include "CInterfaceOstra.h"
#include "COstraDeviceDetectionThread.h"
#include "BoxTestNetns.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>

using namespace quorvel::Carnit;
using quorvel::Testing::BoxSimulator;
using quorvel::Testing::IdentResponder;

namespace {

const QHostAddress kA(QStringLiteral("198.51.100.1"));
const QHostAddress kB(QStringLiteral("198.51.100.2"));
const QHostAddress kBroadcast(QStringLiteral("198.51.100.255"));
constexpr quint16 kIdentPort = 33333;

IdentResponder::Record boxRecord()
{
    IdentResponder::Record r;
    r.ip = kB.toIPv4Address();
    r.mode = 2;
    r.protocol = 0;
    r.port = 30000;
    r.mac = QByteArray::fromHex("020000000002");
    r.hostname = "NSBOX";
    return r;
}

// Runs one scan to its end (bounded), keeping the event loop going for the responder.
QList<COstraDetectedIf> scan(const QList<QHostAddress> &dedicated, int windowMs)
{
    COstraDeviceDetectionThread thread(dedicated, true, windowMs, kIdentPort);
    thread.start();
    QElapsedTimer t;
    t.start();
    while (!thread.isFinished() && t.elapsed() < windowMs + 5000)
        QTest::qWait(10);
    if (!thread.wait(5000))
        return {};
    return thread.ostradetectedIf();
}

} // namespace

class TestOstraNetns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requestsFromEachAddress();
    void foundByBroadcast();
    void foundByDedicatedAddress();
    void lateAnswerNotReported();
    void udpToBroadcast();
};

void TestOstraNetns::initTestCase()
{
    QString reason;
    if (!BoxTestNetns::enter(&reason)) {
        if (TestNetNamespace::isPrivate())
            QFAIL(qPrintable(reason)); // the namespace was there, its interfaces failed
        QSKIP(qPrintable(reason));
    }
    CInterfaceOstra::retranslateErrorStrings();
}

void TestOstraNetns::requestsFromEachAddress()
{
    IdentResponder responder;
    QVERIFY(responder.bind(QHostAddress::AnyIPv4, kIdentPort));
    responder.setRecords({boxRecord()});
    scan({}, 400);
    qint64 first[2] = {-1, -1};
    for (const IdentResponder::Request &r : responder.requests()) {
        QCOMPARE(r.bytes.size(), 68);
        QCOMPARE(r.bytes.mid(2, 2), QByteArray::fromHex("8001"));
        QCOMPARE(r.bytes.mid(18, 4), QByteArray("Ost "));
        const int seq = quint8(r.bytes[0]) | (quint8(r.bytes[1]) << 8);
        QVERIFY2(seq < 2, qPrintable(QString::number(seq)));
        if (first[seq] < 0)
            first[seq] = r.timeMs;
    }
    QVERIFY(first[0] >= 0);
    QVERIFY(first[1] >= 0);
    // Times are taken when the responder's event loop reads them (up to a poll late).
    QVERIFY2(first[1] - first[0] >= 80, qPrintable(QString::number(first[1] - first[0])));
}

void TestOstraNetns::foundByBroadcast()
{
    IdentResponder responder;
    QVERIFY(responder.bind(QHostAddress::AnyIPv4, kIdentPort));
    responder.setRecords({boxRecord()});
    const QList<COstraDetectedIf> found = scan({}, 500);
    QVERIFY(!found.isEmpty());
    for (const COstraDetectedIf &f : found) {
        QCOMPARE(f.commonInfo().uniqueName(), QStringLiteral("NSBOX-TCP-SERVER-30000"));
        const QHostAddress local = f.configParamOstra().localIpAddress();
        QVERIFY(local == kA || local == kB);
    }
}

void TestOstraNetns::foundByDedicatedAddress()
{
    IdentResponder responder;
    QVERIFY(responder.bind(QHostAddress::AnyIPv4, kIdentPort));
    responder.setRecords({boxRecord()});
    responder.setIgnoreBroadcast(true);
    QVERIFY(scan({}, 400).isEmpty());
    const QList<COstraDetectedIf> found = scan({kB}, 500);
    QVERIFY(!found.isEmpty());
    QCOMPARE(found.first().configParamOstra().ipAddress(), kB);
}

void TestOstraNetns::lateAnswerNotReported()
{
    IdentResponder responder;
    QVERIFY(responder.bind(QHostAddress::AnyIPv4, kIdentPort));
    responder.setRecords({boxRecord()});
    responder.setReplyDelayMs(900);
    QVERIFY(scan({}, 400).isEmpty());
}

void TestOstraNetns::udpToBroadcast()
{
    BoxSimulator box;
    QVERIFY(box.bindUdp(QHostAddress::AnyIPv4));
    CInterfaceOstra ifc;
    CConfigParamOstra p = ifc.configParam();
    p.setProtocol(CCommonInfo::UDP);
    p.setIpAddress(kBroadcast);
    p.setLocalIpAddress(kA);
    p.setPort(box.udpPort());
    ifc.setConfigParam(p);
    QCOMPARE(ifc.open(), 0);
    QVERIFY(box.waitForFrames(1, 2000));
    QTest::qWait(100);
    QCOMPARE(box.commands(), QList<quint8>{0x57});
    // The host's own address is skipped, any other sender accepted.
    const quint16 ifcPort = box.udpPeerPort();
    QVERIFY(ifcPort != 0);
    for (const QHostAddress &from : {kA, kB}) {
        QUdpSocket sender;
        QVERIFY(sender.bind(from, 0));
        sender.writeDatagram(BoxSimulator::canFrame(from == kA ? 0x0A : 0x0B, "z", false), kA,
                             ifcPort);
    }
    CCanMessage m;
    QElapsedTimer t;
    t.start();
    int rc = 4;
    while ((rc = ifc.read(m)) != 0 && t.elapsed() < 2000)
        QTest::qWait(5);
    QCOMPARE(rc, 0);
    QCOMPARE(int(m.canId.id()), 0x0B);
    QTest::qWait(100);
    QCOMPARE(ifc.read(m), 4);
}

QTEST_GUILESS_MAIN(TestOstraNetns)
#include "tst_ostranetns.moc"
