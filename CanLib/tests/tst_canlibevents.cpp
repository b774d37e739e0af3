// The CAN library's events and received values end to end: destruction order, writes held
// until a device is first scanned, ignored and announced replies, cyclic polling pace, the
// send passes of a dispatch tick, writes and addresses by property name.
#include "CCanLib.h"

#include "LibFixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace LibFixtureNames;
using CanDevice::CCanDeviceAddress;
using quorvel::Testing::CanFrame;

namespace {
const quorvel::CoreLib::DataTypes::CDeviceGuid kHolma(0xA7000004);

QByteArray frameBytes(const CanFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data.data()), frame.length);
}

// Frames the library put on the bus, of one access kind, since the last call.
QList<quorvel::Testing::CanBusRecord> libraryFrames(int spyNode, int kind)
{
    QList<quorvel::Testing::CanBusRecord> out;
    for (const auto &record : VirtualCanBus::take(spyNode)) {
        if (record.origin == QStringLiteral("loop1") && (record.frame.data[0] & 0x3) == kind)
            out << record;
    }
    return out;
}

Object::CObject *objectAt(LibFixture &f, quint64 key)
{
    return f.lib->objectList().at(key);
}

// The amplifier with level 5, polled cyclically until its first value is announced.
bool pollLevel(LibFixture &f, SimulatedCanAmp &amp, quint64 &level, const QSignalSpy &values)
{
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    if (!f.openWithAmp(amp))
        return false;
    level = f.addObject(0x0801);
    if (f.lib->activatePolling(Object::CObjectAddress(level), Object::CObject::PollCyclic) != 0)
        return false;
    f.lib->startPolling();
    return f.run(3000, [&] { return values.size() == 1; });
}
} // namespace

class TstCanLibEvents : public QObject
{
    Q_OBJECT
private slots:
    void destructionOrder();
    void pendingWritesPushedOnFirstScan();
    void wrongRecordEmitsNothing();
    void replyAfterWrite_data();
    void replyAfterWrite();
    void refusedWriteReported();
    void refusedWriteInPiecesReportedOnce();
    void firstValueAnnouncedWhenEqual_data();
    void firstValueAnnouncedWhenEqual();
    void cyclicPollingPace();
    void sendPassesPerTick();
    void tickPassesWhileMutexHeld();
    void writeAndAddressByName();
};

// Objects and devices go while the channel is still open; the channel closes with the worker
// still running; it is removed after the worker stopped and before the plug-ins unload.
void TstCanLibEvents::destructionOrder()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    quint64 level = 0;
    QVERIFY(pollLevel(f, amp, level, values));
    f.addObject(0x0803);

    CCanLib *lib = f.lib.get();
    QStringList log;
    const auto loadedPlugins = [lib] {
        QStringList names, files;
        lib->interfaceList().interfaceModule()->enumIfcPlugins(CInterfaceModule::ListLoaded,
                                                               names, files);
        return names.size();
    };
    QObject::connect(
        lib, &CCanLib::deviceRemoved, lib,
        [&](quint16) {
            log << QStringLiteral("device removed: objects %1, open %2")
                       .arg(lib->objectList().count())
                       .arg(lib->interfaceList().isOpen(IfcChannel(1)));
        },
        Qt::DirectConnection);
    QObject::connect(
        &lib->interfaceList(), &CCanInterfaceList::closing, lib,
        [&](IfcChannel channel, uint) {
            log << QStringLiteral("closing %1: devices %2, worker %3")
                       .arg(int(channel))
                       .arg(lib->deviceList().count())
                       .arg(lib->workerThread()->isRunning());
        },
        Qt::DirectConnection);
    QObject::connect(
        &lib->interfaceList(), &CCanInterfaceList::interfaceRemoved, lib,
        [&](IfcChannel channel) {
            log << QStringLiteral("removed %1: worker %2, plug-ins %3")
                       .arg(int(channel))
                       .arg(lib->workerThread()->isRunning())
                       .arg(loadedPlugins());
        },
        Qt::DirectConnection);
    QCOMPARE(loadedPlugins(), 1);
    f.lib.reset();
    QCOMPARE(log, (QStringList { QStringLiteral("device removed: objects 0, open 1"),
                                 QStringLiteral("closing 1: devices 0, worker 1"),
                                 QStringLiteral("removed 1: worker 0, plug-ins 1") }));
}

