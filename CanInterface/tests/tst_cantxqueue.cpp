// CAN frames and the prioritised, self-replacing transmit queue.
#include "CCanMessage.h"
#include "CCanTxQueue.h"
#include "CCanTxQueueCanId.h"

#include <QRandomGenerator>
#include <QtTest>

#include <deque>
#include <vector>

using namespace quorvel::Carnit;

namespace {

CCanTxMessage frame(quint64 key, MsgPriority prio, MsgReplacement repl, quint8 tag)
{
    CCanTxMessage m(0, prio, repl, key, 0, false);
    m.canId = quint16(0x123);
    m.setData(0, 1, &tag);
    return m;
}

// Tags of the frames in sending order; empties the queue.
QList<int> drain(CCanTxQueue &q)
{
    QList<int> tags;
    CCanTxMessage m;
    while (q.top(m) == 0) {
        tags << m.data[0];
        q.pop();
    }
    return tags;
}

// Reference model: two levels, each an ordered list of (key, frames).
struct Model
{
    struct Entry { quint64 key; std::deque<int> tags; };
    std::vector<Entry> levels[2];

    static std::vector<Entry>::iterator find(std::vector<Entry> &level, quint64 key)
    {
        return std::find_if(level.begin(), level.end(),
                            [key](const Entry &e) { return e.key == key; });
    }
    void push(quint64 key, bool urgent, bool replace, int tag)
    {
        auto &own = levels[urgent ? 1 : 0];
        auto &other = levels[urgent ? 0 : 1];
        auto it = find(own, key);
        if (it == own.end()) {
            own.push_back({key, {tag}});
            return;
        }
        if (replace) {
            it->tags = {tag};
            auto o = find(other, key);
            if (o != other.end())
                other.erase(o);
        } else {
            it->tags.push_back(tag);
        }
    }
    int pop()
    {
        auto &level = levels[1].empty() ? levels[0] : levels[1];
        if (level.empty())
            return -1;
        const int tag = level.front().tags.front();
        level.front().tags.pop_front();
        if (level.front().tags.empty())
            level.erase(level.begin());
        return tag;
    }
    int count() const
    {
        int n = 0;
        for (const auto &level : levels)
            for (const auto &e : level)
                n += int(e.tags.size());
        return n;
    }
};

} // namespace

class TstCanTxQueue : public QObject
{
    Q_OBJECT
private slots:
    void messageSetters();
    void messageNumbers_data();
    void messageNumbers();
    void messageConstructors();
    void replacementOrder_data();
    void replacementOrder();
    void replacementAcrossLevels();
    void emptyQueue();
    void clearedMultiMessage();
    void canIdQueueStartsPushTime();
    void randomAgainstModel();
};

void TstCanTxQueue::messageSetters()
{
    const quint8 eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CCanMessage m(CCanId(quint16(0x10)), 8, eight);
    const CCanMessage before = m;
    const quint8 three[3] = {9, 9, 9};
    QVERIFY(!m.setData(6, 3, three));
    QCOMPARE(m, before);
    QCOMPARE(m.data[6], quint8(7));
    QVERIFY(!m.setData(0, 1, nullptr));

    QVERIFY(m.setData(0, 2, three));
    QCOMPARE(int(m.length), 2);
    QVERIFY(!m.setLength(9));
    QCOMPARE(int(m.length), 2);

    CCanMessage empty;
    CCanMessage other;
    QVERIFY(empty.setDataAt(7, 0xAA));
    QVERIFY(!empty.setDataAt(8, 0xAA));
    QCOMPARE(int(empty.length), 0);
    QCOMPARE(empty.data[7], quint8(0xAA));
    QVERIFY(empty == other);
}

void TstCanTxQueue::messageNumbers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<int>("checkSum");
    auto row = [](const char *name, QByteArray bytes, int error, int sum) {
        QTest::newRow(name) << bytes << error << sum;
    };
    row("error -2", QByteArray::fromHex("80fffe"), -2, 0);
    row("no error bit", QByteArray::fromHex("7ffffe"), 0, 0);
    row("too short for error", QByteArray::fromHex("80ff"), 0, 0);
    row("positive error", QByteArray::fromHex("81012c"), 300, 0);
    row("checksum needs 5 bytes", QByteArray::fromHex("90000012"), 0, 0);
    row("checksum", QByteArray::fromHex("9000008001"), 0, -32767);
}

