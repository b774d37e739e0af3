// Broadcasts in a network namespace of the test's own: the box scan (requests from each
// local address, answers by broadcast and by dedicated address, the answer window) and the
// interface over UDP to a broadcast address.
#include "BoxSimulator.h"
#include "CInterfaceOstra.h"
#include "COstraDeviceDetectionThread.h"
#include "BoxTestNetns.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// A box on a network of its own: a thread that moves into a network namespace of its own
// (namespaces are per thread), takes the veth end handed to it and answers ident requests
// there. Its address lies outside every subnet of the test's side.
class BoxOnOtherNetwork : public QThread
{
public:
    BoxOnOtherNetwork(const QString &link, const QString &addressWithPrefix, const IdentResponder::Record &record)
        : m_link(link), m_address(addressWithPrefix), m_record(record)
    {
    }
    // Also ends a thread whose start failed half-way (bounded).
    ~BoxOnOtherNetwork() override
    {
        m_stop.storeRelaxed(1);
        m_linked.release();
        for (int i = 0; i < 100 && !wait(50); ++i)
            quit();
    }

    // Starts the thread, moves the link into its namespace and waits until it answers.
    bool start(QString *why)
    {
        QThread::start();
        if (!m_entered.tryAcquire(1, 5000) || m_tid <= 0) {
            *why = QStringLiteral("the box thread has no network namespace: ") + m_why;
            return false;
        }
        if (!TestNetNamespace::ip({ "link", "set", m_link, "netns", QString::number(m_tid) }, why))
            return false;
        m_linked.release();
        if (!m_ready.tryAcquire(1, 10000) || !m_why.isEmpty()) {
            *why = QStringLiteral("the box's network: ") + m_why;
            return false;
        }
        return true;
    }
    // After the thread ended.
    QList<IdentResponder::Request> requests() const { return m_requests; }

protected:
    void run() override
    {
        if (::unshare(CLONE_NEWNET) != 0) {
            m_why = QString::fromLocal8Bit(std::strerror(errno));
            m_entered.release();
            return;
        }
        m_tid = int(::syscall(SYS_gettid));
        m_entered.release();
        m_linked.acquire();
        if (m_stop.loadRelaxed())
            return;
        // The box reaches every address on its link: its answer goes back to the computer's
        // address although that lies in no subnet of the box.
        for (const QStringList &args : { QStringList{ "addr", "add", m_address, "dev", m_link },
                                          QStringList{ "link", "set", m_link, "up" },
                                          QStringList{ "route", "add", "default", "dev", m_link } }) {
            if (!TestNetNamespace::ip(args, &m_why)) {
                m_ready.release();
                return;
            }
        }
        IdentResponder responder;
        if (!responder.bind(QHostAddress::AnyIPv4, kIdentPort)) {
            m_why = QStringLiteral("bind");
            m_ready.release();
            return;
        }
        responder.setRecords({ m_record });
        m_ready.release();
        exec();
        m_requests = responder.requests();
    }

private:
    QString m_link;
    QString m_address;
    IdentResponder::Record m_record;
    QSemaphore m_entered;
    QSemaphore m_linked;
    QSemaphore m_ready;
    QAtomicInt m_stop;
    int m_tid = 0;
    QString m_why;
    QList<IdentResponder::Request> m_requests;
};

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
    void foundOutsideTheSubnet();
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

// A box whose address lies outside the subnet of the computer's interface (the state in
// which a user most needs the scan) takes the limited broadcast, sent out through that
// interface, and is found through it.
void TestOstraNetns::foundOutsideTheSubnet()
{
    const QHostAddress local(QStringLiteral("203.0.113.1"));
    const QHostAddress boxAddress(QStringLiteral("192.0.2.77"));
    QString why;
    for (const QStringList &args : { QStringList{ "link", "add", "boxlink0", "type", "veth", "peer", "name", "boxlink1" },
                                      QStringList{ "addr", "add", "203.0.113.1/24", "dev", "boxlink0" },
                                      QStringList{ "link", "set", "boxlink0", "up" } })
        QVERIFY2(TestNetNamespace::ip(args, &why), qPrintable(why));
    // The other cases see only their own two addresses.
    const auto removeLink = qScopeGuard([] { TestNetNamespace::ip({ "link", "del", "boxlink0" }); });
    IdentResponder::Record record = boxRecord();
    record.ip = boxAddress.toIPv4Address();
    record.hostname = "FARBOX";
    QList<COstraDetectedIf> found;
    QList<IdentResponder::Request> requests;
    {
        BoxOnOtherNetwork box(QStringLiteral("boxlink1"), QStringLiteral("192.0.2.77/24"), record);
        QVERIFY2(box.start(&why), qPrintable(why));
        found = scan({}, 500);
        box.quit();
        QVERIFY(box.wait(5000));
        requests = box.requests();
    }
    QVERIFY(!requests.isEmpty());
    for (const IdentResponder::Request &r : qAsConst(requests)) {
        QCOMPARE(r.sender, local);
        QCOMPARE(r.destination, QHostAddress(QHostAddress::Broadcast));
    }
    const auto far = std::find_if(found.cbegin(), found.cend(), [](const COstraDetectedIf &f) {
        return f.commonInfo().uniqueName() == QLatin1String("FARBOX-TCP-SERVER-30000");
    });
    QVERIFY(far != found.cend());
    QCOMPARE(far->configParamOstra().ipAddress(), boxAddress);
    QCOMPARE(far->configParamOstra().localIpAddress(), local);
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
