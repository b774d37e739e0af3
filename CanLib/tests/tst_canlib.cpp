// The CAN library end to end: construction, worker and read path, dispatch tick, events,
// and property writes and polling against a simulated amplifier on the virtual bus.
#include "CCanLib.h"

#include "KessenFixture.h"
#include "LibFixture.h"
#include "SimulatedCanAmp.h"
#include "VirtualClock.h"

#include "CInterfaceModule.h"
#include "CRemoteDriver.h"
#include "Driver/CDriver.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <thread>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;
using CanDevice::CCanDeviceAddress;
using quorvel::CoreLib::CRingBuffer;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using quorvel::Testing::CanFrame;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {
using LibFixtureNames::kAmpKey;
using LibFixtureNames::kLoop;

CCanRxMessage rxFrame(quint16 id, std::initializer_list<quint8> bytes, quint32 channel = 1)
{
    CCanRxMessage m;
    m.canId = quorvel::CoreLib::DataTypes::CCanId(id);
    m.length = quint8(bytes.size());
    int i = 0;
    for (quint8 b : bytes)
        m.data[i++] = b;
    m.ifcChannel = IfcChannel(channel);
    return m;
}

// The lock depth of holders other than the caller, read under the lock: the worker thread
// takes it every few milliseconds, so an unlocked read can catch it there.
int depthBesidesCaller(CCanLib *lib)
{
    CCanLib::CLocker probe(lib);
    return lib->lockDepth() - 1;
}
} // namespace

class TstCanLib : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void defaultFolderStartsEmpty();
    void ringBufferGrowsOrCompacts();
    void dispatchTableOrder();
    void dispatchTickOrder();
    void readPathClassification();
    void drainingCloseAndLocker();
    void dispatchTimerFollowsOpens();
    void dispatchTimerRestsWhileNothingWaits();
    void writeInPiecesAndPolling();
    void writesNotSent_data();
    void writesNotSent();
    void pollingRefusals();
    void pollRequestOfTheDefinition_data();
    void pollRequestOfTheDefinition();
    void lookups();
    void adjustValues_data();
    void framesReportedOnTheWorkerThread();
    void adjustValues();
    void deviceTimeoutMarksObjects();
    void objectsRefiledWhenDeviceMoves();
    void accessLevelReachesEveryDevice();
    void rescanAfterInterfaceOpenedDuringScan();
};

void TstCanLib::initTestCase()
{
    QVERIFY(QFileInfo(KessenFixture::pluginFolder()).isDir());
}

void TstCanLib::construction()
{
    LibFixture f;
    QVERIFY(f.installed);
    QCOMPARE(f.lib->pluginNames(), QStringList { kLoop });
    QVERIFY(f.lib->workerThread()->isRunning());
    QVERIFY(!f.lib->interfaceList().autoScanning());
    int major = 0, minor = 0, bugfix = 0;
    libVersion(major, minor, bugfix);
    QCOMPARE(QList<int>({ major, minor, bugfix }), QList<int>({ 12, 2, 1 }));
    CCanErrorData data(QStringLiteral("x"), CCanErrorData::NoError);
    QVERIFY(QMetaType::type("CCanErrorData") != QMetaType::UnknownType);
}

void TstCanLib::defaultFolderStartsEmpty()
{
    VirtualClock clock;
    CCanLib lib(nullptr);
    QCOMPARE(lib.interfaceList().interfaceModule()->searchPaths(),
             QStringList { CInterfaceModule::defaultPluginPath() });
    QVERIFY(lib.pluginNames().isEmpty());
    QString name;
    QCOMPARE(lib.deviceTypeOnHardwaretype(3, name), -32801);
}

