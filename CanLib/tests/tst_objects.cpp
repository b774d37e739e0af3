// Polled objects: reply assembly, reports, polling gates and the poll turn.
#include "Object/CObjectList.h"

#include "TestFrames.h"
#include "VirtualClock.h"

#include <QSignalSpy>
#include <QtTest>

#include <thread>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::Object;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Carnit::CCanTxMessage;
using quorvel::Testing::VirtualClock;
using TestFrames::rx;

namespace {

const quint32 device = CanDevice::CCanDeviceAddress(2, 7, 1).key();

CCanTxMessage request()
{
    CCanTxMessage m(0, quorvel::Carnit::MsgPriorityNormal, quorvel::Carnit::MsgReplace, 0x11);
    m.canId = quint16(0x87);
    m.setData(0, 3, reinterpret_cast<const unsigned char *>("\x01\x00\x20"));
    return m;
}
} // namespace

class TestObjects : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_clock = std::make_unique<VirtualClock>(); }
    void cleanup() { m_clock.reset(); }

    void addressFromFrame();
    void piecesInOrder();
    void errorsAndValues();
    void rxCountAfterMinusOne();
    void activation();
    void aListedObjectTellsItsList();
    void pollGates();
    void slowAfterMisses();
    void responseMean_data();
    void responseMean();
    void pendingWritesBlock();
    void pollTurn();
    void pollTurnSingle();
    void rekeying();
    void removingKeysTogether();

private:
    std::unique_ptr<VirtualClock> m_clock;
};

void TestObjects::addressFromFrame()
{
    CCanRxMessage m = rx("31123401020000");
    m.canId = quint16(0x487);
    m.ifcChannel = quorvel::Carnit::IfcChannel(3);
    const CObjectAddress a(m);
    QCOMPARE(a.deviceKey(), CanDevice::CCanDeviceAddress(2, 7, 3).key());
    QCOMPARE(a.objectNumber(), quint16(0x1234));
    QCOMPARE(a.record(), quint16(0x0102));
    QCOMPARE(CObjectAddress(rx("211234050000")).record(), quint16(5));
    // Write replies carry no record.
    QCOMPARE(CObjectAddress(rx("221234050000")).record(), quint16(0));
}

void TestObjects::piecesInOrder()
{
    CObject reversed(quint16(0x20), 0, device);
    QCOMPARE(reversed.processRx(rx("1100200145464748")), int(CObject::Incomplete));
    QCOMPARE(reversed.processRx(rx("1100200041424344")), int(CObject::NewValue));
    QCOMPARE(reversed.m_lastFrames.size(), 2);

    CObject inOrder(quint16(0x20), 0, device);
    QCOMPARE(inOrder.processRx(rx("1100200041424344")), int(CObject::NewValue));
    QCOMPARE(inOrder.processRx(rx("1100200145464748")), int(CObject::Incomplete));
    QCOMPARE(inOrder.m_rxFrames.size(), 2);
    QCOMPARE(inOrder.m_lastFrameIndex, quint8(1));
}

void TestObjects::errorsAndValues()
{
    CObject object(quint16(0x20), 0, device);
    QCOMPARE(object.processRx(rx("81002000c5")), int(CObject::NewError));
    QCOMPARE(object.m_lastError, 0xC5);
    QCOMPARE(object.processRx(rx("81002000c5")), int(CObject::NothingNew));
    QCOMPARE(object.processRx(rx("0100200001")), int(CObject::NewValue));
    QCOMPARE(object.m_lastError, 0);
    QCOMPARE(object.processRx(rx("81002000c5")), int(CObject::NewError));
    // The same value again is not news; after a forced report it is.
    QCOMPARE(object.processRx(rx("0100200001")), int(CObject::NothingNew));
    object.m_forceReport = true;
    QCOMPARE(object.processRx(rx("0100200001")), int(CObject::NewValue));
    // Error codes by type: 1 and 2 at bytes 4-5, 3 at bytes 6-7.
    QCOMPARE(object.processRx(rx("a10020050102")), int(CObject::NewError));
    QCOMPARE(object.m_lastError, 0x0102);
    QCOMPARE(object.processRx(rx("b100200001000304")), int(CObject::NewError));
    QCOMPARE(object.m_lastError, 0x0304);
    QCOMPARE(object.processRx(rx("51002000")), int(CObject::Incomplete));
}

void TestObjects::rxCountAfterMinusOne()
{
    CObject object(quint16(0x20), 0, device);
    object.m_rxCount = -1;
    object.processRx(rx("0100200001"));
    QCOMPARE(object.m_rxCount, 1);
}