void TstCanTxQueue::messageNumbers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, errorNumber);
    QFETCH(int, checkSum);
    CCanMessage m(CCanId(quint16(1)), quint8(bytes.size()),
                  reinterpret_cast<const unsigned char *>(bytes.constData()));
    QCOMPARE(m.errorNumber(), errorNumber);
    QCOMPARE(m.deviceCheckSum(), checkSum);
}

void TstCanTxQueue::messageConstructors()
{
    const CCanMessage listed(CCanId(quint16(0x205)), 3, 0x11, 0x22, 0x33);
    QCOMPARE(int(listed.length), 3);
    QCOMPARE(listed.data[2], quint8(0x33));
    const CCanMessage capped(CCanId(quint16(1)), 12, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    QCOMPARE(int(capped.length), 8);
    const quint8 nine[9] = {};
    const CCanMessage tooLong(CCanId(quint16(1)), 9, nine);
    QCOMPARE(int(tooLong.length), 0);
    QVERIFY(CCanMessage::m_metaId != 0);
    QCOMPARE(QMetaType::type("CCanMessage"), CCanMessage::m_metaId);
}

void TstCanTxQueue::replacementOrder_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("replacement");
    QTest::addColumn<QList<quint64>>("keys");
    QTest::addColumn<QList<int>>("served");
    // Tags are the push order 1, 2, 3, ...
    QTest::newRow("same key replaced in place")
        << 0 << 1 << QList<quint64>{7, 8, 7} << QList<int>{3, 2};
    QTest::newRow("same key queued back to back")
        << 0 << 0 << QList<quint64>{7, 8, 9, 7} << QList<int>{1, 4, 2, 3};
    QTest::newRow("urgent A B A queued") << 1 << 0 << QList<quint64>{0xA, 0xB, 0xA}
                                         << QList<int>{1, 3, 2};
    QTest::newRow("urgent A B A replaced") << 1 << 1 << QList<quint64>{0xA, 0xB, 0xA}
                                           << QList<int>{3, 2};
    QTest::newRow("key 0 keeps only the newest") << 0 << 1 << QList<quint64>{0, 0, 0}
                                                 << QList<int>{3};
}

void TstCanTxQueue::replacementOrder()
{
    QFETCH(int, priority);
    QFETCH(int, replacement);
    QFETCH(QList<quint64>, keys);
    QFETCH(QList<int>, served);
    CCanTxQueue q;
    int tag = 0;
    for (quint64 key : keys)
        q.push(frame(key, MsgPriority(priority), MsgReplacement(replacement), quint8(++tag)));
    QCOMPARE(q.count(), served.size());
    QCOMPARE(drain(q), served);
    QVERIFY(q.isEmpty());
}

void TstCanTxQueue::replacementAcrossLevels()
{
    // An urgent replacing push with the key waiting on both levels clears the normal one.
    CCanTxQueue q;
    q.push(frame(5, MsgPriorityUrgent, MsgQueueBehind, 1));
    q.push(frame(5, MsgPriorityNormal, MsgQueueBehind, 2));
    q.push(frame(6, MsgPriorityNormal, MsgQueueBehind, 3));
    QCOMPARE(q.push(frame(5, MsgPriorityUrgent, MsgReplace, 4)), 2);
    QCOMPARE(drain(q), (QList<int>{4, 3}));

    // And the other way round.
    q.push(frame(5, MsgPriorityNormal, MsgQueueBehind, 1));
    q.push(frame(5, MsgPriorityUrgent, MsgQueueBehind, 2));
    QCOMPARE(q.push(frame(5, MsgPriorityNormal, MsgReplace, 3)), 1);
    QCOMPARE(drain(q), (QList<int>{3}));

    // A push whose own level lacks the key opens an entry; the other level keeps its frames.
    q.push(frame(5, MsgPriorityNormal, MsgQueueBehind, 1));
    QCOMPARE(q.push(frame(5, MsgPriorityUrgent, MsgReplace, 2)), 2);
    QCOMPARE(drain(q), (QList<int>{2, 1}));
}