// A text written before the device was known is stored; the device's first scan pushes the
// three frames last to first, only onto an open channel.
void TstCanLibEvents::pendingWritesPushedOnFirstScan()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage left") }, 0 });
    const quint64 name = f.addObject(0x0803);
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), kHolma,
                                   QStringLiteral("Front fill"), MsgReplace),
             0);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(objectAt(f, name)->m_pendingTx.size(), 3);
    }
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    QVERIFY(f.openWithAmp(amp));
    QVERIFY(f.run(3000, [&] { return amp.object(0x0803)->values.value(0) == "Front fill"; }));
    QList<int> indices;
    for (const auto &record : libraryFrames(spyNode, 2))
        indices << record.frame.data[3];
    QCOMPARE(indices, (QList<int> { 2, 1, 0 }));

    // Closed channel: the frames are refused, nothing is queued.
    QVERIFY(f.lib->interfaceList().close(IfcChannel(1), CloseNormal, IfcCloseImmediate, 0));
    {
        CCanLib::CLocker lock(f.lib.get());
        objectAt(f, name)->m_pendingTx.clear();
    }
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), kHolma,
                                   QStringLiteral("Delay"), MsgReplace),
             0);
    f.lib->onDeviceScannedFirstTime(f.ampId());
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 0);
    VirtualCanBus::detachNode(spyNode);
}

// A value decoding to record 2 in an object filed under record 1 is refused with a warning.
void TstCanLibEvents::wrongRecordEmitsNothing()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QList<QByteArray> table;
    for (int i = 0; i < 9; ++i)
        table << QByteArray(1, char(i));
    amp.setObject(0x0804, { 9, 1, table, 0 });
    QVERIFY(f.openWithAmp(amp));
    const quint64 one = f.addObject(0x0804, 1);
    const quint64 two = f.addObject(0x0804, 2);
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    // The reply of record 2, read the ordinary way, is announced under its own key.
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(two), Object::CObject::PollOnce), 0);
    f.lib->startPolling();
    QVERIFY(f.run(3000, [&] { return values.size() == 1; }));
    QCOMPARE(values.at(0).at(0).toULongLong(), two);
    f.lib->stopPolling();
    {
        CCanLib::CLocker lock(f.lib.get());
        Object::CObject *target = objectAt(f, one);
        target->m_lastFrames = objectAt(f, two)->m_lastFrames;
        target->m_rxCount = 1;
        target->m_newValuePending = true;
        QVERIFY(!target->m_value.isValid());
    }
    QTest::ignoreMessage(QtWarningMsg, "Wrong recordnumber 2");
    QVERIFY(f.lib->dispatchObject(one));
    QCOMPARE(values.size(), 1);
    CCanLib::CLocker lock(f.lib.get());
    QVERIFY(!objectAt(f, one)->m_value.isValid());
}

void TstCanLibEvents::replyAfterWrite_data()
{
    QTest::addColumn<bool>("reverts");
    QTest::newRow("amplifier keeps the written value") << false;
    QTest::newRow("amplifier goes back to the old value") << true;
}

// After a write the first complete reply is ignored; a later reply is announced only when
// it differs from the written value.
void TstCanLibEvents::replyAfterWrite()
{
    QFETCH(bool, reverts);
    LibFixture f;
    SimulatedCanAmp amp;
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    quint64 level = 0;
    QVERIFY(pollLevel(f, amp, level, values));

    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(level), kHolma, 9, MsgReplace), 0);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(objectAt(f, level)->m_polling->m_ignoreReplies, quint8(1));
        QCOMPARE(objectAt(f, level)->m_value.toInt(), 9);
    }
    const int written = f.traffic();
    QVERIFY(f.run(2000, [&] { return amp.object(0x0801)->values.value(0) == QByteArray::fromHex("0009"); }));
    if (reverts)
        amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    const auto readReplies = [&] {
        int count = 0;
        const auto &lines = amp.transcript();
        for (int i = written; i < lines.size(); ++i)
            count += !lines.at(i).incoming && (lines.at(i).frame.data[0] & 0x3) == 1;
        return count;
    };
    QVERIFY(f.run(3000, [&] { return readReplies() >= 3 || values.size() > 1; }));
    f.run(1200);
    CCanLib::CLocker lock(f.lib.get());
    QCOMPARE(objectAt(f, level)->m_polling->m_ignoreReplies, quint8(0));
    QVERIFY(readReplies() >= 2);
    QCOMPARE(values.size(), reverts ? 2 : 1);
    QCOMPARE(objectAt(f, level)->m_value.toInt(), reverts ? 5 : 9);
}