void TstCanLib::ringBufferGrowsOrCompacts()
{
    CRingBuffer<int> grow(100, 100);
    int value = 0;
    QVERIFY(!grow.front(value));
    for (int i = 0; i < 100; ++i)
        grow.push(i);
    QCOMPARE(grow.capacity(), 100);
    QCOMPARE(grow.push(100), 101);
    QCOMPARE(grow.capacity(), 200);
    QCOMPARE(grow.growCount(), 1);

    CRingBuffer<int> compact(100, 100);
    for (int i = 0; i < 100; ++i)
        compact.push(i);
    compact.pop();
    QCOMPARE(compact.push(100), 100);
    QCOMPARE(compact.capacity(), 100);
    QVERIFY(compact.front(value));
    QCOMPARE(value, 1);
}

void TstCanLib::dispatchTableOrder()
{
    CCanLib::CDispatchTable table;
    for (quint64 key : { 7, 3, 9, 3, 5 })
        table.add(key);
    QList<quint64> out;
    while (!table.isEmpty())
        out << table.next();
    QCOMPARE(out, (QList<quint64> { 7, 3, 9, 5 }));
    QCOMPARE(table.next(), quint64(0));

    // The last key handed out comes back once, stale, ahead of the new ones; remove() of
    // the cursor acts as next().
    for (quint64 key : { 1, 2, 4 })
        table.add(key);
    QCOMPARE(table.next(), quint64(5));
    QCOMPARE(table.next(), quint64(1));
    table.remove(2);
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.next(), quint64(4));
}

void TstCanLib::dispatchTickOrder()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->interfaceList().CCanInterfaceList::close(IfcChannel(1));
    }
    QVERIFY(!f.lib->isDispatchTimerActive());
    const quint64 a = f.addObject(0x0801), b = f.addObject(0x0802), c = f.addObject(0x0803);
    // Unknown sender (id 0): commands are buffered.
    for (int i = 0; i < 15; ++i)
        f.lib->rxCommand(rxFrame(0x0A0, { 0x10, quint8(i) }));
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    for (quint64 key : { a, b, c, a }) {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->objectList().at(key)->m_errorPending = true;
        f.lib->addDispatchKey(key);
    }
    QSignalSpy errors(f.lib.get(), &CCanLib::receivedObjectError);
    f.lib->dispatchRx();
    QCOMPARE(f.lib->rxBufferCount(), 4);
    QCOMPARE(errors.size(), 0);
    f.lib->dispatchRx();
    QCOMPARE(f.lib->rxBufferCount(), 0);
    QCOMPARE(errors.size(), 3);
    QCOMPARE(values.size(), 0);

    // A tick also ends on time: an item whose report takes long leaves the rest, in the
    // table's order, to the next tick; nothing is lost.
    for (quint64 key : { a, b, c }) {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->objectList().at(key)->m_errorPending = true;
        f.lib->addDispatchKey(key);
    }
    QList<quint64> order;
    const QMetaObject::Connection slow =
        connect(f.lib.get(), &CCanLib::receivedObjectError, f.lib.get(), [&](quint64 key) {
            order << key;
            f.clock.advance(25);
        });
    f.lib->dispatchRx();
    QCOMPARE(order.size(), 1);
    f.lib->dispatchRx();
    f.lib->dispatchRx();
    QCOMPARE(order.size(), 3);
    std::sort(order.begin(), order.end());
    QCOMPARE(order, QList<quint64>({ a, b, c }));
    disconnect(slow);
}

