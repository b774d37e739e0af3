// Interface list: send and receive passes, counters, scans; end to end over the virtual bus.
#include "CInterfaceModule.h"
#include "ListFixture.h"
#include "PluginFiles.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorvel::Carnit;
using namespace quorvel::Carnit::Test;
using quorvel::Testing::CanFrame;
using quorvel::Testing::CanScanEntry;
using quorvel::Testing::VirtualCanBus;

namespace {

const QString kLoop = QStringLiteral("InterfaceLoopbackPlugin");

CanScanEntry found(const QString &name, const QString &firmware = QStringLiteral("1.0"))
{
    return {name, QStringLiteral("Loop Interface"), QStringLiteral("id-") + name, firmware,
            QStringLiteral("COM=scan")};
}

QStringList names(const QVariantList &args)
{
    QStringList out;
    for (const QVariant &v : args)
        out << v.value<CCanInterface *>()->commonInfo().uniqueName();
    return out;
}

} // namespace

class TstInterfaceListTraffic : public QObject
{
    Q_OBJECT
private slots:
    void sendPassesInTurn();
    void sendPassSkipsPacedInterface();
    void receivePass();
    void pushToAll();
    void busloadAndCounts();
    void autoScanInterval();
    void requestDuringScanDropped();
    void scanReconciliation();
    void endToEndOverVirtualBus();
};

void TstInterfaceListTraffic::sendPassesInTurn()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u, 3u}) {
        QCOMPARE(f.add(ch, QStringLiteral("t%1").arg(ch)), 0);
        QCOMPARE(f.list.open(IfcChannel(ch)), 0);
        for (int i = 0; i < 2; ++i) {
            TxState s = TxWriteFailed;
            f.list.txPush(IfcChannel(ch), txFrame(quint16(0x100 + ch), quint8(i)), s);
        }
    }
    QList<quint32> served;
    for (int pass = 0; pass < 4; ++pass) {
        TxState s = TxWriteFailed;
        IfcChannel ch = IfcChannelNone;
        f.list.txSend(s, ch);
        QCOMPARE(s, TxDone);
        served << ch;
    }
    QCOMPARE(served, (QList<quint32>{1, 2, 3, 1}));
    QCOMPARE(f.state(1).written.size(), 2);
    QCOMPARE(f.state(3).written.size(), 1);
}

void TstInterfaceListTraffic::sendPassSkipsPacedInterface()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u}) {
        QCOMPARE(f.add(ch, QStringLiteral("t%1").arg(ch)), 0);
        QCOMPARE(f.list.open(IfcChannel(ch)), 0);
    }
    QVERIFY(f.list.setParams(IfcChannel(1),
                             CCanInterfaceParams(CanMaster0, 100, CCanInterfaceParams::TxFixed, 1, 31)));
    TxState s = TxWriteFailed;
    f.list.txPush(IfcChannel(1), txFrame(0x11, 0), s);
    f.list.txPush(IfcChannel(1), txFrame(0x12, 0), s);
    f.list.txPush(IfcChannel(2), txFrame(0x21, 0), s);
    IfcChannel ch = IfcChannelNone;
    f.list.txSend(s, ch);
    QCOMPARE(ch, IfcChannel(1));
    f.list.txSend(s, ch);   // channel 2's turn
    QCOMPARE(ch, IfcChannel(2));
    f.list.txSend(s, ch);   // channel 1 at its limit: its turn passes to channel 2
    QCOMPARE(s, TxDone);
    QCOMPARE(ch, IfcChannel(2));
    QCOMPARE(f.state(1).written.size(), 1);
    f.clock.advance(31);
    f.list.txSend(s, ch);
    QCOMPARE(ch, IfcChannel(1));
    QCOMPARE(f.state(1).written.size(), 2);
}