// A write the amplifier answers with an error code is reported once per refusal, with the code,
// after a read refused with the same code too; the object keeps the value the amplifier last
// reported beside the written one, until the amplifier is no longer connected.
void TstCanLibEvents::refusedWriteReported()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    quint64 level = 0;
    QVERIFY(pollLevel(f, amp, level, values));
    QSignalSpy refused(f.lib.get(), &CCanLib::objectWriteRefused);
    amp.objectEntry(0x0801)->errorCode = 0x0005;
    // A poll refused first: its code is the object's last error.
    QVERIFY(f.run(3000, [&] {
        CCanLib::CLocker lock(f.lib.get());
        return objectAt(f, level)->m_lastError == 5;
    }));
    for (const int value : { 9, 10 }) {
        QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(level), kHolma, value, MsgReplace), 0);
        const int before = refused.size();
        QVERIFY(f.run(3000, [&] { return refused.size() > before; }));
        QCOMPARE(refused.size(), before + 1);
        QCOMPARE(refused.last().at(0).toULongLong(), level);
        QCOMPARE(refused.last().at(1).toInt(), 5);
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(objectAt(f, level)->m_value.toInt(), value);
        QCOMPARE(objectAt(f, level)->m_deviceValue.toInt(), 5);
    }
    QCOMPARE(amp.object(0x0801)->values.value(0), QByteArray::fromHex("0005"));

    // A write the device took is what it holds when the next one is refused, not the value last
    // read (the object is no longer polled: only the write's answer can tell).
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(level), Object::CObject::PollOff), 0);
    amp.objectEntry(0x0801)->errorCode = 0;
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(level), kHolma, 7, MsgReplace), 0);
    QVERIFY(f.run(3000, [&] {
        CCanLib::CLocker lock(f.lib.get());
        return objectAt(f, level)->m_deviceValue.toInt() == 7;
    }));
    amp.objectEntry(0x0801)->errorCode = 0x0005;
    const int before = refused.size();
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(level), kHolma, 8, MsgReplace), 0);
    QVERIFY(f.run(3000, [&] { return refused.size() > before; }));
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(objectAt(f, level)->m_deviceValue.toInt(), 7);
    }

    // Once the device is no longer connected, what it held then is not what it holds when it
    // is back: a refusal after that knows no value of it.
    f.lib->onDeviceSourceChanged(f.ampId(), CanDevice::SourceConnected, CanDevice::SourceKnown);
    CCanLib::CLocker lock(f.lib.get());
    QVERIFY(!objectAt(f, level)->m_deviceValue.isValid());
    QVERIFY(objectAt(f, level)->m_writesInFlight.isEmpty());
}

// A text the amplifier refuses is answered piece by piece with the error, each answer after the
// write's last piece went out: one refusal for the one write, and the next write is reported
// again.
void TstCanLibEvents::refusedWriteInPiecesReportedOnce()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage left") }, 0x0005 });
    const quint64 name = f.addObject(0x0803);
    QVERIFY(f.openWithAmp(amp));
    // The answers come once every piece has gone, as over a box's network.
    amp.faults().delayMs = 100;
    QSignalSpy refused(f.lib.get(), &CCanLib::objectWriteRefused);
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    // The amplifier's error answers to writes seen on the bus.
    int answers = 0;
    const auto answered = [&] {
        for (const auto &record : VirtualCanBus::take(spyNode)) {
            const quint8 head = record.frame.data[0];
            answers += record.origin != QStringLiteral("loop1") && (head & 0x80) && (head & 0x3) == 2;
        }
        return answers;
    };
    for (const char *text : { "Front fill", "Delay tower" }) {
        answers = 0;
        const int before = refused.size();
        QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), kHolma, QString::fromLatin1(text), MsgReplace),
                 0);
        // Every piece answered, each answer read by the worker and dispatched (each tick).
        QVERIFY(f.run(3000, [&] { return answered() == 3 && refused.size() > before; }));
        QVERIFY(f.workerCaughtUp());
        f.run(20);
        QCOMPARE(refused.size(), before + 1);
        QCOMPARE(refused.last().at(1).toInt(), 5);
    }
    QCOMPARE(amp.object(0x0803)->refusedWrites, 2);
    VirtualCanBus::detachNode(spyNode);
}

void TstCanLibEvents::firstValueAnnouncedWhenEqual_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("first value ever") << true;
    QTest::newRow("a later equal value") << false;
}