void TestObjects::activation()
{
    CObject object(quint16(0x20), 0, device);
    QSignalSpy activating(&object, &CObject::activatingPolling);
    const CCanTxMessage req = request();
    QCOMPARE(object.activatePolling(nullptr, CObject::PollCyclic, 0), 2);
    QCOMPARE(object.activatePolling(&req, CObject::PollCyclic, 2), 0);
    QCOMPARE(object.activatePolling(&req, CObject::PollCyclic, 2), 1);
    QCOMPARE(object.activatePolling(&req, CObject::PollOnce, 0), 0);
    QCOMPARE(object.m_polling->m_mode, CObject::PollCyclic);
    QCOMPARE(activating.count(), 1);
    QCOMPARE(object.readMessage().messageKey, req.messageKey);
    QCOMPARE(object.activatePolling(&req, CObject::PollOff, 0), 0);
    QVERIFY(!object.m_polling);
    QCOMPARE(object.readMessage().canId.id(), quint16(0));

    // Polled once: ends with the first complete value.
    QCOMPARE(object.activatePolling(&req, CObject::PollOnce, 0), 0);
    object.processRx(rx("0100200001"));
    QVERIFY(!object.m_polling);
    QCOMPARE(activating.last().at(1).value<CObject::PollingMode>(), CObject::PollOff);

    CObjectList list;
    list.append(CObjectAddress(device, 0x20, 0));
    CObject *listed = list.at(CObjectAddress(device, 0x20, 0));
    listed->activatePolling(&req, CObject::PollCyclic, 0);
    QCOMPARE(list.activationCount(), 1);
    listed->activatePolling(&req, CObject::PollOff, 0);
    QCOMPARE(list.activationCount(), 0);
}

void TestObjects::aListedObjectTellsItsList()
{
    // The list hears its objects' timeouts at once, and their polling changes at once on its
    // own thread but queued to it from another one; an object taken out tells it nothing.
    CObjectList list;
    QSignalSpy timeouts(&list, &CObjectList::timeout);
    const CObjectAddress address(device, 0x20, 0);
    list.append(address);
    CObject *listed = list.at(address);
    list.setTimeout(address.m_key, true);
    QCOMPARE(timeouts.count(), 1);
    QCOMPARE(timeouts.last().at(0).toULongLong(), address.m_key);
    QCOMPARE(timeouts.last().at(1).toBool(), true);

    const CCanTxMessage req = request();
    std::thread([&] { listed->activatePolling(&req, CObject::PollCyclic, 0); }).join();
    QCOMPARE(list.activationCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(list.activationCount(), 1, 5000);

    const CObjectAddress other(device, 0x21, 0);
    list.append(other);
    list.at(other)->activatePolling(&req, CObject::PollCyclic, 0);
    QCOMPARE(list.activationCount(), 2);
    QVERIFY(list.remove(other.m_key));
    QCOMPARE(list.activationCount(), 2);
}

void TestObjects::pollGates()
{
    CObject object(quint16(0x20), 0, device);
    QVERIFY(!object.checkPoll());
    const CCanTxMessage req = request();
    object.activatePolling(&req, CObject::PollCyclic, 2);
    QVERIFY(object.checkPoll());
    object.polled();
    QVERIFY(!object.checkPoll());
    m_clock->advance(499);
    QVERIFY(!object.checkPoll());
    m_clock->advance(1);
    // A sent request arms the divider: two turns of 3 ms are skipped, however often the
    // object is asked meanwhile.
    object.onMessageSent(req.messageKey, 0x01);
    QCOMPARE(object.m_polling->m_skipCountdown, quint16(2));
    QCOMPARE(object.pollDueMs(), m_clock->nowMs() + 2 * CObject::kPollTurnMs);
    QVERIFY(!object.checkPoll());
    QVERIFY(!object.checkPoll());
    m_clock->advance(2 * CObject::kPollTurnMs - 1);
    QVERIFY(!object.checkPoll());
    m_clock->advance(1);
    QVERIFY(object.checkPoll());
    // A write sent holds polls back 500 ms.
    object.onMessageSent(0x99, 0x12);
    QVERIFY(!object.checkPoll());
    m_clock->advance(500);
    QVERIFY(object.checkPoll());
    // A reply also holds polls back.
    object.processRx(rx("0100200001"));
    QVERIFY(!object.checkPoll());
}

void TestObjects::slowAfterMisses()
{
    CObject object(quint16(0x20), 0, device);
    const CCanTxMessage req = request();
    object.activatePolling(&req, CObject::PollCyclic, 0);
    object.onMessageSent(req.messageKey, 0x01);
    for (int i = 0; i < 5; ++i) {
        m_clock->advance(1000);
        QVERIFY(object.checkPoll());
        object.polled();
    }
    QVERIFY(object.m_polling->m_missedPolls >= 5);
    QVERIFY(object.m_polling->m_slow);
    // The next answer does not enter the mean and clears the mark.
    object.processRx(rx("0100200001"));
    QCOMPARE(object.m_polling->m_avgResponseMs, 0);
    QVERIFY(!object.m_polling->m_slow);
    QCOMPARE(object.m_polling->m_missedPolls, quint16(0));
}

void TestObjects::responseMean_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("mean");
    QTest::newRow("one") << QList<int> { 40 } << 40;
    QTest::newRow("halves up") << QList<int> { 10, 11 } << 11;
    QTest::newRow("three") << QList<int> { 30, 30, 60 } << 40;
    QList<int> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << 22;
    QTest::newRow("eleven") << eleven << 22;
    QTest::newRow("twelfth weighs 1/11") << (QList<int>(eleven) << 33) << 23;
}