void TstCanLib::readPathClassification()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    QVERIFY(f.openWithAmp(amp));
    f.lib->workerThread()->stop();
    const quint64 level = f.addObject(0x0801);
    const int node = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("script"));

    // 25 frames waiting: one read step takes 20, the next 5.
    for (int i = 0; i < 25; ++i)
        VirtualCanBus::send(node, CanFrame::make(0x0A0, { 0x10, quint8(i) }));
    QSignalSpy read(f.lib.get(), &CCanLib::canMessageRead);
    int count = 0;
    f.lib->readCanBlock(count);
    QCOMPARE(count, 20);
    f.lib->readCanBlock(count);
    QCOMPARE(count, 5);
    QCOMPARE(read.size(), 25);
    QCOMPARE(f.lib->rxBufferCount(), 25);
    // A class-0 frame passes the buffer and is dropped by the dispatch.
    QVERIFY(!f.lib->dispatchCanMessage(rxFrame(0x0A0, { 0x00 })));
    // Class 0 with access kinds 1..3 is ignored.
    f.lib->onCanMessageRead(rxFrame(0x0A0, { 0x01 }));
    QCOMPARE(f.lib->rxBufferCount(), 25);
    // Class 3 is buffered; a class-2 command of a known device too.
    f.lib->onCanMessageRead(rxFrame(0x607, { 0x90, 0, 0 }));
    f.lib->onCanMessageRead(rxFrame(0x487, { 0x00 }));
    QCOMPARE(f.lib->rxBufferCount(), 27);

    // Read replies: type 3 of length 6 dropped; a good one decodes into the object.
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x31, 0x08, 0x01, 0, 0, 0 }), true), 4);
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x01, 0x08, 0x01, 0x00, 0x05 }), true), 1);
    {
        CCanLib::CLocker lock(f.lib.get());
        QVERIFY(f.lib->objectList().at(level)->m_newValuePending);
    }
    // Holma: object 0x0123 with no object there is filed as 0x2123.
    const quint64 holma = f.addObject(0x2123);
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x01, 0x01, 0x23, 0x00, 0x07 }), false), 1);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(f.lib->objectList().at(holma)->m_rxCount, 1);
    }
    // A write reply: without bit 7 nothing; with bit 7 and an error the force-report flag.
    QVERIFY(f.lib->rxWrite(rxFrame(0x487, { 0x02, 0x08, 0x01, 0x00, 0x03 })));
    QVERIFY(f.lib->rxWrite(rxFrame(0x487, { 0x82, 0x08, 0x01, 0x00, 0x03 })));
    {
        CCanLib::CLocker lock(f.lib.get());
        QVERIFY(f.lib->objectList().at(level)->m_forceReport);
        QCOMPARE(f.lib->objectList().at(level)->m_lastError, 0);
    }
    // A device with communication 0 gets its replies dropped, the object unchanged.
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setDeviceCommunication(f.ampId(), 0);
    }
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x01, 0x08, 0x01, 0x00, 0x09 }), true), 4);
    VirtualCanBus::detachNode(node);
}

void TstCanLib::drainingCloseAndLocker()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("loop1"), QStringLiteral("bus")), IfcChannel(1));
    QCOMPARE(f.lib->interfaceList().open(IfcChannel(1)), 0);
    // Channels 0 and 253 fail at once, even while another thread holds the mutex.
    std::atomic<bool> held { false }, release { false };
    std::thread holder([&] {
        CCanLib::CLocker lock(f.lib.get());
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QCOMPARE(f.lib->lockDepth(), 1);
    QVERIFY(!f.lib->interfaceList().close(IfcChannelNone, CloseNormal, IfcCloseDrain, 0));
    QVERIFY(!f.lib->interfaceList().close(IfcChannel(253), CloseNormal, IfcCloseDrain, 0));
    release = true;
    holder.join();
    QCOMPARE(depthBesidesCaller(f.lib.get()), 0);
    {
        CCanLib::CLocker outer(f.lib.get());
        CCanLib::CLocker inner(f.lib.get());
        QCOMPARE(f.lib->lockDepth(), 2);
        // unlock and relock give one level back and take it again, each once.
        inner.unlock();
        inner.unlock();
        QCOMPARE(f.lib->lockDepth(), 1);
        inner.relock();
        inner.relock();
        QCOMPARE(f.lib->lockDepth(), 2);
    }
    QCOMPARE(depthBesidesCaller(f.lib.get()), 0);

    // A waiting frame with limit 0: false, still open. Empty: closes.
    TxState state = TxNotOpen;
    CCanTxMessage msg;
    msg.canId = quorvel::CoreLib::DataTypes::CCanId(quint16(0x487));
    msg.setData(0, 1, reinterpret_cast<const unsigned char *>("\x10"));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->interfaceList().txPush(IfcChannel(1), msg, state);
    }
    QCOMPARE(state, TxDone);
    QVERIFY(!f.lib->interfaceList().close(IfcChannel(1), CloseNormal, IfcCloseDrain, 0));
    QVERIFY(f.lib->interfaceList().isOpen(IfcChannel(1)));
    f.lib->interfaceList().txClear(IfcChannel(1));
    QVERIFY(f.lib->interfaceList().close(IfcChannel(1), CloseNormal, IfcCloseDrain, 0));
    QVERIFY(!f.lib->interfaceList().isOpen(IfcChannel(1)));
    QCOMPARE(depthBesidesCaller(f.lib.get()), 0);
}

