// The Ethernet box interface against the simulated box: TCP and UDP start sequences,
// supervision and reconnection, reset, sender checks, bus load, texts, and CAN traffic
// through the box to a virtual bus.
#include "BoundedWait.h"
#include "BoxSimulator.h"
#include "CInterfaceOstra.h"
#include "VirtualCanBus.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include <sys/socket.h>

using namespace quorvel::Carnit;
using quorvel::Testing::BoxSimulator;
using quorvel::Testing::VirtualCanBus;

namespace {

const QHostAddress kLocal(QStringLiteral("127.0.0.1"));

// A closed interface aimed at the simulated box.
std::unique_ptr<CInterfaceOstra> aimedAt(quint16 port, CCommonInfo::EProtocolType protocol,
                                         quint32 pollMs = 800)
{
    auto ifc = std::make_unique<CInterfaceOstra>();
    CConfigParamOstra p = ifc->configParam();
    p.setIpAddress(kLocal);
    p.setLocalIpAddress(kLocal);
    p.setPort(port);
    p.setProtocol(protocol);
    p.setBusloadPollTime(pollMs);
    ifc->setConfigParam(p);
    // The description's port string names the box as well (setCommonInfo takes it over).
    CCommonInfo info = ifc->commonInfo();
    info.setPort(p.buildPortId());
    ifc->setCommonInfo(info);
    return ifc;
}

QList<quint8> bytes(std::initializer_list<int> list)
{
    QList<quint8> out;
    for (int b : list)
        out << quint8(b);
    return out;
}


} // namespace

class TestInterfaceOstra : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tcpOpenSequence();
    void boxMeasuredBusload();
    void closedPortGives103();
    void loopTurnsWhileConnecting();
    void dropAndReconnect();
    void resetCommands();
    void udpUnicast();
    void udpSenderCheck();
    void settingsOperations();
    void texts();
    void canTrafficThroughTheBox();
    void boxFaults();
    void debugTrace();
};

void TestInterfaceOstra::initTestCase()
{
    CInterfaceOstra::retranslateErrorStrings();
}

void TestInterfaceOstra::tcpOpenSequence()
{
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    box.setEchoBusloadInterval(false);
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    const qint64 openedAt = box.nowMs();
    QCOMPARE(ifc->open(), 0);
    QVERIFY(ifc->isOpened());
    QCOMPARE(ifc->open(), 1);
    QVERIFY(box.waitForFrames(4, 2000));
    QCOMPARE(box.commands(), bytes({0x44, 0x41, 0xA4, 0x57}));
    // The box is left to settle after the connection before its first command.
    const qint64 firstAfter = box.received().at(0).timeMs - openedAt;
    QVERIFY2(firstAfter >= CInterfaceOstra::SettleMs - 1, qPrintable(QString::number(firstAfter)));
    QCOMPARE(box.received().at(2).data, QByteArray::fromHex("03e8"));
    QCOMPARE(box.received().at(3).data, QByteArray::fromHex("fe"));
    QVERIFY(waitUntil([&] { return !ifc->commonInfo().firmwareVersion().isEmpty(); }, 2000));
    QCOMPARE(ifc->commonInfo().firmwareVersion(), QStringLiteral("4.07"));
    QCOMPARE(ifc->commonInfo().interfaceId(), QStringLiteral("00:0a:1b:2c:3d:4e"));
    QCOMPARE(ifc->configParam().macAddressString(QLatin1Char(':')),
             QStringLiteral("00:0a:1b:2c:3d:4e"));
    QCOMPARE(ifc->commonInfo().connectionState(), CCommonInfo::Connected);
    // The 2/3 version asks for the text.
    BoxSimulator textBox;
    QVERIFY(textBox.listenTcp(kLocal));
    textBox.setVersionReply(QByteArray::fromHex("00000203"));
    auto other = aimedAt(textBox.tcpPort(), CCommonInfo::TCP);
    QCOMPARE(other->open(), 0);
    QVERIFY(waitUntil([&] { return !other->commonInfo().firmwareVersion().isEmpty(); }, 2000));
    QCOMPARE(other->commonInfo().firmwareVersion(), QStringLiteral("2.05"));
    QVERIFY(textBox.commands().contains(0x40));
    QCOMPARE(ifc->close(), 0);
    QVERIFY(!ifc->isOpened());
    CCanMessage m;
    QCOMPARE(ifc->read(m), 2);
}