void TstInterfaceListTraffic::receivePass()
{
    ListFixture f;
    CCanRxMessage msg;
    IfcChannel ch = IfcChannelNone;
    RxState s = RxRead;
    f.list.readCanOnce(nullptr, ch, s);
    QCOMPARE(s, RxError);
    f.list.readCanOnce(&msg, ch, s);
    QCOMPARE(s, RxEmpty);
    for (quint32 ch2 : {1u, 2u, 3u})
        QCOMPARE(f.add(ch2, QStringLiteral("r%1").arg(ch2)), 0);
    QCOMPARE(f.list.open(IfcChannel(1)), 0);
    QCOMPARE(f.list.open(IfcChannel(2)), 0);
    f.list.readCanOnce(&msg, ch, s);
    QCOMPARE(s, RxEmpty);
    QCOMPARE(ch, IfcChannel(2));

    f.state(1).rx.push_back(CCanMessage(CCanId(quint16(0x31)), 1, 0x01));
    f.state(1).rx.push_back(CCanMessage(CCanId(quint16(0x31)), 1, 0x02));
    f.state(2).rx.push_back(CCanMessage(CCanId(quint16(0x32)), 1, 0x03));
    QList<int> order;
    for (int i = 0; i < 3; ++i) {
        f.list.readCanOnce(&msg, ch, s);
        QCOMPARE(s, RxRead);
        QCOMPARE(msg.ifcChannel, ch);
        order << msg.data[0];
    }
    QCOMPARE(order, (QList<int>{1, 3, 2}));
}

void TstInterfaceListTraffic::pushToAll()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u, 3u})
        QCOMPARE(f.add(ch, QStringLiteral("p%1").arg(ch)), 0);
    QCOMPARE(f.list.open(IfcChannel(1)), 0);
    QCOMPARE(f.list.open(IfcChannel(3)), 0);
    TxState s = TxWriteFailed;
    f.list.txPush(IfcChannel(255), txFrame(0x40, 0), s, true);
    QCOMPARE(s, TxDone);
    QCOMPARE(f.list.txCount(IfcChannel(1)), 1);
    QCOMPARE(f.list.txCount(IfcChannel(2)), 0);
    QCOMPARE(f.list.txCount(IfcChannel(3)), 1);
    f.list.txPush(IfcChannel(2), txFrame(0x40, 0), s, true);
    QCOMPARE(s, TxDone);
    QCOMPARE(f.list.txCount(IfcChannel(2)), 0);
    f.list.txPush(IfcChannel(255), txFrame(0x40, 0), s);
    QCOMPARE(f.list.txCount(IfcChannel(255)), 5);
    QCOMPARE(f.list.txCount(IfcChannel(255), CCanId(quint16(0x40))), 5);
    f.list.txPush(IfcChannel(0), txFrame(0x40, 0), s);
    QCOMPARE(s, TxWriteFailed);
    f.list.setReadOnly(IfcChannel(3), true);
    f.list.txPush(IfcChannel(255), txFrame(0x40, 0), s);
    QCOMPARE(s, TxReadOnly);
    f.list.txClear(IfcChannel(255));
    QCOMPARE(f.list.txCount(IfcChannel(255)), 0);
}

void TstInterfaceListTraffic::busloadAndCounts()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u, 3u}) {
        QCOMPARE(f.add(ch, QStringLiteral("b%1").arg(ch)), 0);
        QCOMPARE(f.list.open(IfcChannel(ch)), 0);
    }
    f.state(1).busloadPercent = 30;
    f.state(2).busloadPercent = 50;
    f.state(3).busloadResult = 3;
    int percent = -1;
    QVERIFY(!f.list.busload(IfcChannel(255), percent));
    QCOMPARE(percent, 40);
    QVERIFY(f.list.busload(IfcChannel(2), percent));
    QCOMPARE(percent, 50);
    QVERIFY(!f.list.busload(IfcChannel(3), percent));

    f.state(1).rx.push_back(CCanMessage(CCanId(quint16(0x31)), 0, nullptr));
    CCanRxMessage msg;
    IfcChannel ch;
    RxState rs;
    f.list.readCanOnce(&msg, ch, rs);
    TxState ts = TxWriteFailed;
    for (quint32 c : {2u, 3u})
        f.list.txPush(IfcChannel(c), txFrame(0x50, 0), ts);
    for (int pass = 0; pass < 3; ++pass)   // channel 1 has nothing: its pass sends nothing
        f.list.txSend(ts, ch);
    unsigned long long sent = 9, received = 9;
    QVERIFY(f.list.messageCount(IfcChannel(255), sent, received));
    QCOMPARE(sent, 2ull);
    QCOMPARE(received, 1ull);
    QVERIFY(f.list.resetMessageCount(IfcChannel(255), true, false));
    QVERIFY(f.list.messageCount(QStringLiteral("b1"), sent, received));
    QCOMPARE(sent, 0ull);
    QCOMPARE(received, 1ull);
    QVERIFY(!f.list.messageCount(IfcChannel(9), sent, received));
}