void TestObjects::responseMean()
{
    QFETCH(QList<int>, times);
    QFETCH(int, mean);
    CObject object(quint16(0x20), 0, device);
    const CCanTxMessage req = request();
    object.activatePolling(&req, CObject::PollCyclic, 0);
    quint8 value = 0;
    for (const int t : times) {
        object.polled();
        m_clock->advance(t);
        const QByteArray hex =
            QByteArray("01002000") + QByteArray::number(++value, 16).rightJustified(2, '0');
        object.processRx(rx(hex.constData()));
    }
    QCOMPARE(object.m_polling->m_avgResponseMs, mean);
}

void TestObjects::pendingWritesBlock()
{
    CObjectList list;
    const quint64 key = CObjectAddress(device, 0x20, 0);
    list.append(key);
    CObject *object = list.at(key);
    const CCanTxMessage req = request();
    object->activatePolling(&req, CObject::PollCyclic, 0);
    CCanTxMessage w1;
    w1.messageKey = 0x100;
    CCanTxMessage w2;
    w2.messageKey = 0x200;
    object->m_pendingTx = { w1, w2, w1 };
    QVERIFY(!object->checkPoll());
    QCOMPARE(object->processRx(rx("0100200001")), int(CObject::NothingNew));
    QVector<CCanTxMessage> pending;
    QVERIFY(list.toSendMessages(key, &pending));
    QCOMPARE(pending.size(), 3);
    list.onMessageSent(key, 0x100, 0x02);
    QCOMPARE(object->m_pendingTx.size(), 2);
    QCOMPARE(object->m_pendingTx[0].messageKey, quint64(0x200));
    list.setOnline(true);
    QVERIFY(object->m_pendingTx.isEmpty());
    QVERIFY(list.isOnline(key));
    QVERIFY(!list.toSendMessages(key, &pending));
}

void TestObjects::pollTurn()
{
    CObjectList list;
    const CCanTxMessage req = request();
    for (quint16 n = 1; n <= 8; ++n) {
        list.append(CObjectAddress(device, n, 0));
        list.at(CObjectAddress(device, n, 0))->activatePolling(&req, CObject::PollCyclic, 0);
    }
    const QList<qulonglong> order = [&] {
        QList<qulonglong> keys;
        for (const CObjectInfo &info : list.allObjects())
            keys << info.m_address;
        return keys;
    }();
    quint64 keys[5] = {};
    quint32 count = 5;
    list.pollNow(keys, count);
    QCOMPARE(count, 5u);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(keys[i], quint64(order[i]));
    QCOMPARE(list.cursorKey(), quint64(order[5]));
    for (int i = 0; i < 5; ++i)
        list.at(keys[i])->polled();
    count = 5;
    list.pollNow(keys, count);
    // The sixth to the eighth are due; the first five rest.
    QCOMPARE(count, 3u);
    QCOMPARE(keys[0], quint64(order[5]));
    QCOMPARE(keys[2], quint64(order[7]));

    quint32 none = 0;
    list.pollNow(keys, none);
    QCOMPARE(none, 0u);
}

void TestObjects::pollTurnSingle()
{
    CObjectList list;
    const CCanTxMessage req = request();
    const quint64 key = CObjectAddress(device, 1, 0);
    list.append(key);
    list.at(key)->activatePolling(&req, CObject::PollCyclic, 0);
    quint64 keys[5] = {};
    quint32 count = 5;
    list.pollNow(keys, count);
    QCOMPARE(count, 1u);
    QCOMPARE(keys[0], key);
    QCOMPARE(list.cursorKey(), key);
    QVERIFY(list.remove(key));
    QCOMPARE(list.cursorKey(), quint64(0));
}