// The same value comes again after the object forgot its last frames: announced only when
// it is the first value the object ever received.
void TstCanLibEvents::firstValueAnnouncedWhenEqual()
{
    QFETCH(bool, first);
    LibFixture f;
    SimulatedCanAmp amp;
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    quint64 level = 0;
    QVERIFY(pollLevel(f, amp, level, values));
    f.lib->stopPolling();
    if (first) {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->objectList().resetRxCount(level);
    }
    f.lib->startPolling();
    QVERIFY(f.run(3000, [&] {
        CCanLib::CLocker lock(f.lib.get());
        return !objectAt(f, level)->m_lastFrames.isEmpty();
    }));
    f.run(50);
    QCOMPARE(values.size(), first ? 2 : 1);
    CCanLib::CLocker lock(f.lib.get());
    QCOMPARE(objectAt(f, level)->m_value.toInt(), 5);
}

// Ten cyclically polled objects: each request at least 500 ms after the previous one of the
// same object; one signal per object at start, then one per change on the amplifier.
void TstCanLibEvents::cyclicPollingPace()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    amp.setObject(0x0802, { 1, 4, { QByteArray::fromHex("00000010") }, 0 });
    QList<QByteArray> table;
    for (int i = 0; i < 9; ++i)
        table << QByteArray(1, char(i));
    amp.setObject(0x0804, { 9, 1, table, 0 });
    QVERIFY(f.openWithAmp(amp));
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    QList<quint64> keys { f.addObject(0x0801), f.addObject(0x0802) };
    for (quint16 record = 0; record < 8; ++record)
        keys << f.addObject(0x0804, record);
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    for (quint64 key : qAsConst(keys))
        QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(key), Object::CObject::PollCyclic),
                 0);
    f.lib->startPolling();
    QVERIFY(f.run(3000, [&] { return values.size() == 10; }));
    f.run(4000);
    QCOMPARE(values.size(), 10);
    QSet<quint64> announced;
    for (const QList<QVariant> &args : qAsConst(values))
        announced << args.at(0).toULongLong();
    QCOMPARE(announced.size(), 10);

    table[3] = QByteArray(1, char(42));
    amp.setObject(0x0804, { 9, 1, table, 0 });
    QVERIFY(f.run(3000, [&] { return values.size() == 11; }));
    f.run(1500);
    QCOMPARE(values.size(), 11);
    QCOMPARE(values.at(10).at(0).toULongLong(), keys.at(5));

    QHash<QByteArray, QList<qint64>> requests;
    for (const auto &record : libraryFrames(spyNode, 1))
        requests[frameBytes(record.frame)] << record.timeMs;
    QCOMPARE(requests.size(), 10);
    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        const QList<qint64> &times = it.value();
        QVERIFY2(times.size() >= 8, it.key().toHex().constData());
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i) - times.at(i - 1) >= 500, it.key().toHex().constData());
    }
    f.lib->stopPolling();
    VirtualCanBus::detachNode(spyNode);
}

// One tick runs at most 10 send passes and stops at the first one that reports a state other
// than 0 (no queue, pacing limit).
void TstCanLibEvents::sendPassesPerTick()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("loop1"), QStringLiteral("bus")), IfcChannel(1));
    QCOMPARE(f.lib->interfaceList().open(IfcChannel(1)), 0);
    const auto queue = [&](int count) {
        CCanLib::CLocker lock(f.lib.get());
        for (int i = 0; i < count; ++i) {
            CCanTxMessage msg;
            msg.canId = quorvel::CoreLib::DataTypes::CCanId(quint16(0x480 + i));
            msg.setData(0, 1, reinterpret_cast<const unsigned char *>("\x10"));
            TxState state = TxNotOpen;
            f.lib->interfaceList().txPush(IfcChannel(1), msg, state, true);
        }
    };
    const auto passes = [&] {
        int count = 0;
        f.lib->txSendBlock(count);
        return count;
    };
    // Pacing wide enough for every frame.
    QVERIFY(f.lib->interfaceList().setParams(
        IfcChannel(1), CCanInterfaceParams(CanMaster0, 100, CCanInterfaceParams::TxFixed, 30, 31)));
    queue(15);
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 15);
    // A tick that finds the worker reading passes its turn (a run of them waits): the first
    // tick that gets through sends one block.
    for (int tick = 0; tick < 8 && f.lib->interfaceList().txCount(IfcChannel(1)) == 15; ++tick)
        f.lib->dispatchRx();
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 5);
    // Passes over emptied queues report 0 too: the tick runs all ten.
    QCOMPARE(passes(), 10);
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 0);

    // The pacing window refuses the sixth frame: the tick stops there.
    f.clock.advance(100);
    QVERIFY(f.lib->interfaceList().setParams(
        IfcChannel(1), CCanInterfaceParams(CanMaster0, 100, CCanInterfaceParams::TxFixed, 5, 31)));
    queue(15);
    QCOMPARE(passes(), 5);
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 10);
    // A closed channel reports 2 at the first pass.
    QVERIFY(f.lib->interfaceList().close(IfcChannel(1), CloseNormal, IfcCloseImmediate, 0));
    QCOMPARE(passes(), 0);
}