void TestInterfaceOstra::boxMeasuredBusload()
{
    BoxSimulator box;
    box.setBusloadCount(1000); // 1,000 frames a second at 100 kbit/s
    QVERIFY(box.listenTcp(kLocal));
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP, 150);
    QCOMPARE(ifc->open(), 0);
    // The echo of 0xA4 brings a 0x47 at once, then one per poll time after each reply.
    QVERIFY(box.waitForFrames(7, 3000));
    const QList<BoxSimulator::Received> r = box.received();
    QCOMPARE(r.at(4).command, quint8(0x47));
    QCOMPARE(r.at(5).command, quint8(0x47));
    QVERIFY2(r.at(5).timeMs - r.at(4).timeMs >= 140, qPrintable(QString::number(r.at(5).timeMs - r.at(4).timeMs)));
    int percent = -1;
    QCOMPARE(ifc->busload(percent), 0);
    QCOMPARE(percent, 74);
    QVERIFY(ifc->protocol().boxMeasuresBusload());

    // A box left to count reports the frames it passed: a quiet bus reads 0 %.
    BoxSimulator quiet;
    QVERIFY(quiet.listenTcp(kLocal));
    auto idle = aimedAt(quiet.tcpPort(), CCommonInfo::TCP, 150);
    QCOMPARE(idle->open(), 0);
    QVERIFY(quiet.waitForFrames(6, 3000));
    QCOMPARE(idle->busload(percent), 0);
    QCOMPARE(percent, 0);
}

void TestInterfaceOstra::closedPortGives103()
{
    QTcpServer probe;
    QVERIFY(probe.listen(kLocal));
    const quint16 port = probe.serverPort();
    probe.close();
    auto ifc = aimedAt(port, CCommonInfo::TCP);
    QElapsedTimer t;
    t.start();
    QCOMPARE(ifc->open(), 103);
    QVERIFY(t.elapsed() < 1200);
    QVERIFY(!ifc->isOpened());
    CCanMessage m;
    QCOMPARE(ifc->write(m), 2);
    // Unknown protocol.
    auto na = aimedAt(port, CCommonInfo::NA);
    QCOMPARE(na->open(), 105);
    QVERIFY(!na->isOpened());
}

// The connect to a box that does not answer holds neither the thread's timers nor its
// sockets: they run while open() waits its 1000 ms, and a close from one of them ends the wait.
void TestInterfaceOstra::loopTurnsWhileConnecting()
{
    // A listener whose queue (of one) is full and stays full drops every SYN of the interface.
    QTcpServer full;
    QVERIFY(full.listen(kLocal));
    QVERIFY(::listen(int(full.socketDescriptor()), 0) == 0);
    full.pauseAccepting();
    QTcpSocket queued;
    queued.connectToHost(kLocal, full.serverPort());
    QVERIFY(queued.waitForConnected(2000));

    // Bounds wide enough for a loaded machine; a wait that holds the loop shows no beat at all
    // and lets the close come only after the time-out.
    struct Case
    {
        const char *what;
        int closeAfterMs; // -1: no close
        int minMs;
        int maxMs;
        int minBeats;
    };
    const Case cases[] = {
        { "time-out", -1, CInterfaceOstra::ConnectWaitMs - 1, 1500, 10 },
        { "closed while waiting", 150, 140, 900, 1 },
    };
    for (const Case &c : cases) {
        auto ifc = aimedAt(full.serverPort(), CCommonInfo::TCP);
        int beats = 0;
        QTimer beat;
        beat.setInterval(10);
        connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
        beat.start();
        if (c.closeAfterMs >= 0)
            QTimer::singleShot(c.closeAfterMs, ifc.get(), [&ifc] { ifc->close(); });
        QElapsedTimer t;
        t.start();
        QCOMPARE(ifc->open(), 103);
        const qint64 took = t.elapsed();
        QVERIFY2(took >= c.minMs && took <= c.maxMs,
                 qPrintable(QStringLiteral("%1: %2 ms").arg(c.what).arg(took)));
        QVERIFY2(beats >= c.minBeats,
                 qPrintable(QStringLiteral("%1: %2 beats in %3 ms").arg(c.what).arg(beats).arg(took)));
        QVERIFY(!ifc->isOpened());
        CCanMessage m;
        QCOMPARE(ifc->read(m), 2);
    }
}

