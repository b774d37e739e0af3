// Interface wrapper: open count, queues served in turn, pacing in virtual time, parameters.
#include "CCanInterfaceEx.h"
#include "FakeCanInterface.h"
#include "VirtualClock.h"

#include "dataTypes/CInvalidArgException.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace quorvel::Carnit;
using quorvel::Carnit::Test::FakeCanInterface;
using quorvel::Carnit::Test::FakeState;
using quorvel::Testing::VirtualClock;

namespace {

CCanTxMessage txFrame(quint16 canId, quint8 admin, quint32 holdOff = 0, quint32 id = 0)
{
    CCanTxMessage m(holdOff, MsgPriorityNormal, MsgQueueBehind, canId, id, false);
    m.canId = canId;
    m.setData(0, 1, &admin);
    return m;
}

// A wrapper on channel 7 over a fake interface, on a virtual clock.
struct Fixture
{
    VirtualClock clock;
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    FakeCanInterface ifc{QStringLiteral("fake"), state};
    CCanInterfaceEx wrapper{&ifc};

    Fixture() { wrapper.setChannel(IfcChannel(7)); }
    void push(const CCanTxMessage &m)
    {
        TxState s = TxWriteFailed;
        wrapper.txPush(m, s);
        QCOMPARE(s, TxDone);
    }
    TxState send()
    {
        TxState s = TxWriteFailed;
        wrapper.txSend(s);
        return s;
    }
    QList<quint16> writtenIds() const
    {
        QList<quint16> ids;
        for (const CCanMessage &m : qAsConst(state->written))
            ids << m.canId.id();
        return ids;
    }
};

} // namespace

class TstInterfaceEx : public QObject
{
    Q_OBJECT
private slots:
    void nullInterfaceThrows();
    void openCountAndClose();
    void openFailureKeepsClosed();
    void pacingWindow();
    void holdOffDelaysOnlyItsQueue();
    void masterIdRewrite();
    void maxTxInterfaces_data();
    void maxTxInterfaces();
    void paramsRules();
    void automaticPacing_data();
    void automaticPacing();
    void failedWriteStillReported();
    void pushRules();
    void closingDropsRequestFrames();
    void readStates();
    void freeUnusedQueues();
    void interfaceErrorForwarded();
    void framesAnnouncedWhileOpen();
};

void TstInterfaceEx::nullInterfaceThrows()
{
    // By pointer, as every exception of the system, for the catcher to delete.
    std::unique_ptr<quorvel::CoreLib::CInvalidArgException> caught;
    try {
        CCanInterfaceEx wrapper(nullptr);
    } catch (quorvel::CoreLib::CInvalidArgException *e) {
        caught.reset(e);
    } catch (...) {
    }
    QVERIFY(caught);
    QVERIFY(caught->m_autoDelete);
    QCOMPARE(caught->m_message, QStringLiteral("CCanInterfaceEx: no interface object"));
}

void TstInterfaceEx::openCountAndClose()
{
    Fixture f;
    QSignalSpy closing(&f.wrapper, &CCanInterfaceEx::closing);
    QSignalSpy closed(&f.wrapper, &CCanInterfaceEx::closed);
    QSignalSpy opened(&f.wrapper, &CCanInterfaceEx::opened);
    QCOMPARE(f.wrapper.open(), 0);
    QCOMPARE(f.wrapper.open(), 0);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).toUInt(), 2u);
    QCOMPARE(f.state->opens, 1);
    f.push(txFrame(0x10, 1));

    QVERIFY(f.wrapper.close(CloseNormal));
    QCOMPARE(closing.takeFirst().at(0).toUInt(), 2u);
    QCOMPARE(closed.takeFirst().at(0).toUInt(), 2u);
    QCOMPARE(f.wrapper.openCount(), 1u);
    QCOMPARE(f.wrapper.txCount(), 1);
    QVERIFY(f.wrapper.interface()->isOpened());

    QCOMPARE(f.wrapper.open(), 0);
    QVERIFY(f.wrapper.close(CloseForced));
    QCOMPARE(closing.takeFirst().at(0).toUInt(), 1u);
    QCOMPARE(closed.takeFirst().at(0).toUInt(), 1u);
    QCOMPARE(f.wrapper.openCount(), 0u);
    QCOMPARE(f.wrapper.txCount(), 0);
    QCOMPARE(f.state->closes, 1);
    QVERIFY(!f.wrapper.close(CloseNormal));
}

void TstInterfaceEx::openFailureKeepsClosed()
{
    Fixture f;
    f.state->openResult = 150;
    QSignalSpy opening(&f.wrapper, &CCanInterfaceEx::opening);
    QSignalSpy opened(&f.wrapper, &CCanInterfaceEx::opened);
    QCOMPARE(f.wrapper.open(), 150);
    QCOMPARE(opening.size(), 1);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(f.wrapper.openCount(), 0u);
    f.state->openResult = 0;
    QCOMPARE(f.wrapper.open(), 0);
}