void TestObjects::rekeying()
{
    CObjectList list;
    const quint32 other = CanDevice::CCanDeviceAddress(2, 8, 1).key();
    list.append(CObjectAddress(device, 1, 0));
    list.append(CObjectAddress(device, 2, 0));
    list.append(CObjectAddress(other, 1, 0));
    QCOMPARE(list.replaceDeviceAddress(device, other), -1);
    QVERIFY(list.at(CObjectAddress(device, 1, 0)));
    const quint32 moved = CanDevice::CCanDeviceAddress(3, 1, 1).key();
    QCOMPARE(list.replaceDeviceAddress(CanDevice::CCanDeviceAddress(3, 9, 1).key(), moved), 0);
    QCOMPARE(list.replaceDeviceAddress(device, moved), 2);
    QVERIFY(!list.at(CObjectAddress(device, 1, 0)));
    QVERIFY(list.at(CObjectAddress(moved, 2, 0)));
    QVERIFY(!list.deviceObjects(device));
    QCOMPARE(list.deviceObjects(moved)->size(), 2);
    QCOMPARE(list.devices(1)->size(), 2);

    const quint32 onVirtual = CanDevice::CCanDeviceAddress(3, 5, 253).key();
    const quint32 onBus = CanDevice::CCanDeviceAddress(3, 5, 1).key();
    list.append(CObjectAddress(onVirtual, 7, 0));
    list.replaceInterfaceAddress(onBus, 253);
    QVERIFY(list.at(CObjectAddress(onBus, 7, 0)));
    QVERIFY(!list.at(CObjectAddress(onVirtual, 7, 0)));

    QSignalSpy removing(&list, &CObjectList::removing);
    QSignalSpy removed(&list, &CObjectList::removed);
    list.clear();
    QCOMPARE(removing.count(), 4);
    QCOMPARE(removed.count(), 4);
    QCOMPARE(list.count(), 0);
}

void TestObjects::removingKeysTogether()
{
    // Two devices sharing object numbers; the keys of one removed together, with an unknown
    // key, a key of the other device and the poll cursor among them.
    CObjectList list;
    const quint32 other = CanDevice::CCanDeviceAddress(2, 8, 1).key();
    for (quint16 n = 1; n <= 4; ++n) {
        list.append(CObjectAddress(device, n, 0));
        list.append(CObjectAddress(other, n, 0));
    }
    list.append(CObjectAddress(device, 9, 2));
    const CCanTxMessage req = request();
    list.at(CObjectAddress(device, 3, 0))->activatePolling(&req, CObject::PollCyclic, 0);
    quint64 polled[1];
    quint32 room = 1;
    list.pollNow(polled, room);
    QVERIFY(list.cursorKey() != 0);
    const quint64 cursor = list.cursorKey();

    std::vector<quint64> keys { CObjectAddress(device, 3, 0).m_key,
                                CObjectAddress(device, 7, 0).m_key,
                                CObjectAddress(device, 1, 0).m_key,
                                CObjectAddress(other, 2, 0).m_key,
                                CObjectAddress(device, 9, 2).m_key };
    const bool cursorRemoved = std::find(keys.cbegin(), keys.cend(), cursor) != keys.cend();
    QSignalSpy removing(&list, &CObjectList::removing);
    QSignalSpy removed(&list, &CObjectList::removed);
    QCOMPARE(list.remove(keys), 4);
    QCOMPARE(list.count(), 5);

    const QList<quint64> expected { keys[0], keys[2], keys[3], keys[4] };
    QList<quint64> told;
    for (const auto &args : removing)
        told << args.at(0).toULongLong();
    QCOMPARE(told, expected);
    told.clear();
    for (const auto &args : removed)
        told << args.at(0).toULongLong();
    QCOMPARE(told, expected);

    // What is left is indexed as one removal at a time leaves it, in the order added.
    QVERIFY(!list.at(keys[0]) && !list.at(keys[2]) && !list.at(keys[3]) && !list.at(keys[4]));
    auto numbers = [](const QList<CObject *> *objects) {
        QList<int> out;
        for (const CObject *object : *objects)
            out << object->m_address.objectNumber();
        return out;
    };
    QCOMPARE(numbers(list.deviceObjects(device)), (QList<int> { 2, 4 }));
    QCOMPARE(numbers(list.deviceObjects(other)), (QList<int> { 1, 3, 4 }));
    QCOMPARE(list.devices(1)->size(), 1);
    QCOMPARE(list.devices(1)->front()->m_address.deviceKey(), other);
    QVERIFY(!list.devices(9));
    QCOMPARE(list.cursorKey(), cursorRemoved ? quint64(0) : cursor);

    // The rest of one device, then nothing to remove.
    QCOMPARE(list.remove(std::vector<quint64> { CObjectAddress(device, 2, 0).m_key,
                                                CObjectAddress(device, 4, 0).m_key }),
             2);
    QVERIFY(!list.deviceObjects(device));
    QCOMPARE(list.remove(std::vector<quint64> {}), 0);
    QCOMPARE(list.count(), 3);
}

QTEST_GUILESS_MAIN(TestObjects)
#include "tst_objects.moc"