void TestInterfaceOstra::dropAndReconnect()
{
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    const quint16 port = box.tcpPort();
    auto ifc = aimedAt(port, CCommonInfo::TCP);
    QSignalSpy errors(ifc.get(), SIGNAL(interfaceError(int)));
    QCOMPARE(ifc->open(), 0);
    QVERIFY(box.waitForFrames(4, 2000));
    // Box gone: the first attempt (at once) fails, the next comes 3000 ms later.
    box.stopListening();
    box.dropConnection();
    box.clearReceived();
    QElapsedTimer t;
    t.start();
    QVERIFY(errors.wait(2000));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 0);
    CCanMessage frame(CCanId(0x10), 1, 0x01);
    QTest::qWait(200);
    QCOMPARE(ifc->write(frame), 109);
    QCOMPARE(ifc->reset(CCanInterface::NoComConnectionReport), 109);
    QVERIFY(errors.wait(1000));
    QCOMPARE(errors.last().at(0).toInt(), 4);
    QVERIFY(box.listenTcp(kLocal, port));
    QVERIFY(box.waitForFrames(3, 4500));
    const qint64 back = t.elapsed();
    QVERIFY2(back >= 2800, qPrintable(QString::number(back)));
    QCOMPARE(box.commands().mid(0, 3), bytes({0x44, 0x41, 0xA4}));
    QVERIFY(!box.commands().contains(0xC0));
    QCOMPARE(errors.size(), 2);
    QVERIFY(ifc->isOpened());
}

void TestInterfaceOstra::resetCommands()
{
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    box.setEchoBusloadInterval(false);
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    QCOMPARE(ifc->reset(CCanInterface::NoComConnectionReport), 2);
    QCOMPARE(ifc->open(), 0);
    QVERIFY(box.waitForFrames(4, 2000));
    box.clearReceived();
    QCOMPARE(ifc->reset(CCanInterface::NoComConnectionReport), 0);
    QVERIFY(box.waitForFrames(4, 2000));
    QCOMPARE(box.commands(), bytes({0xC0, 0x44, 0x41, 0xA4}));
}

void TestInterfaceOstra::udpUnicast()
{
    BoxSimulator box;
    QVERIFY(box.bindUdp(kLocal));
    box.setEchoBusloadInterval(false);
    auto ifc = aimedAt(box.udpPort(), CCommonInfo::UDP);
    QCOMPARE(ifc->open(), 0);
    QCOMPARE(ifc->commonInfo().connectionState(), CCommonInfo::Connected);
    QVERIFY(box.waitForFrames(4, 2000));
    QCOMPARE(box.commands(), bytes({0x44, 0x41, 0xA4, 0x57}));
    QVERIFY(waitUntil([&] { return ifc->commonInfo().firmwareVersion() == "4.07"; }, 2000));
    // A CAN frame is announced once it waits for read(); the box's own answers are not.
    QSignalSpy announced(ifc.get(), SIGNAL(framesReceived()));
    box.sendCan(0x321, QByteArray::fromHex("0102"));
    QVERIFY(waitUntil([&] { return announced.size() == 1; }, 2000));
    CCanMessage m;
    QCOMPARE(ifc->read(m), 0);
    QCOMPARE(int(m.canId.id()), 0x321);
    box.sendErrorStatus(0x05);
    QTest::qWait(100);
    QCOMPARE(announced.size(), 1);
}