void TstInterfaceEx::pacingWindow()
{
    Fixture f;
    CCanInterfaceParams fixed(CanMaster0, 100, CCanInterfaceParams::TxFixed, 5, 31);
    QVERIFY(f.wrapper.setParams(fixed));
    QCOMPARE(f.wrapper.open(), 0);
    for (quint16 id = 0x101; id <= 0x106; ++id)
        f.push(txFrame(id, 0));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.send(), TxPacingLimit);
    QCOMPARE(f.state->written.size(), 5);
    f.clock.advance(30);
    QCOMPARE(f.send(), TxPacingLimit);
    f.clock.advance(1);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.writtenIds(),
             (QList<quint16>{0x101, 0x102, 0x103, 0x104, 0x105, 0x106}));
    QCOMPARE(f.wrapper.framesSent(), 6u);
}

void TstInterfaceEx::holdOffDelaysOnlyItsQueue()
{
    Fixture f;
    QCOMPARE(f.wrapper.open(), 0);
    f.push(txFrame(0x0A, 1, 500));
    f.push(txFrame(0x0A, 2));
    f.push(txFrame(0x0B, 3));
    f.push(txFrame(0x0C, 4));
    QCOMPARE(f.send(), TxDone);   // 0x0A, then held off for 500 ms
    f.clock.advance(40);
    QCOMPARE(f.send(), TxDone);   // 0x0B
    QCOMPARE(f.send(), TxDone);   // 0x0C
    QCOMPARE(f.send(), TxDone);   // nothing due: 0x0A still held off
    QCOMPARE(f.state->written.size(), 3);
    f.clock.advance(459);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.state->written.size(), 3);
    f.clock.advance(1);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.state->written.size(), 4);
    QCOMPARE(f.state->written.last().data[0], quint8(2));
}

void TstInterfaceEx::masterIdRewrite()
{
    Fixture f;
    CCanInterfaceParams p = f.wrapper.params();
    QVERIFY(p.setMasterId(CanMaster1));
    QVERIFY(f.wrapper.setParams(p));
    QCOMPARE(f.wrapper.open(), 0);
    for (quint16 id : {quint16(0x005), quint16(0x605), quint16(0x205)}) {
        TxState s = TxWriteFailed;
        f.wrapper.writeCan(CCanMessage(CCanId(id), 1, 0x00), s, true);
        QCOMPARE(s, TxDone);
    }
    QCOMPARE(f.writtenIds(), (QList<quint16>{0x205, 0x605, 0x205}));
}

void TstInterfaceEx::maxTxInterfaces_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("mode");
    QTest::newRow("-1") << -1 << 5 << 31 << 1;
    QTest::newRow("0") << 0 << 5 << 31 << 1;
    QTest::newRow("1") << 1 << 5 << 31 << 1;
    QTest::newRow("2") << 2 << 5 << 31 << 0;
    QTest::newRow("3") << 3 << 3 << 32 << 0;
    QTest::newRow("4") << 4 << 2 << 35 << 0;
    QTest::newRow("7") << 7 << 2 << 35 << 0;
}

void TstInterfaceEx::maxTxInterfaces()
{
    QFETCH(int, n);
    QFETCH(int, frames);
    QFETCH(int, window);
    QFETCH(int, mode);
    CCanInterfaceParams p(CanMaster0, 100, CCanInterfaceParams::TxFixed, 9, 99);
    p.setMaxTxInterfaces(n);
    QCOMPARE(int(p.maxFramesPerWindow), frames);
    QCOMPARE(int(p.windowMs), window);
    QCOMPARE(int(p.txMode), mode);
}

void TstInterfaceEx::paramsRules()
{
    // Counts of 2^31 or more are not taken: the defaults stay.
    const CCanInterfaceParams huge(CanMaster0, 100, CCanInterfaceParams::TxFixed, 0x80000000u, 10);
    QCOMPARE(huge.maxFramesPerWindow, 5u);
    QCOMPARE(huge.windowMs, 31u);

    Fixture f;
    CCanInterfaceParams p = f.wrapper.params();
    p.baudRate = 125;
    QVERIFY(!f.wrapper.setParams(p));
    QCOMPARE(f.wrapper.params().baudRate, 100);
    p = f.wrapper.params();
    p.masterId = CanMasterId(2);
    QVERIFY(!f.wrapper.setParams(p));
    p = f.wrapper.params();
    QVERIFY(!p.set(100, CanMasterId(2)));
    QVERIFY(!p.set(125, CanMaster0));
    QVERIFY(p.set(100, CanMaster1));

    CCanInterfaceParams a(CanMaster0, 100, CCanInterfaceParams::TxAuto, 3, 40);
    CCanInterfaceParams b(CanMaster0, 100, CCanInterfaceParams::TxAuto, 7, 20);
    QVERIFY(a == b);
    a.txMode = b.txMode = CCanInterfaceParams::TxFixed;
    QVERIFY(a != b);
}

