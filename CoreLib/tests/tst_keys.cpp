#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceChannelRemIdKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CDevicePropertyRemIdKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CPropertyBaseKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CSourceGroupKey.h"
#include "dataTypes/CTarvexDataKey.h"
#include "dataTypes/CViewKey.h"

#include <QDataStream>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>
#include <typeinfo>

using namespace quorvel::CoreLib::DataTypes;

namespace {

// One field of a key, seen from outside: how to set a sample value and how to read it.
struct Field
{
    const char *name;
    const char *setter;
    std::function<void(CKey &)> set;
    std::function<QVariant(const CKey &)> get;
    QVariant sample;
    QVariant fallback;
};

const QVector<Field> &fields()
{
    static const QVector<Field> all = {
        { "device", "setDeviceId", [](CKey &k) { k.setDeviceId(12); },
          [](const CKey &k) { return QVariant(uint(k.deviceId())); }, 12u, 0u },
        { "channel", "setChannelNumber", [](CKey &k) { k.setChannelNumber(3); },
          [](const CKey &k) { return QVariant(k.channelNumber()); }, 3, -1 },
        { "remId", "setRemId", [](CKey &k) { k.setRemId(CRemId(3, 5)); },
          [](const CKey &k) { return QVariant(uint(k.remId().id())); }, 3u * 64 + 5, 0x3FFFu },
        { "record", "setRecordNumber", [](CKey &k) { k.setRecordNumber(5); },
          [](const CKey &k) { return QVariant(uint(k.recordNumber())); }, 5u, 0xFFFFu },
        { "name", "setPropertyName", [](CKey &k) { k.setPropertyName(QStringLiteral("Gain")); },
          [](const CKey &k) { return QVariant(k.propertyName()); }, QStringLiteral("Gain"),
          QString() },
        { "group", "setGroupId", [](CKey &k) { k.setGroupId(17); },
          [](const CKey &k) { return QVariant(k.groupId()); }, quint64(17), quint64(0) },
        { "remoteItem", "setRemoteItemId", [](CKey &k) { k.setRemoteItemId(21); },
          [](const CKey &k) { return QVariant(k.remoteItemId()); }, quint64(21), quint64(0) },
        { "view", "setViewId", [](CKey &k) { k.setViewId(22); },
          [](const CKey &k) { return QVariant(k.viewId()); }, quint64(22), quint64(0) },
        { "snapshot", "setSnapshotId", [](CKey &k) { k.setSnapshotId(23); },
          [](const CKey &k) { return QVariant(k.snapshotId()); }, quint64(23), quint64(0) },
        { "sourceGroup", "setSourceGroupId", [](CKey &k) { k.setSourceGroupId(24); },
          [](const CKey &k) { return QVariant(k.sourceGroupId()); }, quint64(24), quint64(0) },
        { "loudspeaker", "setLoudspeakerId", [](CKey &k) { k.setLoudspeakerId(25); },
          [](const CKey &k) { return QVariant(k.loudspeakerId()); }, quint64(25), quint64(0) },
        { "slot", "setTarvexSlotId", [](CKey &k) { k.setTarvexSlotId(26); },
          [](const CKey &k) { return QVariant(k.tarvexSlotId()); }, quint64(26), quint64(0) },
    };
    return all;
}

const Field &fieldNamed(const QString &name)
{
    for (const Field &f : fields()) {
        if (name == QLatin1String(f.name))
            return f;
    }
    qFatal("unknown field");
}

// The fields each kind holds, by kind number (16: a kind above 14).
QStringList heldFields(int kind)
{
    static const QVector<QStringList> table = {
        {},
        { "device" },
        { "device", "channel" },
        { "remId", "channel" },
        { "device", "channel", "name", "record" },
        { "remId", "channel", "name", "record" },
        { "group" },
        { "group", "name", "record" },
        { "remoteItem" },
        { "view" },
        { "name", "record" },
        { "snapshot" },
        { "sourceGroup" },
        { "loudspeaker" },
        { "slot", "loudspeaker" },
    };
    return kind < table.size() ? table.at(kind) : QStringList();
}

// A key of each kind with every field it holds set to its sample value.
CKey filledKey(int kind)
{
    CKey key { KeyType(kind) };
    for (const QString &name : heldFields(kind))
        fieldNamed(name).set(key);
    return key;
}

// A 70-byte block from its first 20 bytes (hex, zero padded) and its name bytes.
QByteArray block(const char *headHex, const QByteArray &name = QByteArray())
{
    QByteArray head = QByteArray::fromHex(headHex);
    head += QByteArray(20 - head.size(), '\0');
    QByteArray nameField = name.left(50);
    nameField += QByteArray(50 - nameField.size(), '\0');
    return head + nameField;
}

QByteArray written(const CKey &key, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(order);
    CKey copy(key);
    copy.serializeBinary(out, false);
    return bytes;
}

void readInto(CKey &key, const QByteArray &bytes)
{
    QDataStream in(bytes);
    key.serializeBinary(in, true);
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("device property")
            << CDevicePropertyKey(0x1234, -2, QStringLiteral("Gain"), 0xBEEF).toByteArray()
            << block("04000000"
                     "3412000000000000"
                     "feffffff"
                     "efbe0000",
                     "Gain");
        QTest::newRow("remote-id channel, initial") << CDeviceChannelRemIdKey().toByteArray()
                                                    << block("03000000"
                                                             "ff3f");
        QTest::newRow("remote-id property")
            << CDevicePropertyRemIdKey(CRemId(3, 5), 7, QStringLiteral("Mute"), 1).toByteArray()
            << block("05000000"
                     "c500000000000000"
                     "07000000"
                     "0100",
                     "Mute");
        QTest::newRow("group property")
            << CGroupPropertyKey(0xA1B2C3D4E5F60718ull, QStringLiteral("Lvl"), 7).toByteArray()
            << block("07000000"
                     "1807f6e5d4c3b2a1"
                     "00000000"
                     "0700",
                     "Lvl");
        QTest::newRow("tarvex data: loudspeaker id in bytes 12-19")
            << CTarvexDataKey(0x0102030405060708ull, 0x1112131415161718ull).toByteArray()
            << block("0e000000"
                     "0807060504030201"
                     "1817161514131211");
        QTest::newRow("loudspeaker: id first")
            << CLoudspeakerKey(0x1112131415161718ull).toByteArray()
            << block("0d000000"
                     "1817161514131211");
        QTest::newRow("untyped") << CKey().toByteArray() << block("");

        const QByteArray fifty(50, 'n');
        QTest::newRow("50-byte name, no terminator")
            << CPropertyBaseKey(QString(QLatin1String(fifty)) + QStringLiteral("/1")).toByteArray()
            << block("0a000000"
                     "0000000000000000"
                     "00000000"
                     "0100",
                     fifty);
        QTest::newRow("name beyond Latin-1")
            << CGroupPropertyKey(1, QStringLiteral("a\u00e9\u20acb"), 0).toByteArray()
            << block("07000000"
                     "0100000000000000",
                     QByteArray("a\xe9?b"));
    }