void TstCanLib::dispatchTimerFollowsOpens()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("a"), QStringLiteral("bus-a")), IfcChannel(1));
    QCOMPARE(f.addLoop(QStringLiteral("b"), QStringLiteral("bus-b")), IfcChannel(2));
    QVERIFY(!f.lib->isDispatchTimerActive());
    QCOMPARE(f.lib->interfaceList().open(IfcChannel(1)), 0);
    QVERIFY(f.lib->isDispatchTimerActive());
    QCOMPARE(f.lib->interfaceList().open(IfcChannel(2)), 0);
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.lib->interfaceList().close(IfcChannel(1), CloseNormal, IfcCloseImmediate, 0));
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.lib->interfaceList().close(IfcChannel(2), CloseNormal, IfcCloseImmediate, 0));
    QVERIFY(!f.lib->isDispatchTimerActive());

    // Rate 125 is refused and changes no channel.
    CCanInterfaceParams before;
    QVERIFY(f.lib->interfaceList().params(IfcChannel(1), before));
    QVERIFY(!f.lib->interfaceSetParams(
        CCanInterfaceParams(CanMaster0, 125, CCanInterfaceParams::TxAuto, 5, 31)));
    CCanInterfaceParams after;
    QVERIFY(f.lib->interfaceList().params(IfcChannel(1), after));
    QVERIFY(before == after);
}

void TstCanLib::dispatchTimerRestsWhileNothingWaits()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage left") }, 0 });
    QVERIFY(f.openWithAmp(amp));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setAutoScanning(false, CanDevice::IdentNormal);
    }
    const auto resting = [&] { return !f.lib->isDispatchTimerActive(); };
    // Open, nothing waiting: the tick rests.
    QVERIFY(f.run(3000, resting));
    QVERIFY(f.lib->interfaceList().isOpen(IfcChannel(1)));

    // A write: its frames wake the tick, which sends them; the amplifier takes the value.
    const quint64 name = f.addObject(0x0803);
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), holma,
                                   QStringLiteral("Front fill"), MsgReplace),
             0);
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.run(3000, [&] { return amp.object(0x0803)->values.value(0) == "Front fill"; }));
    QVERIFY(f.run(3000, resting));

    // A dispatch key: its report comes from the woken tick.
    QSignalSpy errors(f.lib.get(), &CCanLib::receivedObjectError);
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->objectList().at(name)->m_errorPending = true;
    }
    f.lib->addDispatchKey(name);
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.run(1000, [&] { return errors.size() == 1; }));
    QCOMPARE(errors.at(0).at(0).toULongLong(), name);
    QVERIFY(f.run(3000, resting));

    // A frame taken by the worker's reader (another thread) wakes the tick through a queued
    // call; the value it answers is announced.
    const quint64 level = f.addObject(0x0801);
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    const int node = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("script"));
    VirtualCanBus::send(node, CanFrame::make(0x487, { 0x01, 0x08, 0x01, 0x00, 0x05 }));
    QVERIFY(f.run(3000, [&] { return values.size() == 1; }));
    QCOMPARE(values.at(0).at(0).toULongLong(), level);
    QVERIFY(f.run(3000, resting));
    QCOMPARE(f.lib->rxBufferCount(), 0);
    VirtualCanBus::detachNode(node);
}