void TstInterfaceEx::automaticPacing_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("expected");
    QTest::newRow("900 per second lowers") << 5 << 450 << 450 << 4;
    QTest::newRow("100 per second raises") << 5 << 50 << 50 << 6;
    QTest::newRow("never above 14") << 14 << 50 << 50 << 14;
    QTest::newRow("never below 1") << 1 << 450 << 450 << 1;
    QTest::newRow("750 per second stays") << 5 << 375 << 375 << 5;
    QTest::newRow("ratio above 3: 450 per second lowers") << 5 << 400 << 50 << 4;
    QTest::newRow("ratio above 3: 250 per second raises") << 5 << 220 << 30 << 6;
}

void TstInterfaceEx::automaticPacing()
{
    QFETCH(int, start);
    QFETCH(int, received);
    QFETCH(int, sent);
    QFETCH(int, expected);
    Fixture f;
    CCanInterfaceParams p = f.wrapper.params();
    p.setTxMode(CCanInterfaceParams::TxAuto, start, 31);
    QCOMPARE(p.txMode, CCanInterfaceParams::TxAuto);
    f.wrapper.setParams(CCanInterfaceParams(CanMaster0, 100, CCanInterfaceParams::TxFixed, 0, 0));
    QVERIFY(f.wrapper.setParams(p));
    QCOMPARE(f.wrapper.open(), 0);
    // Traffic within one second: writes pass the pacing with immediately set.
    for (int i = 0; i < received; ++i)
        f.state->rx.push_back(CCanMessage(CCanId(quint16(0x20)), 1, 0x01));
    for (int i = 0; i < received; ++i) {
        CCanRxMessage m;
        RxState s = RxError;
        f.wrapper.readCan(&m, s);
        QCOMPARE(s, RxRead);
    }
    for (int i = 0; i < sent; ++i) {
        TxState s = TxWriteFailed;
        f.wrapper.writeCan(CCanMessage(CCanId(quint16(0x30)), 1, 0x01), s, true);
        QCOMPARE(s, TxDone);
    }
    f.clock.advance(1000);
    QCOMPARE(int(f.wrapper.params().maxFramesPerWindow), expected);
    QCOMPARE(f.wrapper.params().windowMs, 31u);
}

void TstInterfaceEx::failedWriteStillReported()
{
    Fixture f;
    QCOMPARE(f.wrapper.open(), 0);
    f.state->writeResult = 120;
    f.push(txFrame(0x44, 0x7E, 0, 9));
    QStringList order;
    connect(&f.wrapper, QOverload<CCanTxMessage, IfcChannel>::of(&CCanInterfaceEx::messageSent),
            this, [&](CCanTxMessage m, IfcChannel ch) {
                QCOMPARE(m.data[0], quint8(0x7E));
                QCOMPARE(ch, IfcChannel(7));
                order << QStringLiteral("frame");
            });
    connect(&f.wrapper,
            QOverload<qulonglong, ushort, IfcChannel, uchar>::of(&CCanInterfaceEx::messageSent),
            this, [&](qulonglong key, ushort canId, IfcChannel, uchar admin) {
                QCOMPARE(key, qulonglong(0x44));
                QCOMPARE(canId, ushort(0x44));
                QCOMPARE(admin, uchar(0x7E));
                order << QStringLiteral("key");
            });
    connect(&f.wrapper, QOverload<uint, IfcChannel>::of(&CCanInterfaceEx::messageSent), this,
            [&](uint id, IfcChannel) {
                QCOMPARE(id, 9u);
                order << QStringLiteral("id");
            });
    QCOMPARE(f.send(), TxWriteFailed);
    QCOMPARE(order, (QStringList{"frame", "key", "id"}));
    QCOMPARE(f.wrapper.txCount(), 0);
    QCOMPARE(f.wrapper.framesSent(), 0u);
}

void TstInterfaceEx::pushRules()
{
    Fixture f;
    TxState s = TxDone;
    f.wrapper.txPush(txFrame(0x50, 1), s, true);
    QCOMPARE(s, TxNotOpen);
    QCOMPARE(f.wrapper.txCount(), 0);
    f.wrapper.txPush(txFrame(0x50, 1), s, false);
    QCOMPARE(s, TxDone);
    QCOMPARE(f.send(), TxNotOpen);
    QCOMPARE(f.wrapper.open(), 0);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.writtenIds(), QList<quint16>{0x50});
    f.wrapper.setReadOnly(true);
    f.wrapper.txPush(txFrame(0x50, 1), s, false);
    QCOMPARE(s, TxReadOnly);
    QCOMPARE(f.wrapper.txCount(CCanId(quint16(0x50))), 0);
}