    void layout()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual.size(), 70);
        QCOMPARE(actual.toHex(), expected.toHex());
    }

    void propertyNameLimits()
    {
        CDevicePropertyKey key;
        const QString sixty = QString(60, QLatin1Char('x'));
        key.setPropertyName(sixty);
        QCOMPARE(key.propertyName(), sixty.left(50));
        QCOMPARE(QString(key.propertyNameLatin1()), sixty.left(50));
        key.setPropertyName(QStringLiteral("Short"));
        QCOMPARE(key.propertyName(), QStringLiteral("Short"));
        QCOMPARE(key.propertyNameLatin1(), QLatin1String("Short"));
        QCOMPARE(key.toByteArray().mid(20 + 5), QByteArray(45, '\0'));
        key.setPropertyName(QStringLiteral("caf\u00e9"));
        QCOMPARE(key.propertyName(), QStringLiteral("caf\u00e9"));
        QCOMPARE(QString(key.propertyNameLatin1()), QStringLiteral("caf\u00e9"));
        // Kinds without a name field give an empty view, like the empty name.
        QVERIFY(CDeviceChannelKey(12, 3).propertyNameLatin1().isEmpty());
    }

    void namesReadAgainShareTheirText()
    {
        // A name read again on a thread shares the first read's text: no text is made anew.
        CDevicePropertyKey key(3, 1, QStringLiteral("Config_ChannelName"));
        const QString first = key.propertyName();
        const QString again = CDevicePropertyKey(key).propertyName();
        QCOMPARE(again, QStringLiteral("Config_ChannelName"));
        QVERIFY(again.isSharedWith(first));
        // A text the caller changes is its own: the next read is the name as held.
        QString changed = key.propertyName();
        changed[0] = QLatin1Char('X');
        QCOMPARE(key.propertyName(), QStringLiteral("Config_ChannelName"));
        // Names of the whole field, with Latin-1 letters, names that differ only at their end
        // and the empty name read as they were written, also past what the thread keeps (far
        // more names than the drivers have), read once and again.
        QStringList names { QString(50, QLatin1Char('n')), QStringLiteral("caf\u00e9"), QStringLiteral("Gain"),
                            QStringLiteral("Gai"), QStringLiteral("GainA"), QString() };
        for (int i = 0; i < 3000; ++i)
            names << QStringLiteral("Name_%1").arg(i);
        for (int round = 0; round < 2; ++round) {
            for (const QString &name : qAsConst(names)) {
                key.setPropertyName(name);
                const QString read = key.propertyName();
                QVERIFY2(read == name && !read.isNull(), qPrintable(name));
            }
        }
        // Another thread reads the same names as they are.
        bool sameOnAnother = false;
        std::unique_ptr<QThread> other(QThread::create([&names, &sameOnAnother] {
            CDevicePropertyKey own(3, 1, QString());
            sameOnAnother = true;
            for (const QString &name : qAsConst(names)) {
                own.setPropertyName(name);
                sameOnAnother = sameOnAnother && own.propertyName() == name;
            }
        }));
        other->start();
        QVERIFY(other->wait(60000));
        QVERIFY(sameOnAnother);
    }

    void initialStateAndFactory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("className");
        const QByteArray names[] = {
            QByteArray(),
            typeid(CDeviceKey).name(),
            typeid(CDeviceChannelKey).name(),
            typeid(CDeviceChannelRemIdKey).name(),
            typeid(CDevicePropertyKey).name(),
            typeid(CDevicePropertyRemIdKey).name(),
            typeid(CGroupKey).name(),
            typeid(CGroupPropertyKey).name(),
            typeid(CRemoteItemKey).name(),
            typeid(CViewKey).name(),
            typeid(CPropertyBaseKey).name(),
            typeid(CSnapshotKey).name(),
            typeid(CSourceGroupKey).name(),
            typeid(CLoudspeakerKey).name(),
            typeid(CTarvexDataKey).name(),
        };
        for (int kind = 0; kind <= 15; ++kind)
            QTest::addRow("kind %d", kind) << kind << (kind < 15 ? names[kind] : QByteArray());
    }

    void initialStateAndFactory()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, className);

        QByteArray expected(70, '\0');
        expected[0] = char(kind);
        if (kind == 3 || kind == 5) {
            expected[4] = char(0xFF);
            expected[5] = char(0x3F);
        }
        const CKey key { KeyType(kind) };
        QCOMPARE(key.toByteArray().toHex(), expected.toHex());

        if (className.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Invalid parameter 'type' in "
                                                           "createObject: %1")
                                                .arg(kind)));
            QVERIFY(!CKey::createObject(KeyType(kind)));
            return;
        }
        std::unique_ptr<CKey> made(CKey::createObject(KeyType(kind)));
        QVERIFY(made);
        QCOMPARE(QByteArray(typeid(*made).name()), className);
        QCOMPARE(made->toByteArray(), expected);

        // Every typed class's default constructor gives the same state.
        std::unique_ptr<CKey> copy(CKey::createObject(KeyType(kind)));
        *copy = key;
        QCOMPARE(*copy, key);
    }

    void fieldAccess_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind <= 16; ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }

    void fieldAccess()
    {
        QFETCH(int, kind);
        const QStringList held = heldFields(kind);
        CKey key { KeyType(kind) };
        for (const Field &f : fields()) {
            const QByteArray before = key.toByteArray();
            if (held.contains(QLatin1String(f.name))) {
                f.set(key);
                QCOMPARE(f.get(key), f.sample);
                continue;
            }
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("%1 accessing non valid member.").arg(QLatin1String(f.setter))));
            f.set(key);
            QCOMPARE(key.toByteArray(), before);
            QCOMPARE(f.get(key), f.fallback);
        }
    }

    void clear()
    {
        CKey key = filledKey(5);
        key.clear(false);
        QCOMPARE(key, CKey(KeyType::DevicePropertyRemId));
        key.clear(true);
        QCOMPARE(key.type(), KeyType::None);
        QCOMPARE(key.toByteArray(), QByteArray(70, '\0'));
    }

    void isValid_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<bool>("valid");

        QTest::newRow("untyped") << CKey() << false;
        QTest::newRow("above 14") << CKey(KeyType(15)) << false;
        for (int kind = 1; kind <= 14; ++kind) {
            QTest::addRow("kind %d filled", kind) << filledKey(kind) << true;
            QTest::addRow("kind %d initial", kind) << CKey(KeyType(kind)) << false;
        }
        QTest::newRow("property 12/3/Gain/5")
            << CKey(CDevicePropertyKey(12, 3, QStringLiteral("Gain"), 5)) << true;
        QTest::newRow("property channel 0")
            << CKey(CDevicePropertyKey(12, 0, QStringLiteral("Gain"), 0)) << true;
        QTest::newRow("property record 0xFFFF")
            << CKey(CDevicePropertyKey(12, 3, QStringLiteral("Gain"), 0xFFFF)) << false;
        QTest::newRow("property empty name")
            << CKey(CDevicePropertyKey(12, 3, QString(), 5)) << false;
        QTest::newRow("property channel -1")
            << CKey(CDevicePropertyKey(12, -1, QStringLiteral("Gain"), 5)) << false;
        QTest::newRow("property no device")
            << CKey(CDevicePropertyKey(0, 3, QStringLiteral("Gain"), 5)) << false;
        QTest::newRow("remote-id channel subnet 99")
            << CKey(CDeviceChannelRemIdKey(CRemId(99, 0), 0)) << true;
        QTest::newRow("remote-id channel subnet 100")
            << CKey(CDeviceChannelRemIdKey(CRemId(100, 1), 0)) << false;
        CPropertyBaseKey nameOnly;
        nameOnly.setPropertyName(QStringLiteral("Gain"));
        nameOnly.setRecordNumber(0xFFFF);
        QTest::newRow("property base ignores the record") << CKey(nameOnly) << true;
        QTest::newRow("tarvex slot only") << CKey(CTarvexDataKey(5, 0)) << false;
        QTest::newRow("tarvex loudspeaker only") << CKey(CTarvexDataKey(0, 9)) << false;
    }

    void isValid()
    {
        QFETCH(CKey, key);
        QFETCH(bool, valid);
        QCOMPARE(key.isValid(), valid);
    }

    // Every pair of kinds: the result of the conversion against the table of shared
    // fields, built here with the setters.
    void conversion()
    {
        struct Row
        {
            int target;
            int source;
            QStringList taken;
        };
        const QVector<Row> table = {
            { 1, 2, { "device" } },
            { 1, 4, { "device" } },
            { 2, 1, { "device" } },
            { 2, 4, { "device", "channel" } },
            { 3, 5, { "remId", "channel" } },
            { 4, 1, { "device" } },
            { 4, 2, { "device", "channel" } },
            { 4, 3, { "channel" } },
            { 4, 5, { "channel", "name", "record" } },
            { 4, 10, { "name", "record" } },
            { 5, 2, { "channel" } },
            { 5, 3, { "remId", "channel" } },
            { 5, 4, { "channel", "name", "record" } },
            { 5, 10, { "name", "record" } },
            { 6, 7, { "group" } },
            { 7, 6, { "group" } },
            { 7, 10, { "name", "record" } },
            { 10, 4, { "name", "record" } },
            { 10, 5, { "name", "record" } },
            { 10, 7, { "name", "record" } },
        };
        for (int target = 0; target <= 15; ++target) {
            for (int source = 0; source <= 15; ++source) {
                const CKey other = filledKey(source);
                CKey built { KeyType(target) };
                for (const Row &row : table) {
                    if (row.target == target && row.source == source) {
                        for (const QString &name : row.taken)
                            fieldNamed(name).set(built);
                    }
                }
                // Same kind and untyped targets become exact copies.
                const CKey expected(target == source || target == 0 ? other : built);
                // Start from a filled key: whatever it held before must not survive.
                CKey converted = filledKey(target);
                converted = other;
                QVERIFY2(converted == expected,
                         qPrintable(QStringLiteral("%1 <- %2").arg(target).arg(source)));
                QVERIFY(CKey(KeyType(target), other) == expected);
            }
        }
    }

    void conversionEdgeCases()
    {
        CPropertyBaseKey base;
        base = CGroupPropertyKey(17, QStringLiteral("Gain"), 5);
        QCOMPARE(base.propertyName(), QStringLiteral("Gain"));
        QCOMPARE(base.recordNumber(), quint16(5));

        const CDevicePropertyKey fromChannel(CDeviceChannelKey(12, 3));
        QCOMPARE(fromChannel.deviceId(), quint16(12));
        QCOMPARE(fromChannel.channelNumber(), 3);
        QCOMPARE(fromChannel.recordNumber(), quint16(0));
        QVERIFY(fromChannel.propertyName().isEmpty());
        QVERIFY(!fromChannel.isValid());

        // A typed key assigned from a plain key converts as well.
        CGroupKey group;
        group = CKey(CGroupPropertyKey(17, QStringLiteral("Gain"), 5));
        QCOMPARE(group, CKey(CGroupKey(17)));
    }

    void equalityAndHash()
    {
        CKey plain(KeyType::Device);
        plain.setDeviceId(12);
        const CDeviceKey typed(12);
        QVERIFY(plain == typed);
        QVERIFY(!(plain != typed));
        QCOMPARE(qHash(plain), qHash(typed));
        QVERIFY(CDeviceKey(12) != CDeviceChannelKey(12, 0));
        QVERIFY(CDeviceKey(12) != CDeviceKey(13));

        // The whole data block is hashed (a key differing in any field or byte of its name
        // hashes apart in this sample), and a table's seed only turns the bits over.
        for (uint seed : { 0u, 1u, 0xDEADBEEFu }) {
            const CKey key = filledKey(7);
            QCOMPARE(qHash(key, seed), qHash(key, 0) ^ seed);
        }
        QSet<uint> hashes;
        for (int channel = 0; channel < 8; ++channel) {
            for (const QString &name : { QStringLiteral("Gain"), QStringLiteral("Gaio"), QStringLiteral("Mute") }) {
                hashes.insert(qHash(CDevicePropertyKey(12, channel, name, 5)));
                hashes.insert(qHash(CDevicePropertyKey(13, channel, name, 5)));
            }
        }
        QCOMPARE(hashes.size(), 48);

        QHash<CKey, int> byKey;
        for (int kind = 0; kind <= 14; ++kind)
            byKey.insert(filledKey(kind), kind);
        QCOMPARE(byKey.size(), 15);
        QCOMPARE(byKey.value(CDevicePropertyKey(12, 3, QStringLiteral("Gain"), 5), -1), 4);
        QCOMPARE(byKey.value(CTarvexDataKey(26, 25), -1), 14);
        QSet<CDevicePropertyKey> set { CDevicePropertyKey(1, 0, QStringLiteral("A"), 0) };
        QVERIFY(set.contains(CDevicePropertyKey(1, 0, QStringLiteral("A"), 0)));

        // A plain key converts on its way into a table of typed keys.
        QHash<CDevicePropertyKey, int> pending;
        pending.insert(CDevicePropertyKey(1, 0, QStringLiteral("A"), 0), 1);
        const CKey plainProperty = CDevicePropertyKey(1, 0, QStringLiteral("A"), 0);
        QCOMPARE(pending.take(plainProperty), 1);
    }

    void metaType()
    {
        const int id = qRegisterMetaType<CKey>();
        QCOMPARE(QByteArray(QMetaType::typeName(id)),
                 QByteArray("quorvel::CoreLib::DataTypes::CKey"));
        const CKey key = filledKey(4);
        const QVariant variant = QVariant::fromValue(key);
        QCOMPARE(variant.value<CKey>(), key);
    }

    void binaryForm_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray header = QByteArray::fromHex("00000010"
                                                      "0043004b006500790044006100740061"
                                                      "00000001");
        QTest::newRow("tarvex data, big endian")
            << CKey(CTarvexDataKey(0x0102030405060708ull, 0x1112131415161718ull))
            << int(QDataStream::BigEndian)
            << header +
                QByteArray::fromHex("000e"
                                    "0102030405060708"
                                    "15161718"
                                    "11121314") +
                QByteArray(50, '\0');
        QTest::newRow("device property, little endian")
            << CKey(CDevicePropertyKey(0x1234, -2, QStringLiteral("Gain"), 5))
            << int(QDataStream::LittleEndian)
            << QByteArray::fromHex("10000000"
                                   "43004b00650079004400610074006100"
                                   "01000000"
                                   "0400"
                                   "3412000000000000"
                                   "feffffff"
                                   "05000000") +
                QByteArray("Gain") + QByteArray(46, '\0');
    }

    void binaryForm()
    {
        QFETCH(CKey, key);
        QFETCH(int, order);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = written(key, QDataStream::ByteOrder(order));
        QCOMPARE(bytes.toHex(), expected.toHex());

        QDataStream in(bytes);
        in.setByteOrder(QDataStream::ByteOrder(order));
        CKey back(KeyType::Group);
        back.serializeBinary(in, true);
        QCOMPARE(back, key);
    }

    void binaryRoundTrip_data()
    {
        QTest::addColumn<CKey>("key");
        for (int kind = 0; kind <= 15; ++kind)
            QTest::addRow("kind %d", kind) << filledKey(kind);
        QTest::newRow("remote-id initial") << CKey(KeyType::DeviceChannelRemId);
        QTest::newRow("full name") << CKey(CPropertyBaseKey(QString(50, QLatin1Char('z')) + "/0"));
    }

    void binaryRoundTrip()
    {
        QFETCH(CKey, key);
        CKey back = filledKey(9);
        readInto(back, written(key, QDataStream::BigEndian));
        QCOMPARE(back.toByteArray().toHex(), key.toByteArray().toHex());
    }

    void binaryReadStops_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("changes");

        const QByteArray good = written(filledKey(4), QDataStream::BigEndian);
        QByteArray otherType;
        {
            QDataStream out(&otherType, QIODevice::WriteOnly);
            out << QStringLiteral("CKeyDatum");
            otherType += good.mid(4 + 16);
        }
        QByteArray version0 = good;
        version0[20 + 3] = 0;
        QByteArray version7 = good;
        version7[20 + 3] = 7;

        QTest::newRow("valid") << good << true;
        QTest::newRow("other type text") << otherType << false;
        QTest::newRow("version 0") << version0 << false;
        QTest::newRow("version 7 goes on") << version7 << true;
        QTest::newRow("empty stream") << QByteArray() << false;
    }

    void binaryReadStops()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, changes);
        const CKey before = filledKey(13);
        CKey key = before;
        readInto(key, bytes);
        QCOMPARE(key, changes ? filledKey(4) : before);
    }

    void binaryKindIsUnsigned16()
    {
        QByteArray bytes = written(CKey(KeyType::Device), QDataStream::BigEndian);
        bytes[24] = char(0xFF);
        bytes[25] = char(0xFF);
        CKey key;
        readInto(key, bytes);
        QCOMPARE(quint32(key.type()), 0xFFFFu);
        QVERIFY(!key.isValid());
    }
};

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