void TstCanLib::writeInPiecesAndPolling()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage left") }, 0 });
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    QVERIFY(f.openWithAmp(amp));
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    const quint64 name = f.addObject(0x0803);
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), holma,
                                   QStringLiteral("Front fill"), MsgReplace),
             0);
    QVERIFY(f.run(3000, [&] { return amp.object(0x0803)->values.value(0) == "Front fill"; }));
    QList<int> indices;
    for (const auto &record : VirtualCanBus::take(spyNode)) {
        if (record.origin == QStringLiteral("loop1") && (record.frame.data[0] & 0x3) == 2)
            indices << record.frame.data[3];
    }
    QCOMPARE(indices, (QList<int> { 2, 1, 0 }));
    QVERIFY(f.run(1000, [&] {
        CCanLib::CLocker lock(f.lib.get());
        return f.lib->objectList().at(name)->m_pendingTx.isEmpty();
    }));

    // Cyclic polling of the level: the first value is announced, then one per change.
    const quint64 level = f.addObject(0x0801);
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(level), Object::CObject::PollCyclic),
             0);
    f.lib->startPolling();
    QVERIFY(f.run(3000, [&] { return values.size() == 1; }));
    f.run(1500);
    QCOMPARE(values.size(), 1);
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0006") }, 0 });
    QVERIFY(f.run(3000, [&] { return values.size() == 2; }));
    f.run(1500);
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(1).at(0).toULongLong(), level);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(f.lib->objectList().at(level)->m_value.toInt(), 6);
    }
    f.lib->stopPolling();
    VirtualCanBus::detachNode(spyNode);
}

void TstCanLib::writesNotSent_data()
{
    QTest::addColumn<quint16>("number");
    QTest::addColumn<int>("communication");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stored");
    QTest::newRow("communication 1") << quint16(0x0801) << 1 << 0 << true;
    QTest::newRow("flag 0x2000") << quint16(0x0806) << 2 << 0 << true;
    QTest::newRow("undefined") << quint16(0x0807) << 2 << -32963 << false;
}

void TstCanLib::writesNotSent()
{
    QFETCH(quint16, number);
    QFETCH(int, communication);
    QFETCH(int, result);
    QFETCH(bool, stored);
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setDeviceCommunication(f.ampId(), communication);
    }
    const quint64 key = f.addObject(number);
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(key),
                                   quorvel::CoreLib::DataTypes::CDeviceGuid(0xA7000004), 3,
                                   MsgReplace),
             result);
    f.run(200);
    int writes = 0;
    for (const auto &record : VirtualCanBus::take(spyNode))
        writes += record.origin == QStringLiteral("loop1") && (record.frame.data[0] & 0x3) == 2;
    QCOMPARE(writes, 0);
    CCanLib::CLocker lock(f.lib.get());
    QCOMPARE(f.lib->objectList().at(key)->m_setValue.isValid(), stored);
    VirtualCanBus::detachNode(spyNode);
}

void TstCanLib::pollingRefusals()
{
    LibFixture f;
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(kAmpKey, 0x0801, 0),
                                    Object::CObject::PollOff),
             4);
    // No device, so no driver GUID.
    const quint64 key = f.addObject(0x0801);
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(key), Object::CObject::PollCyclic), 4);
    CCanLib::CLocker lock(f.lib.get());
    QVERIFY(!f.lib->objectList().at(key)->isPolled());
}

void TstCanLib::pollRequestOfTheDefinition_data()
{
    QTest::addColumn<quint16>("number");
    QTest::addColumn<quint16>("record");
    QTest::addColumn<int>("result");
    QTest::newRow("single") << quint16(0x0801) << quint16(0) << 0;
    QTest::newRow("pieces") << quint16(0x0803) << quint16(0) << 0;
    QTest::newRow("not requested") << quint16(0x0806) << quint16(0) << 4;
}