void TestInterfaceOstra::udpSenderCheck()
{
    for (bool anyIp : {false, true}) {
        BoxSimulator box;
        QVERIFY(box.bindUdp(kLocal));
        auto ifc = aimedAt(box.udpPort(), CCommonInfo::UDP);
        CConfigParamOstra p = ifc->configParam();
        p.setUdpBindAnyIp(anyIp);
        ifc->setConfigParam(p);
        QCOMPARE(ifc->open(), 0);
        QVERIFY(box.waitForFrames(1, 2000));
        QUdpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        stranger.writeDatagram(BoxSimulator::canFrame(0x222, "x", false), kLocal,
                               box.udpPeerPort());
        CCanMessage m;
        const bool got = waitUntil([&] { return ifc->read(m) == 0; }, anyIp ? 2000 : 300);
        QCOMPARE(got, anyIp);
        // Empty datagrams, from a stranger and from the box, are dropped without an error.
        QSignalSpy errors(ifc.get(), SIGNAL(interfaceError(int)));
        QCOMPARE(stranger.writeDatagram(QByteArray(), kLocal, box.udpPeerPort()), qint64(0));
        box.sendRaw(QByteArray());
        // A frame after them still arrives (with "any IP address" the host's own are dropped).
        if (anyIp)
            stranger.writeDatagram(BoxSimulator::canFrame(0x333, "y", false), kLocal,
                                   box.udpPeerPort());
        else
            box.sendCan(0x333, "y");
        QVERIFY(waitUntil([&] { return ifc->read(m) == 0 && m.canId.id() == 0x333; }, 2000));
        QVERIFY2(errors.isEmpty(), qPrintable(QString::number(errors.value(0).value(0).toInt())));
    }
}

void TestInterfaceOstra::settingsOperations()
{
    CInterfaceOstra ifc;
    QCOMPARE(ifc.type(), QStringLiteral("Ostra"));
    QCOMPARE(ifc.commonInfo().pluginName(), QStringLiteral("InterfaceOstraPlugin"));
    QCOMPARE(ifc.commonInfo().port(), QStringLiteral("IP=192.168.0.100:30000:TCP"));
    QVERIFY(ifc.commonInfo().isScanable());
    QTest::ignoreMessage(QtWarningMsg, "Unsupportd baudrate: 20 kbaud");
    QVERIFY(!ifc.setBaudrateSetting(20));
    QVERIFY(ifc.setBaudrateSetting(125));
    QCOMPARE(ifc.baudrateSetting(), 125u);
    // A COM port keeps address and port.
    CCommonInfo info = ifc.commonInfo();
    info.setPort(CCommonInfo::buildComPortStr(QStringLiteral("ttyS0")));
    QCOMPARE(ifc.setCommonInfo(info), 0);
    QCOMPARE(ifc.configParam().ipAddress().toString(), QStringLiteral("192.168.0.100"));
    QCOMPARE(ifc.configParam().port(), quint16(30000));
    info.setPort(QStringLiteral("IP=1.2.3.4:abc:TCP"));
    QTest::ignoreMessage(QtWarningMsg, "setCommonInfo: convert IP port string to uint failed.");
    QCOMPARE(ifc.setCommonInfo(info), 0);
    QCOMPARE(ifc.configParam().ipAddress().toString(), QStringLiteral("1.2.3.4"));
    QCOMPARE(ifc.configParam().port(), quint16(30000));
    info.setPort(QStringLiteral("IP=127.0.0.1:4321:TCP"));
    QCOMPARE(ifc.setCommonInfo(info), 0);
    QCOMPARE(ifc.configParam().port(), quint16(4321));
    // A copy carries description and settings.
    std::unique_ptr<CCanInterface> copy(ifc.copy());
    QCOMPARE(copy->commonInfo(), ifc.commonInfo());
    QCOMPARE(copy->baudrateSetting(), 125u);
    // While open: baud rate refused silently, configuration refused.
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    auto open = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    QCOMPARE(open->open(), 0);
    QVERIFY(!open->setBaudrateSetting(125));
    QCOMPARE(open->configDialog(nullptr, Qt::WindowFlags()), 6);
    QCOMPARE(open->setCommonInfo(info), 6);
    // A rate without a code only warns at open.
    BoxSimulator box2;
    QVERIFY(box2.listenTcp(kLocal));
    auto odd = aimedAt(box2.tcpPort(), CCommonInfo::TCP);
    CConfigParamOstra p = odd->configParam();
    p.setCanBaudrate(300);
    odd->setConfigParam(p);
    QTest::ignoreMessage(QtWarningMsg, "Setting baudrate to 300 failed.");
    QCOMPARE(odd->open(), 0);
}