void TstInterfaceListTraffic::autoScanInterval()
{
    ListFixture f;
    QSignalSpy scans(&f.list, &CCanInterfaceList::scanningInterfaces);
    f.list.setAutoScanning(true);
    QVERIFY(f.list.autoScanning());
    QCOMPARE(f.list.scanInterval(), 10000u);
    f.clock.advance(30000);
    QCOMPARE(scans.size(), 0);

    const qint64 firstStart = f.clock.nowMs();
    f.list.scanInterfaces();
    // No plug-in loaded: the scan ends at once.
    QCOMPARE(scans.size(), 2);
    QCOMPARE(scans.at(0).at(0).value<ScanState>(), ScanStarted);
    QCOMPARE(scans.at(1).at(0).value<ScanState>(), ScanFinished);
    QVector<qint64> starts;
    connect(&f.list, &CCanInterfaceList::scanningInterfaces, this,
            [&](ScanState state) {
                if (state == ScanStarted)
                    starts << f.clock.nowMs();
            });
    f.clock.advance(9999);
    QVERIFY(starts.isEmpty());
    f.clock.advance(1);
    QCOMPARE(starts, QVector<qint64>{firstStart + 10000});
    f.clock.advance(10000);
    QCOMPARE(starts.size(), 2);

    f.list.setScanInterval(2000);
    f.clock.advance(2000);
    QCOMPARE(starts.size(), 3);
    f.list.setAutoScanning(false);
    f.clock.advance(20000);
    QCOMPARE(starts.size(), 3);
}

void TstInterfaceListTraffic::requestDuringScanDropped()
{
    ListFixture f;
    QCOMPARE(f.list.interfaceModule()->loadPlugin(testPlugin("canloop"),
                                                  CInterfaceModule::SelectByFileName), 0);
    VirtualCanBus::setScanReport(kLoop, {}, VirtualCanBus::ScanNever);
    QSignalSpy scans(&f.list, &CCanInterfaceList::scanningInterfaces);
    f.list.scanInterfaces();
    QCOMPARE(scans.size(), 1);
    QVERIFY(f.list.scanRunning());
    f.list.scanInterfaces();
    f.list.setAutoScanning(true);
    f.clock.advance(60000);
    QCOMPARE(scans.size(), 1);
}

void TstInterfaceListTraffic::scanReconciliation()
{
    ListFixture f;
    QCOMPARE(f.list.interfaceModule()->loadPlugin(testPlugin("canloop"),
                                                  CInterfaceModule::SelectByFileName), 0);
    QSignalSpy foundSpy(&f.list, &CCanInterfaceList::interfaceFound);
    QSignalSpy lostSpy(&f.list, &CCanInterfaceList::interfaceLost);
    QSignalSpy scans(&f.list, &CCanInterfaceList::scanningInterfaces);

    VirtualCanBus::setScanReport(kLoop, {found("A"), found("A"), found("B")},
                                 VirtualCanBus::ScanImmediate);
    f.list.scanInterfaces();
    QCOMPARE(scans.size(), 2);
    QCOMPARE(scans.at(1).at(1).value<QList<CCanInterface *>>().size(), 2);
    QCOMPARE(names({foundSpy.at(0).at(0), foundSpy.at(1).at(0)}), (QStringList{"A", "B"}));
    QCOMPARE(foundSpy.size(), 2);
    QCOMPARE(lostSpy.size(), 0);

    f.list.scanInterfaces();
    QCOMPARE(foundSpy.size(), 2);
    QCOMPARE(lostSpy.size(), 0);

    VirtualCanBus::setScanReport(kLoop, {found("A"), found("B", QStringLiteral("2.0"))},
                                 VirtualCanBus::ScanImmediate);
    f.list.scanInterfaces();
    QCOMPARE(lostSpy.size(), 1);
    const CCommonInfo lost = lostSpy.at(0).at(0).value<CCommonInfo>();
    QCOMPARE(lost.uniqueName(), QStringLiteral("B"));
    QCOMPARE(lost.firmwareVersion(), QStringLiteral("1.0"));
    QCOMPARE(foundSpy.size(), 3);
    auto *now = foundSpy.at(2).at(0).value<CCanInterface *>();
    QCOMPARE(now->commonInfo().firmwareVersion(), QStringLiteral("2.0"));

    VirtualCanBus::setScanReport(kLoop, {found("B", QStringLiteral("2.0"))},
                                 VirtualCanBus::ScanDeferred);
    f.list.scanInterfaces();
    QTRY_COMPARE_WITH_TIMEOUT(lostSpy.size(), 2, 2000);
    QCOMPARE(lostSpy.at(1).at(0).value<CCommonInfo>().uniqueName(), QStringLiteral("A"));
    QCOMPARE(foundSpy.size(), 3);
}