void TstCanTxQueue::emptyQueue()
{
    CCanTxQueue q;
    QCOMPARE(q.pop(), 0);
    CCanTxMessage untouched = frame(42, MsgPriorityUrgent, MsgReplace, 0x5A);
    QCOMPARE(q.top(untouched), 1);
    QCOMPARE(untouched.messageKey, quint64(42));
    QCOMPARE(untouched.data[0], quint8(0x5A));
    CMultiMessageMap *map = nullptr;
    CTxKeyList *keys = nullptr;
    QVERIFY(q.getTopMultiMessage(map, keys));
    QVERIFY(!map && !keys);
    q.push(frame(1, MsgPriorityNormal, MsgQueueBehind, 1));
    QVERIFY(!q.getTopMultiMessage(map, keys));
    QCOMPARE(int(keys->size()), 1);
    q.clear();
    QVERIFY(q.isEmpty());
    QCOMPARE(q.count(), 0);
}

// A multi-message emptied from outside: the count follows at once, and the frames behind it
// go out as if it had never been there (an urgent one emptied holds back no normal frame).
void TstCanTxQueue::clearedMultiMessage()
{
    CCanTxQueue q;
    q.push(frame(1, MsgPriorityUrgent, MsgQueueBehind, 1));
    q.push(frame(1, MsgPriorityUrgent, MsgQueueBehind, 2));
    q.push(frame(2, MsgPriorityNormal, MsgQueueBehind, 3));
    q.push(frame(3, MsgPriorityNormal, MsgQueueBehind, 4));
    CMultiMessageMap *map = nullptr;
    CTxKeyList *keys = nullptr;
    QVERIFY(!q.getTopMultiMessage(map, keys));
    CCanTxQueue::clearMultiMessage(map->at(keys->front()).get());
    CCanTxQueue::clearMultiMessage(nullptr);
    QCOMPARE(q.count(), 2);
    QVERIFY(!q.isEmpty());
    CCanTxMessage next;
    QCOMPARE(q.top(next), 0);
    QCOMPARE(int(next.data[0]), 3);
    QCOMPARE(drain(q), (QList<int>{3, 4}));
    QCOMPARE(q.count(), 0);
    QVERIFY(q.isEmpty());
    QCOMPARE(q.pop(), 0);
    // Pushed again, the key's emptied entry takes the frame.
    q.push(frame(5, MsgPriorityNormal, MsgQueueBehind, 5));
    QVERIFY(!q.getTopMultiMessage(map, keys));
    CCanTxQueue::clearMultiMessage(map->at(keys->front()).get());
    q.push(frame(5, MsgPriorityNormal, MsgQueueBehind, 6));
    QCOMPARE(q.count(), 1);
    QCOMPARE(drain(q), QList<int>{6});
}

void TstCanTxQueue::canIdQueueStartsPushTime()
{
    CCanTxQueueCanId q(quint16(0x42));
    QVERIFY(!q.lastPushTime.isValid());
    QCOMPARE(q.lastSendTime.elapsed(), qint64(0));
    QCOMPARE(q.push(frame(1, MsgPriorityNormal, MsgQueueBehind, 1)), 1);
    QVERIFY(q.lastPushTime.isValid());
    QCOMPARE(q.canId.id(), quint16(0x42));
}

void TstCanTxQueue::randomAgainstModel()
{
    QRandomGenerator rng(20261217);
    CCanTxQueue q;
    Model model;
    for (int i = 0; i < 10000; ++i) {
        if (rng.bounded(3) == 0) {
            const int expected = model.pop();
            CCanTxMessage m;
            if (expected < 0) {
                QCOMPARE(q.top(m), 1);
                QCOMPARE(q.pop(), 0);
            } else {
                QCOMPARE(q.top(m), 0);
                QCOMPARE(int(m.data[0] | (m.data[1] << 8)), expected);
                QCOMPARE(q.pop(), 1);
            }
        } else {
            const quint64 key = rng.bounded(12);
            const bool urgent = rng.bounded(4) == 0;
            const bool replace = rng.bounded(2) == 0;
            const int tag = i;
            CCanTxMessage m(0, urgent ? MsgPriorityUrgent : MsgPriorityNormal,
                            replace ? MsgReplace : MsgQueueBehind, key, 0, false);
            const quint8 bytes[2] = {quint8(tag & 0xFF), quint8(tag >> 8)};
            m.setData(0, 2, bytes);
            model.push(key, urgent, replace, tag);
            QCOMPARE(q.push(m), model.count());
        }
        QCOMPARE(q.count(), model.count());
    }
}

QTEST_GUILESS_MAIN(TstCanTxQueue)
#include "tst_cantxqueue.moc"