void TstInterfaceEx::closingDropsRequestFrames()
{
    Fixture f;
    QCOMPARE(f.wrapper.open(), 0);
    f.push(txFrame(0x60, 0x21));   // low four bits 1: a request, dropped while closing
    f.push(txFrame(0x61, 0x22));
    CCanTxMessage suppressed = txFrame(0x62, 0x02);
    suppressed.suppressed = true;
    f.push(suppressed);
    f.wrapper.setClosing(true);
    TxState s = TxDone;
    f.wrapper.txPush(txFrame(0x63, 0x02), s, true);
    QCOMPARE(s, TxNotOpen);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.writtenIds(), QList<quint16>{0x61});
    QCOMPARE(f.wrapper.txCount(), 0);
}

void TstInterfaceEx::readStates()
{
    Fixture f;
    CCanRxMessage m;
    RxState s = RxRead;
    f.wrapper.readCan(nullptr, s);
    QCOMPARE(s, RxNoBuffer);
    f.wrapper.readCan(&m, s);
    QCOMPARE(s, RxNotOpen);
    QCOMPARE(f.wrapper.open(), 0);
    f.wrapper.readCan(&m, s);
    QCOMPARE(s, RxEmpty);
    f.state->rx.push_back(CCanMessage(CCanId(quint16(0x77)), 2, 0xAB, 0xCD));
    f.wrapper.readCan(&m, s);
    QCOMPARE(s, RxRead);
    QCOMPARE(m.ifcChannel, IfcChannel(7));
    QCOMPARE(m.data[1], quint8(0xCD));
    QCOMPARE(f.wrapper.framesReceived(), 1u);
    f.state->readResult = 130;
    f.wrapper.readCan(&m, s);
    QCOMPARE(s, RxError);
}

void TstInterfaceEx::freeUnusedQueues()
{
    Fixture f;
    QCOMPARE(f.wrapper.open(), 0);
    f.push(txFrame(0x70, 1));
    QCOMPARE(f.send(), TxDone);   // 0x70 sent and empty
    f.push(txFrame(0x72, 1));
    CCanId never(quint16(0x72));
    f.wrapper.txClear(&never);    // 0x72 pushed, never sent
    QCOMPARE(f.wrapper.queueCount(), 3);
    f.clock.advance(599999);
    f.wrapper.freeUnusedQueues();
    QCOMPARE(f.wrapper.queueCount(), 3);
    f.clock.advance(1);
    f.wrapper.freeUnusedQueues();
    QCOMPARE(f.wrapper.queueCount(), 2);
    f.push(txFrame(0x70, 2));
    QCOMPARE(f.send(), TxDone);
    QCOMPARE(f.state->written.size(), 2);
}

void TstInterfaceEx::interfaceErrorForwarded()
{
    Fixture f;
    QSignalSpy errors(&f.wrapper, &CCanInterfaceEx::interfaceError);
    auto *inner = static_cast<FakeCanInterface *>(f.wrapper.interface());
    inner->raise(1);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(f.wrapper.open(), 0);
    inner->raise(1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(1).toInt(), 1);
    QCOMPARE(errors.at(0).at(2).toString(), QStringLiteral("Fake lost"));
    f.wrapper.close(CloseNormal);
    inner->raise(1);
    QCOMPARE(errors.size(), 1);
}

// The handler hears of frames the interface announces while open, at once on the thread that
// announced them (the reader it wakes may be asleep).
void TstInterfaceEx::framesAnnouncedWhileOpen()
{
    Fixture f;
    QVERIFY(f.wrapper.announcesFrames());
    std::atomic<int> calls { 0 };
    std::thread::id caller;
    f.wrapper.setFramesHandler([&] {
        ++calls;
        caller = std::this_thread::get_id();
    });
    // A copy (as the list files) keeps the handler.
    CCanInterfaceEx copy(f.wrapper);
    auto *inner = static_cast<FakeCanInterface *>(f.wrapper.interface());
    inner->announceFrames();
    QCOMPARE(calls.load(), 0);
    QCOMPARE(f.wrapper.open(), 0);
    std::thread([inner] { inner->announceFrames(); }).join();
    QCOMPARE(calls.load(), 1);
    QVERIFY(caller != std::this_thread::get_id());
    QCOMPARE(copy.open(), 0);
    static_cast<FakeCanInterface *>(copy.interface())->announceFrames();
    QCOMPARE(calls.load(), 2);
    QVERIFY(f.wrapper.close(CloseNormal));
    inner->announceFrames();
    QCOMPARE(calls.load(), 2);
}

QTEST_GUILESS_MAIN(TstInterfaceEx)
#include "tst_interfaceex.moc"