void TstInterfaceListTraffic::endToEndOverVirtualBus()
{
    ListFixture f;
    f.clock.driveVirtualCanBus();
    CInterfaceModule *module = f.list.interfaceModule();
    QCOMPARE(module->loadPlugin(testPlugin("canloop"), CInterfaceModule::SelectByFileName), 0);
    std::unique_ptr<CCanInterface> ifc(
        module->createInterface(kLoop, CInterfaceModule::CreateByPluginName, QString()));
    QVERIFY(ifc);
    CCommonInfo info;
    info.setUniqueName(QStringLiteral("loop-e2e"));
    info.setPluginName(kLoop);
    info.setPort(CCommonInfo::buildComPortStr(QStringLiteral("bus-e2e")));
    QCOMPARE(ifc->setCommonInfo(info), 0);
    CCanInterfaceEx wrapper(ifc.get());
    wrapper.setChannel(f.list.nextUnusedIfcChannel());
    QCOMPARE(f.list.add(wrapper), 0);

    const int node = VirtualCanBus::attachNode(QStringLiteral("bus-e2e"), QStringLiteral("amp"));
    VirtualCanBus::setOpenResult(QStringLiteral("loop-e2e"), 140);
    QCOMPARE(f.list.open(IfcChannel(1)), 140);
    VirtualCanBus::setOpenResult(QStringLiteral("loop-e2e"), 0);
    QCOMPARE(f.list.open(IfcChannel(1)), 0);

    TxState s = TxWriteFailed;
    for (quint16 id : {quint16(0x045), quint16(0x046)})
        f.list.txPush(IfcChannel(1), txFrame(id, 0x11), s);
    IfcChannel ch = IfcChannelNone;
    f.list.txSend(s, ch);
    f.list.txSend(s, ch);
    QVERIFY(VirtualCanBus::waitFor(node, 2, 1000));
    const auto seen = VirtualCanBus::take(node);
    QCOMPARE(seen.at(0).frame, CanFrame::make(0x045, {0x11}));
    QCOMPARE(seen.at(1).origin, QStringLiteral("loop-e2e"));

    // A node's frame reaches the interface, with a delay set on its delivery.
    VirtualCanBus::setDeliveryDelay(QStringLiteral("loop-e2e"), 20);
    VirtualCanBus::send(node, CanFrame::make(0x605, {0x90, 1, 2}));
    CCanRxMessage msg;
    RxState rs = RxError;
    f.list.readCanOnce(&msg, ch, rs);
    QCOMPARE(rs, RxEmpty);
    f.clock.advance(20);
    f.list.readCanOnce(&msg, ch, rs);
    QCOMPARE(rs, RxRead);
    QCOMPARE(msg.canId.id(), quint16(0x605));
    QCOMPARE(msg.ifcChannel, IfcChannel(1));

    // A failing write still pops the frame and reports it; an interface error is forwarded.
    VirtualCanBus::setWriteFailure(QStringLiteral("loop-e2e"), 2);
    f.list.txPush(IfcChannel(1), txFrame(0x047, 0x11), s);
    f.clock.advance(31);
    f.list.txSend(s, ch);
    QCOMPARE(f.list.txCount(IfcChannel(1)), 0);
    QSignalSpy errors(&f.list, &CCanInterfaceList::interfaceError);
    VirtualCanBus::raiseInterfaceError(QStringLiteral("loop-e2e"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 2000);
    QCOMPARE(errors.at(0).at(2).toString(), QStringLiteral("Connection to the virtual bus lost."));
    QVERIFY(f.list.close(IfcChannel(1)));
    QVERIFY(!VirtualCanBus::isOpen(QStringLiteral("loop-e2e")));
}

QTEST_GUILESS_MAIN(TstInterfaceListTraffic)
#include "tst_interfacelisttraffic.moc"
