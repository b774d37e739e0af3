// The CAN library end to end: construction, worker and read path, dispatch tick, events,
// and property writes and polling against a simulated amplifier on the virtual bus.
#include "CCanLib.h"

#include "KessenFixture.h"
#include "LibFixture.h"
#include "SimulatedCanAmp.h"
#include "VirtualClock.h"

#include "CInterfaceModule.h"
#include "CRemoteDriver.h"

#include <QSignalSpy>
#include <QtTest>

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
    void writeInPiecesAndPolling();
    void writesNotSent_data();
    void writesNotSent();
    void pollingRefusals();
    void lookups();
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
    QVERIFY(!f.lib->m_interfaceList.autoScanning());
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
    QCOMPARE(lib.m_interfaceList.interfaceModule()->searchPaths(),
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
        f.lib->m_interfaceList.CCanInterfaceList::close(IfcChannel(1));
    }
    QVERIFY(!f.lib->isDispatchTimerActive());
    const quint64 a = f.addObject(0x0801), b = f.addObject(0x0802), c = f.addObject(0x0803);
    // Unknown sender (id 0): commands are buffered.
    for (int i = 0; i < 15; ++i)
        f.lib->rxCommand(rxFrame(0x0A0, { 0x10, quint8(i) }));
    QSignalSpy values(f.lib.get(), &CCanLib::receivedNewValue);
    for (quint64 key : { a, b, c, a }) {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->m_objectList.at(key)->m_errorPending = true;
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
        QVERIFY(f.lib->m_objectList.at(level)->m_newValuePending);
    }
    // Holma: object 0x0123 with no object there is filed as 0x2123.
    const quint64 holma = f.addObject(0x2123);
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x01, 0x01, 0x23, 0x00, 0x07 }), false), 1);
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(f.lib->m_objectList.at(holma)->m_rxCount, 1);
    }
    // A write reply: without bit 7 nothing; with bit 7 and an error the force-report flag.
    QVERIFY(f.lib->rxWrite(rxFrame(0x487, { 0x02, 0x08, 0x01, 0x00, 0x03 })));
    QVERIFY(f.lib->rxWrite(rxFrame(0x487, { 0x82, 0x08, 0x01, 0x00, 0x03 })));
    {
        CCanLib::CLocker lock(f.lib.get());
        QVERIFY(f.lib->m_objectList.at(level)->m_forceReport);
        QCOMPARE(f.lib->m_objectList.at(level)->m_lastError, 0);
    }
    // A device with communication 0 gets its replies dropped, the object unchanged.
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->m_deviceList.setDeviceCommunication(f.ampId(), 0);
    }
    QCOMPARE(f.lib->rxRead(rxFrame(0x487, { 0x01, 0x08, 0x01, 0x00, 0x09 }), true), 4);
    VirtualCanBus::detachNode(node);
}

void TstCanLib::drainingCloseAndLocker()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("loop1"), QStringLiteral("bus")), IfcChannel(1));
    QCOMPARE(f.lib->m_interfaceList.open(IfcChannel(1)), 0);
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
    QCOMPARE(f.lib->m_lockDepth.load(), 1);
    QVERIFY(!f.lib->m_interfaceList.close(IfcChannelNone, CloseNormal, IfcCloseDrain, 0));
    QVERIFY(!f.lib->m_interfaceList.close(IfcChannel(253), CloseNormal, IfcCloseDrain, 0));
    release = true;
    holder.join();
    QCOMPARE(f.lib->m_lockDepth.load(), 0);
    {
        CCanLib::CLocker outer(f.lib.get());
        CCanLib::CLocker inner(f.lib.get());
        QCOMPARE(f.lib->m_lockDepth.load(), 2);
    }
    QCOMPARE(f.lib->m_lockDepth.load(), 0);

    // A waiting frame with limit 0: false, still open. Empty: closes.
    TxState state = TxNotOpen;
    CCanTxMessage msg;
    msg.canId = quorvel::CoreLib::DataTypes::CCanId(quint16(0x487));
    msg.setData(0, 1, reinterpret_cast<const unsigned char *>("\x10"));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->m_interfaceList.txPush(IfcChannel(1), msg, state);
    }
    QCOMPARE(state, TxDone);
    QVERIFY(!f.lib->m_interfaceList.close(IfcChannel(1), CloseNormal, IfcCloseDrain, 0));
    QVERIFY(f.lib->m_interfaceList.isOpen(IfcChannel(1)));
    f.lib->m_interfaceList.txClear(IfcChannel(1));
    QVERIFY(f.lib->m_interfaceList.close(IfcChannel(1), CloseNormal, IfcCloseDrain, 0));
    QVERIFY(!f.lib->m_interfaceList.isOpen(IfcChannel(1)));
    QCOMPARE(f.lib->m_lockDepth.load(), 0);
}

void TstCanLib::dispatchTimerFollowsOpens()
{
    LibFixture f;
    QCOMPARE(f.addLoop(QStringLiteral("a"), QStringLiteral("bus-a")), IfcChannel(1));
    QCOMPARE(f.addLoop(QStringLiteral("b"), QStringLiteral("bus-b")), IfcChannel(2));
    QVERIFY(!f.lib->isDispatchTimerActive());
    QCOMPARE(f.lib->m_interfaceList.open(IfcChannel(1)), 0);
    QVERIFY(f.lib->isDispatchTimerActive());
    QCOMPARE(f.lib->m_interfaceList.open(IfcChannel(2)), 0);
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.lib->m_interfaceList.close(IfcChannel(1), CloseNormal, IfcCloseImmediate, 0));
    QVERIFY(f.lib->isDispatchTimerActive());
    QVERIFY(f.lib->m_interfaceList.close(IfcChannel(2), CloseNormal, IfcCloseImmediate, 0));
    QVERIFY(!f.lib->isDispatchTimerActive());

    // Rate 125 is refused and changes no channel.
    CCanInterfaceParams before;
    QVERIFY(f.lib->m_interfaceList.params(IfcChannel(1), before));
    QVERIFY(!f.lib->interfaceSetParams(
        CCanInterfaceParams(CanMaster0, 125, CCanInterfaceParams::TxAuto, 5, 31)));
    CCanInterfaceParams after;
    QVERIFY(f.lib->m_interfaceList.params(IfcChannel(1), after));
    QVERIFY(before == after);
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
        return f.lib->m_objectList.at(name)->m_pendingTx.isEmpty();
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
        QCOMPARE(f.lib->m_objectList.at(level)->m_value.toInt(), 6);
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
        f.lib->m_deviceList.setDeviceCommunication(f.ampId(), communication);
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
    QCOMPARE(f.lib->m_objectList.at(key)->m_setValue.isValid(), stored);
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
    QVERIFY(!f.lib->m_objectList.at(key)->isPolled());
}

void TstCanLib::lookups()
{
    LibFixture f;
    QString name;
    QCOMPARE(f.lib->deviceTypeOnHardwaretype(4, name), 0);
    QCOMPARE(name, QStringLiteral("Vantor"));
    QCOMPARE(f.lib->deviceTypeOnHardwaretype(250, name), -32805);
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    QVariant value(500);
    QCOMPARE(f.lib->adjustValue(QStringLiteral("Can_Level"), holma, 1, value), 1);
    QCOMPARE(value.toInt(), 100);
    QCOMPARE(f.lib->adjustValue(QStringLiteral("No_Such"), holma, 1, value), 6);
    QCOMPARE(f.lib->setDeviceAccessLevel(1), uchar(1));
}

QTEST_GUILESS_MAIN(TstCanLib)
#include "tst_canlib.moc"