// A polled object's request and interval are those its whole definition gives; one the
// definition does not let be requested is not polled.
void TstCanLib::pollRequestOfTheDefinition()
{
    QFETCH(quint16, number);
    QFETCH(quint16, record);
    QFETCH(int, result);
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    const quint64 key = f.addObject(number, record);
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(key), Object::CObject::PollCyclic),
             result);
    if (result != 0) {
        CCanLib::CLocker lock(f.lib.get());
        QVERIFY(!f.lib->objectList().at(key)->isPolled());
        return;
    }

    quorvel::RemLib::RemoteDriver::CObjectDef def;
    def.m_mask = quorvel::RemLib::RemoteDriver::ObjectDefAll;
    QCOMPARE(f.remote->object(quorvel::CoreLib::DataTypes::CDeviceGuid(0xA7000004), 1, number, def),
             0);
    Driver::CDriver driver(f.remote.get());
    QVector<CCanTxMessage> expected;
    QCOMPARE(driver.createRequestMessage(
                 Speaker::CSpeakerAddress(CCanDeviceAddress(kAmpKey),
                                          quorvel::RemLib::RemoteDriver::DeviceChannel(0)),
                 def, expected, record, CCanTxMessage()),
             0);
    QCOMPARE(expected.size(), 1);
    CCanLib::CLocker lock(f.lib.get());
    const Object::CObject *object = f.lib->objectList().at(key);
    QVERIFY(object && object->m_polling);
    QVERIFY(object->m_polling->m_request == expected.first());
    QCOMPARE(object->m_polling->m_request.messageKey, expected.first().messageKey);
    QCOMPARE(object->m_polling->m_divider, quint16(qMax<qint16>(def.m_canPollParameter, 0)));
}

void TstCanLib::lookups()
{
    LibFixture f;
    QString name;
    QCOMPARE(f.lib->deviceTypeOnHardwaretype(4, name), 0);
    QCOMPARE(name, QStringLiteral("Vantor"));
    QCOMPARE(f.lib->deviceTypeOnHardwaretype(250, name), -32805);
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    QCOMPARE(f.lib->setDeviceAccessLevel(1), uchar(1));
}

void TstCanLib::adjustValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariant>("adjusted");
    QTest::newRow("valid") << "Can_Level" << QVariant(50) << 0 << QVariant(50);
    QTest::newRow("above") << "Can_Level" << QVariant(500) << 1 << QVariant(100);
    QTest::newRow("below") << "Can_Level" << QVariant(-500) << 2 << QVariant(-100);
    QTest::newRow("rounded up") << "Can_Level" << QVariant(2.6) << 3 << QVariant(3);
    QTest::newRow("rounded down") << "Can_Level" << QVariant(2.4) << 4 << QVariant(2);
    QTest::newRow("text cut") << "Can_Name" << QVariant(QStringLiteral("A name far too long"))
                              << 5 << QVariant(QStringLiteral("A name fa"));
    QTest::newRow("unknown name") << "No_Such" << QVariant(1) << 6 << QVariant(1);
}

// The driver's validation codes through both forms of adjustValue.
void TstCanLib::adjustValues()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(int, code);
    QFETCH(QVariant, adjusted);
    LibFixture f;
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    QVariant bySpeaker = value;
    QCOMPARE(f.lib->adjustValue(name, holma, 1, bySpeaker), code);
    QCOMPARE(bySpeaker.toString(), adjusted.toString());
}

void TstCanLib::deviceTimeoutMarksObjects()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    const quint64 level = f.addObject(0x0801);
    const auto timedOut = [&] {
        CCanLib::CLocker lock(f.lib.get());
        return f.lib->objectList().at(level)->m_timeout;
    };
    QVERIFY(!timedOut());
    QSignalSpy states(f.lib.get(), &CCanLib::deviceStateChanged);
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setTimeout(f.ampId(), true);
    }
    QVERIFY(timedOut());
    QCOMPARE(states.size(), 1);
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setTimeout(f.ampId(), false);
    }
    QVERIFY(!timedOut());
    QCOMPARE(states.size(), 2);
}