void TestInterfaceOstra::texts()
{
    CInterfaceOstra ifc;
    QCOMPARE(ifc.errorCodeToString(103),
             QStringLiteral("TCP connect failed. Ostra not connected or used by another program."));
    QCOMPARE(ifc.errorCodeToString(50), QString());
    QCOMPARE(ifc.errorCodeToString(110), QString());
    QVERIFY(!ifc.errorCodeToString(4).isEmpty());
    QCOMPARE(ifc.interfaceErrorToString(12), QString());
    QCOMPARE(ifc.interfaceErrorToString(-1), QString());
    for (int i = 0; i <= 11; ++i)
        QVERIFY(ifc.interfaceErrorToString(i).startsWith(QStringLiteral("\n\n")));
    QVERIFY(ifc.interfaceErrorToString(7).contains(QStringLiteral("Ostra CAN error counter overflow.")));
}

void TestInterfaceOstra::canTrafficThroughTheBox()
{
    VirtualCanBus::resetAll();
    BoxSimulator box;
    box.attachBus(QStringLiteral("ostra"));
    const int node = VirtualCanBus::attachNode(QStringLiteral("ostra"), QStringLiteral("amp"));
    QVERIFY(box.listenTcp(kLocal));
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    QCOMPARE(ifc->open(), 0);
    constexpr int count = 1000;
    for (int i = 0; i < count; ++i) {
        const CCanMessage m(CCanId(quint16(i & 0x7FF)), 2, i & 0xFF, (i >> 8) & 0xFF);
        QCOMPARE(ifc->write(m), 0);
    }
    QVERIFY(waitUntil([&] { return VirtualCanBus::waitFor(node, count, 0); }, 10000));
    const auto seen = VirtualCanBus::take(node);
    QCOMPARE(seen.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(int(seen.at(i).frame.id), i & 0x7FF);
        QCOMPARE(int(seen.at(i).frame.data[0]), i & 0xFF);
    }
    QSignalSpy announced(ifc.get(), SIGNAL(framesReceived()));
    for (int i = 0; i < count; ++i)
        VirtualCanBus::send(node, quorvel::Testing::CanFrame::make(quint16(i & 0x7FF),
                                                                   {quint8(i), quint8(i >> 8)}));
    QVERIFY(waitUntil([&] { return !announced.isEmpty(); }, 2000));
    int got = 0;
    QElapsedTimer t;
    t.start();
    while (got < count && t.elapsed() < 10000) {
        CCanMessage m;
        if (ifc->read(m) != 0) {
            QTest::qWait(2);
            continue;
        }
        QCOMPARE(int(m.canId.id()), got & 0x7FF);
        QCOMPARE(int(m.data[0]), got & 0xFF);
        QCOMPARE(int(m.data[1]), (got >> 8) & 0xFF);
        ++got;
    }
    QCOMPARE(got, count);
    VirtualCanBus::detachNode(node);
}