// A tick that finds the mutex held by another thread passes without waiting and sends nothing;
// the eighth in a row waits for it and sends.
void TstCanLibEvents::tickPassesWhileMutexHeld()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("loop1"), QStringLiteral("bus")), IfcChannel(1));
    QCOMPARE(f.lib->interfaceList().open(IfcChannel(1)), 0);
    QVERIFY(f.lib->interfaceList().setParams(
        IfcChannel(1), CCanInterfaceParams(CanMaster0, 100, CCanInterfaceParams::TxFixed, 30, 31)));
    {
        CCanLib::CLocker lock(f.lib.get());
        for (int i = 0; i < 15; ++i) {
            CCanTxMessage msg;
            msg.canId = quorvel::CoreLib::DataTypes::CCanId(quint16(0x480 + i));
            msg.setData(0, 1, reinterpret_cast<const unsigned char *>("\x10"));
            TxState state = TxNotOpen;
            f.lib->interfaceList().txPush(IfcChannel(1), msg, state, true);
        }
    }
    // The holder lets go when the test is about to wait, or after 2 s at the latest (so that a
    // tick that waits at once ends too, having sent what the test then sees).
    std::atomic<bool> held { false };
    std::atomic<bool> letGo { false };
    std::thread holder([&] {
        CCanLib::CLocker lock(f.lib.get());
        held = true;
        const auto start = std::chrono::steady_clock::now();
        while (!letGo && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held)
        std::this_thread::yield();
    for (int tick = 1; tick < 8; ++tick)
        f.lib->dispatchRx();
    const int whileHeld = f.lib->interfaceList().txCount(IfcChannel(1));
    letGo = true;
    f.lib->dispatchRx();
    holder.join();
    QCOMPARE(whileHeld, 15);
    QCOMPARE(f.lib->interfaceList().txCount(IfcChannel(1)), 5);
}

// Writing by property name and building an object address by name.
void TstCanLibEvents::writeAndAddressByName()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    QVERIFY(f.openWithAmp(amp));
    const quint64 level = f.addObject(0x0801);
    const CCanDeviceAddress address(kAmpKey);
    QCOMPARE(f.lib->deviceSetValue(QStringLiteral("Can_Level"), kHolma, address,
                                   quorvel::RemLib::RemoteDriver::DeviceChannel0, 1, 0, -7, MsgReplace),
             0);
    QVERIFY(f.run(2000, [&] { return amp.object(0x0801)->values.value(0) == QByteArray::fromHex("fff9"); }));
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(objectAt(f, level)->m_setValue.toInt(), -7);
        QVERIFY(!objectAt(f, level)->m_value.isValid());
    }
    QVERIFY(f.lib->deviceSetValue(QStringLiteral("No_Such"), kHolma, address,
                                  quorvel::RemLib::RemoteDriver::DeviceChannel0, 1, 0, 1, MsgReplace)
            < 0);
    // Communication below 2: stored, not sent.
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setDeviceCommunication(f.ampId(), 1);
    }
    QCOMPARE(f.lib->deviceSetValue(QStringLiteral("Can_Level"), kHolma, address,
                                   quorvel::RemLib::RemoteDriver::DeviceChannel0, 1, 0, 3, MsgReplace),
             0);
    f.run(300);
    QCOMPARE(amp.object(0x0801)->values.value(0), QByteArray::fromHex("fff9"));

    Object::CObjectAddress created;
    const CanDevice::CCanDevice *device = nullptr;
    {
        CCanLib::CLocker lock(f.lib.get());
        device = f.lib->deviceList().device(f.ampId());
    }
    QVERIFY(device);
    QVERIFY(f.lib->objectCreateAddress(created, QStringLiteral("Can_Table8"), *device, 1,
                                       quorvel::RemLib::RemoteDriver::DeviceChannel2, 3));
    QCOMPARE(created.m_key, Object::CObjectAddress(kAmpKey, 0x0804, 3).m_key);
    Object::CObjectAddress untouched;
    QVERIFY(!f.lib->objectCreateAddress(untouched, QStringLiteral("No_Such"), *device, 1,
                                        quorvel::RemLib::RemoteDriver::DeviceChannel0, 0));
}

QTEST_GUILESS_MAIN(TstCanLibEvents)
#include "tst_canlibevents.moc"