// Objects filed under the device's address on the unknown interface 253 follow it to its
// channel.
void TstCanLib::objectsRefiledWhenDeviceMoves()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    const quint32 unknownKey = CCanDeviceAddress(2, 7, 253).key();
    const quint64 before = Object::CObjectAddress(unknownKey, 0x0801, 0).m_key;
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->objectList().append(before);
    }
    QSignalSpy moved(f.lib.get(), &CCanLib::deviceInterfaceChanged);
    f.lib->onDeviceInterfaceChanged(f.ampId(), 253);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 1);
    const quint64 after = Object::CObjectAddress(kAmpKey, 0x0801, 0).m_key;
    CCanLib::CLocker lock(f.lib.get());
    QVERIFY(f.lib->objectList().at(before) == nullptr);
    QVERIFY(f.lib->objectList().at(after) != nullptr);
}

// A new access level goes to every device as its login level; the same level sends nothing.
void TstCanLib::accessLevelReachesEveryDevice()
{
    LibFixture f;
    SimulatedCanAmp amp;
    QVERIFY(f.openWithAmp(amp));
    const int spyNode = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("spy"));
    const auto loginFrames = [&] {
        QList<QByteArray> frames;
        for (const auto &record : VirtualCanBus::take(spyNode)) {
            const QByteArray data(reinterpret_cast<const char *>(record.frame.data.data()),
                                  record.frame.length);
            if (record.origin == QStringLiteral("loop1") && data.startsWith('\x50'))
                frames << data;
        }
        return frames;
    };
    // The login level the new device got when it was added.
    QVERIFY(f.run(1000, [&] { return loginFrames() == QList<QByteArray> { "\x50\x01" }; }));
    QCOMPARE(f.lib->setDeviceAccessLevel(1), uchar(1));
    f.run(200);
    QVERIFY(loginFrames().isEmpty());
    QCOMPARE(f.lib->setDeviceAccessLevel(5), uchar(1));
    QList<QByteArray> frames;
    QVERIFY(f.run(1000, [&] {
        frames += loginFrames();
        return !frames.isEmpty();
    }));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).toHex(), QByteArray("5005"));
    QCOMPARE(int(f.remote->m_accessLevel), 5);
    VirtualCanBus::detachNode(spyNode);
}

// An interface opened while a normal ident scan runs gets one further scan after it.
void TstCanLib::rescanAfterInterfaceOpenedDuringScan()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("a"), QStringLiteral("bus-a")), IfcChannel(1));
    QCOMPARE(f.addLoop(QStringLiteral("b"), QStringLiteral("bus-b")), IfcChannel(2));
    QSignalSpy started(f.lib.get(), &CCanLib::deviceScanStarted);
    QSignalSpy finished(f.lib.get(), &CCanLib::deviceScanFinished);
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setAutoScanning(true, CanDevice::IdentNormal);
        QCOMPARE(f.lib->interfaceList().open(IfcChannel(1)), 0);
    }
    QVERIFY(f.run(100, [&] { return started.size() >= 1; }));
    QCOMPARE(finished.size(), 0);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(f.lib->interfaceList().open(IfcChannel(2)), 0);
    }
    const auto normalScans = [](const QSignalSpy &spy) {
        int count = 0;
        for (const QList<QVariant> &args : spy)
            count += args.at(0).toInt() == CanDevice::IdentNormal;
        return count;
    };
    QVERIFY(f.run(20000, [&] { return normalScans(finished) >= 2; }));
    QCOMPARE(normalScans(started), 2);
}

void TstCanLib::framesReportedOnTheWorkerThread()
{
    LibFixture f;
    SimulatedCanAmp amp;
    std::atomic<QThread *> thread { nullptr };
    QObject::connect(
        f.lib.get(), &CCanLib::canMessageRead, f.lib.get(),
        [&thread](const CCanRxMessage &) { thread = QThread::currentThread(); },
        Qt::DirectConnection);
    QVERIFY(f.openWithAmp(amp));
    QVERIFY(f.run(1000, [&] { return thread.load() != nullptr; }));
    QCOMPARE(thread.load(), static_cast<QThread *>(f.lib->workerThread()));
}

QTEST_GUILESS_MAIN(TstCanLib)
#include "tst_canlib.moc"