// Faults sent by the box reach the host as queued interface errors; nothing is lost that
// was sent correctly.
void TestInterfaceOstra::boxFaults()
{
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    QSignalSpy errors(ifc.get(), SIGNAL(interfaceError(int)));
    QCOMPARE(ifc->open(), 0);
    QVERIFY(box.waitForFrames(4, 2000));
    QVERIFY(waitUntil([&] { return box.hasClient(); }, 1000));
    box.sendErrorStatus(0x05);
    QVERIFY(waitUntil([&] { return errors.size() >= 2; }, 2000));
    QCOMPARE(errors.at(0).at(0).toInt(), 5);
    QCOMPARE(errors.at(1).at(0).toInt(), 7);
    errors.clear();
    const QByteArray good = BoxSimulator::canFrame(0x101, "ab", true);
    box.sendRaw(BoxSimulator::garbled(BoxSimulator::canFrame(0x102, "x", false))
                + BoxSimulator::withoutEnd(BoxSimulator::canFrame(0x103, "y", false)));
    QTest::ignoreMessage(QtWarningMsg, "rxRmDeframer: frame longer than 38 data bytes dropped.");
    box.sendRaw(BoxSimulator::oversized(50));
    box.sendSplit(good, 4);
    CCanMessage m;
    QVERIFY(waitUntil([&] { return ifc->read(m) == 0; }, 2000));
    QCOMPARE(int(m.canId.id()), 0x101);
    QCOMPARE(int(m.length), 2);
    QVERIFY(waitUntil([&] { return errors.size() >= 1; }, 1000));
    QCOMPARE(errors.at(0).at(0).toInt(), 1);
    // A flood past the ring: full once, the rest dropped and counted.
    errors.clear();
    box.flood(CBoxProtocol::RingSize + 500);
    QVERIFY(waitUntil([&] { return ifc->protocol().ringOverruns() >= 500; }, 10000));
    QTest::qWait(50);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 2);
    QCOMPARE(ifc->protocol().storedFrames(), CBoxProtocol::RingSize);
    QCOMPARE(ifc->read(m), 0);
    QCOMPARE(int(m.canId.id()), 0);
}

void TestInterfaceOstra::debugTrace()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    BoxSimulator box;
    QVERIFY(box.listenTcp(kLocal));
    auto ifc = aimedAt(box.tcpPort(), CCommonInfo::TCP);
    CCommonInfo info = ifc->commonInfo();
    info.setUniqueName(QStringLiteral("../a/b\\c\x01") + QString(80, QLatin1Char('x')));
    QCOMPARE(ifc->setCommonInfo(info), 0);
    // Off by default: nothing written.
    QCOMPARE(ifc->open(), 0);
    ifc->close();
    const QString path = ifc->traceFilePath();
    QVERIFY(!QFile::exists(path));
    ifc->setLogEnabled(true);
    QCOMPARE(ifc->open(), 0);
    QVERIFY(QFile::exists(path));
    const QFileInfo file(path);
    QCOMPARE(file.absolutePath(), QFileInfo(QStandardPaths::writableLocation(
                                      QStandardPaths::AppLocalDataLocation) + "/logs").absoluteFilePath());
    QVERIFY(file.absoluteFilePath().startsWith(data.path()));
    QCOMPARE(file.fileName(), QStringLiteral(".._a_b_c_") + QString(55, QLatin1Char('x')) + ".txt");
    qunsetenv("XDG_DATA_HOME");
}

QTEST_GUILESS_MAIN(TestInterfaceOstra)
#include "tst_interfaceostra.moc"
