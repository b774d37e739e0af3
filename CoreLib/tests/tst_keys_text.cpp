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

#include <QtTest>

using namespace quorvel::CoreLib::DataTypes;

namespace {

const QString Gain = QStringLiteral("Gain");
const CRemId Rem305(3, 5);

CKey propertyBase(const QString &name, quint16 record)
{
    CPropertyBaseKey key;
    key.setPropertyName(name);
    key.setRecordNumber(record);
    return key;
}

// One key of every kind, by kind number, with its own text form.
struct Sample
{
    CKey key;
    QString text;
};

QVector<Sample> samples()
{
    return {
        { CKey(), QString() },
        { CDeviceKey(12), "12" },
        { CDeviceChannelKey(12, 3), "12/3" },
        { CDeviceChannelRemIdKey(Rem305, 3), "3.05/3" },
        { CDevicePropertyKey(12, 3, Gain, 5), "12/3/Gain/5" },
        { CDevicePropertyRemIdKey(Rem305, 3, Gain, 5), "3.05/3/Gain/5" },
        { CGroupKey(17), "17" },
        { CGroupPropertyKey(17, Gain, 5), "17/Gain/5" },
        { CRemoteItemKey(21), "21" },
        { CViewKey(22), "22" },
        { propertyBase(Gain, 5), "Gain/5" },
        { CSnapshotKey(23), "23" },
        { CSourceGroupKey(24), "24" },
        { CLoudspeakerKey(25), "25" },
        { CTarvexDataKey(26, 25), "26/25" },
    };
}

} // namespace

class TestKeysText : public QObject
{
    Q_OBJECT

private slots:
    void toString_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");

        const QVector<Sample> all = samples();
        for (int kind = 1; kind < all.size(); ++kind) {
            QTest::addRow("own form %d", kind) << all[kind].key << 0 << all[kind].text;
            QTest::addRow("own form %d by number", kind) << all[kind].key << kind << all[kind].text;
        }
        const CKey property = all[4].key;
        QTest::newRow("untyped") << CKey() << 0 << QString();
        QTest::newRow("untyped as form 4") << CKey() << 4 << QString();
        QTest::newRow("form above 14 is the own form") << property << 99 << "12/3/Gain/5";
        QTest::newRow("property as device") << property << 1 << "12";
        QTest::newRow("property as channel") << property << 2 << "12/3";
        QTest::newRow("property as property base") << property << 10 << "Gain/5";
        QTest::newRow("channel as property") << all[2].key << 4 << "12/3//65535";
        QTest::newRow("device as remote-id channel") << all[1].key << 3 << "255.63/-1";
        QTest::newRow("group property as group") << all[7].key << 6 << "17";
        QTest::newRow("group as device: no text") << all[6].key << 1 << QString();
        QTest::newRow("group as channel") << all[6].key << 2 << "/-1";
        QTest::newRow("remote-id property as property") << all[5].key << 4 << "/3/Gain/5";
        QTest::newRow("negative channel") << CKey(CDeviceChannelKey(12, -4)) << 0 << "12/-4";
        QTest::newRow("largest id") << CKey(CViewKey(~quint64(0))) << 0 << "18446744073709551615";
        QTest::newRow("placeholders in a name stay")
            << propertyBase("a%1%2b", 2) << 0 << "a%1%2b/2";
    }

    void toString()
    {
        QFETCH(CKey, key);
        QFETCH(int, form);
        QFETCH(QString, expected);
        const QString text = key.toString(KeyType(form));
        QCOMPARE(text, expected);
        QCOMPARE(text.isNull(), expected.isNull());
    }

    void partialForms_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<QString>("deviceChannel");
        QTest::addColumn<QString>("channelProperty");

        const QVector<Sample> all = samples();
        QTest::newRow("device") << all[1].key << QString() << QString();
        QTest::newRow("channel") << all[2].key << "12/3" << QString();
        QTest::newRow("property") << all[4].key << "12/3"
                                  << "3/Gain/5";
        QTest::newRow("remote-id property") << all[5].key << QString() << "3/Gain/5";
        QTest::newRow("group property") << all[7].key << QString() << QString();
    }

    void partialForms()
    {
        QFETCH(CKey, key);
        QFETCH(QString, deviceChannel);
        QFETCH(QString, channelProperty);
        QCOMPARE(key.toDeviceChannelString(), deviceChannel);
        QCOMPARE(key.toDeviceChannelString().isNull(), deviceChannel.isNull());
        QCOMPARE(key.toChannelPropertyString(), channelProperty);
        QCOMPARE(key.toChannelPropertyString().isNull(), channelProperty.isNull());
    }

    // A text that no form parses tells accepted forms (the key is reset) from forms the
    // kind does not accept (the key is left alone).
    void acceptanceMatrix()
    {
        const QVector<QVector<int>> accepted = {
            {},       { 1, 2, 4 },  { 1, 2, 4, 5 }, { 3, 5 }, { 1, 2, 4, 5, 10 }, { 3, 4, 5, 10 },
            { 6, 7 }, { 6, 7, 10 }, { 8 },          { 9 },    { 4, 7, 10 },       { 11 },
            { 12 },   { 13 },       { 14 },
        };
        QVector<Sample> all = samples();
        all.append({ CKey(KeyType(15)), QString() });
        for (int kind = 0; kind < all.size(); ++kind) {
            for (int form = 0; form <= 15; ++form) {
                CKey key = all[kind].key;
                const int used = form == 0 ? kind : form;
                CKey expected = all[kind].key;
                if (kind == 0)
                    expected = CKey(KeyType(used));
                else if (kind < 15 && accepted[kind].contains(used))
                    expected = CKey(KeyType(kind));
                const QString where = QStringLiteral("kind %1 form %2").arg(kind).arg(form);
                QVERIFY2(!key.fromString(QStringLiteral("x"), KeyType(form)), qPrintable(where));
                QVERIFY2(key == expected, qPrintable(where));
            }
        }
    }

    void fromString_data()
    {
        QTest::addColumn<CKey>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<CKey>("expected");

        const CKey property = CDevicePropertyKey(12, 3, Gain, 5);
        const CKey oldProperty = CDevicePropertyKey(7, 1, "Old", 9);
        const CKey oldRemProperty = CDevicePropertyRemIdKey(Rem305, 1, "Old", 9);
        const CKey oldGroupProperty = CGroupPropertyKey(9, "Old", 2);

        QTest::newRow("channel") << CKey(CDeviceChannelKey()) << "12/3" << 0 << true
                                 << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("channel, bad number")
            << CKey(CDeviceChannelKey(7, 1)) << "12/x" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, one part")
            << CKey(CDeviceChannelKey(7, 1)) << "12" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, empty text")
            << CKey(CDeviceChannelKey(7, 1)) << "" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, empty device")
            << CKey(CDeviceChannelKey(7, 1)) << "/3" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, three parts")
            << CKey(CDeviceChannelKey(7, 1)) << "1/2/3" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, signs and spaces as a number conversion takes them")
            << CKey(CDeviceChannelKey(7, 1)) << "+12/ 3 " << 0 << true << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("channel, ten digits") << CKey(CDeviceChannelKey(7, 1)) << "12/0000000003" << 0 << true
                                             << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("channel, past the int range")
            << CKey(CDeviceChannelKey(7, 1)) << "12/2147483648" << 0 << false << CKey(CDeviceChannelKey());
        QTest::newRow("channel, negative") << CKey(CDeviceChannelKey()) << "12/-3" << 0 << true
                                           << CKey(CDeviceChannelKey(12, -3));
        QTest::newRow("channel from form 4") << CKey(CDeviceChannelKey(7, 1)) << "12/3/Gain/5" << 4
                                             << true << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("channel takes only the channel of form 5")
            << CKey(CDeviceChannelKey(7, 1)) << "x/4/Gain/y" << 5 << true
            << CKey(CDeviceChannelKey(7, 4));

        QTest::newRow("device id keeps low 16 bits")
            << CKey(CDeviceKey()) << "70000" << 0 << true << CKey(CDeviceKey(4464));
        QTest::newRow("device takes nothing from form 2")
            << CKey(CDeviceKey(7)) << "12/3" << 2 << true << CKey(CDeviceKey(7));
        QTest::newRow("device, form 2 needs two parts")
            << CKey(CDeviceKey(7)) << "12" << 2 << false << CKey(CDeviceKey());
        QTest::newRow("device takes the device of form 4")
            << CKey(CDeviceKey(7)) << "12/x/G/y" << 4 << true << CKey(CDeviceKey(12));

        QTest::newRow("property") << CKey(CDevicePropertyKey()) << "12/3/Gain/5" << 0 << true
                                  << property;
        QTest::newRow("property, record -1") << CKey(CDevicePropertyKey()) << "1/0/G/-1" << 0
                                             << true << CKey(CDevicePropertyKey(1, 0, "G", 65535));
        QTest::newRow("property, empty name") << CKey(CDevicePropertyKey()) << "1/0//2" << 0 << true
                                              << CKey(CDevicePropertyKey(1, 0, QString(), 2));
        QTest::newRow("property, bare number")
            << oldProperty << "12" << 0 << false << CKey(CDevicePropertyKey());
        QTest::newRow("property from form 5 keeps device and record")
            << oldProperty << "3.05/3/Gain/5" << 5 << true
            << CKey(CDevicePropertyKey(7, 3, Gain, 9));
        QTest::newRow("property, form 5 record must parse")
            << oldProperty << "3.05/3/Gain/x" << 5 << false << CKey(CDevicePropertyKey());
        QTest::newRow("property from form 10")
            << property << "Lvl/1" << 10 << true << CKey(CDevicePropertyKey(12, 3, "Lvl", 1));

        QTest::newRow("remote-id channel") << CKey(CDeviceChannelRemIdKey()) << "3.05/3" << 0
                                           << true << CKey(CDeviceChannelRemIdKey(Rem305, 3));
        QTest::newRow("remote id that does not parse is no failure")
            << CKey(CDeviceChannelRemIdKey()) << "x.y/3" << 0 << true
            << CKey(CDeviceChannelRemIdKey(CRemId(quint16(0)), 3));
        QTest::newRow("remote id out of range")
            << CKey(CDeviceChannelRemIdKey(Rem305, 1)) << "3.64/3" << 0 << true
            << CKey(CDeviceChannelRemIdKey(CRemId(quint16(0x3FFF)), 3));
        QTest::newRow("remote id part empty") << CKey(CDeviceChannelRemIdKey(Rem305, 1)) << "/3"
                                              << 0 << false << CKey(CDeviceChannelRemIdKey());
        QTest::newRow("remote-id channel refuses form 5")
            << CKey(CDeviceChannelRemIdKey(Rem305, 3)) << "3.05/3/Gain/0" << 5 << false
            << CKey(CDeviceChannelRemIdKey());
        QTest::newRow("remote-id property")
            << CKey(CDevicePropertyRemIdKey()) << "3.05/3/Gain/5" << 0 << true
            << CKey(CDevicePropertyRemIdKey(Rem305, 3, Gain, 5));
        QTest::newRow("remote-id property from form 4 keeps remote id and record")
            << oldRemProperty << "12/3/Gain/5" << 4 << true
            << CKey(CDevicePropertyRemIdKey(Rem305, 3, Gain, 9));
        QTest::newRow("remote-id property refuses form 10")
            << oldRemProperty << "Gain/0" << 10 << false << CKey(CDevicePropertyRemIdKey());

        QTest::newRow("group takes nothing from form 7")
            << CKey(CGroupKey(9)) << "17/Gain/0" << 7 << true << CKey(CGroupKey(9));
        QTest::newRow("group property") << CKey(CGroupPropertyKey()) << "17/Gain/5" << 0 << true
                                        << CKey(CGroupPropertyKey(17, Gain, 5));
        QTest::newRow("group property from form 6")
            << oldGroupProperty << "18" << 6 << true << CKey(CGroupPropertyKey(18, "Old", 2));
        QTest::newRow("group property from form 10")
            << oldGroupProperty << "Gain/5" << 10 << true << CKey(CGroupPropertyKey(9, Gain, 5));
        QTest::newRow("group property, empty group part")
            << oldGroupProperty << "/Gain/5" << 0 << false << CKey(CGroupPropertyKey());

        QTest::newRow("property base takes only the name of form 4")
            << propertyBase("Old", 9) << "12/3/Gain/5" << 4 << true << propertyBase(Gain, 9);
        QTest::newRow("property base from form 7")
            << propertyBase("Old", 9) << "17/Gain/5" << 7 << true << propertyBase(Gain, 5);

        QTest::newRow("tarvex data")
            << CKey(CTarvexDataKey()) << "5/9" << 0 << true << CKey(CTarvexDataKey(5, 9));
        QTest::newRow("tarvex data, bad loudspeaker")
            << CKey(CTarvexDataKey(1, 2)) << "5/x" << 0 << false << CKey(CTarvexDataKey());
        QTest::newRow("tarvex data, one part")
            << CKey(CTarvexDataKey(1, 2)) << "5" << 0 << false << CKey(CTarvexDataKey());
        QTest::newRow("view") << CKey(CViewKey()) << "22" << 0 << true << CKey(CViewKey(22));
        QTest::newRow("view, largest id") << CKey(CViewKey()) << "18446744073709551615" << 0 << true
                                          << CKey(CViewKey(~quint64(0)));
        QTest::newRow("view, trailing letters")
            << CKey(CViewKey(3)) << "22x" << 0 << false << CKey(CViewKey());
        QTest::newRow("remote item")
            << CKey(CRemoteItemKey()) << "21" << 0 << true << CKey(CRemoteItemKey(21));
        QTest::newRow("snapshot") << CKey(CSnapshotKey()) << "23" << 0 << true
                                  << CKey(CSnapshotKey(23));
        QTest::newRow("source group")
            << CKey(CSourceGroupKey()) << "24" << 0 << true << CKey(CSourceGroupKey(24));
        QTest::newRow("loudspeaker")
            << CKey(CLoudspeakerKey()) << "25" << 0 << true << CKey(CLoudspeakerKey(25));

        QTest::newRow("untyped, own form") << CKey() << "17" << 0 << false << CKey();
        QTest::newRow("untyped becomes a group")
            << CKey() << "17" << 6 << true << CKey(CGroupKey(17));
        QTest::newRow("untyped becomes a property")
            << CKey() << "12/3/Gain/5" << 4 << true << property;
        QTest::newRow("untyped keeps the new kind on failure")
            << CKey() << "x" << 4 << false << CKey(CDevicePropertyKey());
        QTest::newRow("untyped, form above 14")
            << CKey() << "17" << 20 << false << CKey(KeyType(20));
        QTest::newRow("kind above 14")
            << CKey(KeyType(20)) << "17" << 0 << false << CKey(KeyType(20));
        QTest::newRow("form not accepted")
            << CKey(CTarvexDataKey(5, 9)) << "17" << 6 << false << CKey(CTarvexDataKey(5, 9));
    }

    void fromString()
    {
        QFETCH(CKey, start);
        QFETCH(QString, text);
        QFETCH(int, form);
        QFETCH(bool, ok);
        QFETCH(CKey, expected);
        CKey key = start;
        QCOMPARE(key.fromString(text, KeyType(form)), ok);
        QCOMPARE(key.toByteArray().toHex(), expected.toByteArray().toHex());
    }

    void roundTrip()
    {
        const QVector<Sample> all = samples();
        for (int kind = 1; kind < all.size(); ++kind) {
            const CKey &key = all[kind].key;
            QCOMPARE(CKey(KeyType(kind), key.toString(KeyType::None)), key);
        }
        // A name with "/" gives a text with one part too many.
        const CKey slash = propertyBase("a/b", 1);
        QCOMPARE(slash.toString(), QStringLiteral("a/b/1"));
        QVERIFY(!CPropertyBaseKey(slash.toString()).isValid());
    }

    void textConstructorsAndAssignment_data()
    {
        QTest::addColumn<CKey>("fromText");
        QTest::addColumn<CKey>("expected");

        QTest::newRow("device") << CKey(CDeviceKey("12")) << CKey(CDeviceKey(12));
        QTest::newRow("channel") << CKey(CDeviceChannelKey("12/3"))
                                 << CKey(CDeviceChannelKey(12, 3));
        QTest::newRow("remote-id channel")
            << CKey(CDeviceChannelRemIdKey("3.05/3")) << CKey(CDeviceChannelRemIdKey(Rem305, 3));
        QTest::newRow("property") << CKey(CDevicePropertyKey("12/3/Gain/5"))
                                  << CKey(CDevicePropertyKey(12, 3, Gain, 5));
        QTest::newRow("property, bad text")
            << CKey(CDevicePropertyKey("12")) << CKey(CDevicePropertyKey());
        QTest::newRow("remote-id property") << CKey(CDevicePropertyRemIdKey("3.05/3/Gain/5"))
                                            << CKey(CDevicePropertyRemIdKey(Rem305, 3, Gain, 5));
        QTest::newRow("group") << CKey(CGroupKey("17")) << CKey(CGroupKey(17));
        QTest::newRow("group property")
            << CKey(CGroupPropertyKey("17/Gain/5")) << CKey(CGroupPropertyKey(17, Gain, 5));
        QTest::newRow("remote item") << CKey(CRemoteItemKey("21")) << CKey(CRemoteItemKey(21));
        QTest::newRow("view") << CKey(CViewKey("22")) << CKey(CViewKey(22));
        QTest::newRow("property base") << CKey(CPropertyBaseKey("Gain/5")) << propertyBase(Gain, 5);
        QTest::newRow("snapshot") << CKey(CSnapshotKey("23")) << CKey(CSnapshotKey(23));
        QTest::newRow("source group") << CKey(CSourceGroupKey("24")) << CKey(CSourceGroupKey(24));
        QTest::newRow("loudspeaker") << CKey(CLoudspeakerKey("25")) << CKey(CLoudspeakerKey(25));
        QTest::newRow("tarvex data") << CKey(CTarvexDataKey("5/9")) << CKey(CTarvexDataKey(5, 9));
        QTest::newRow("CKey with a kind")
            << CKey(KeyType::Group, QStringLiteral("17")) << CKey(CGroupKey(17));

        CDevicePropertyKey assigned(1, 2, "Old", 3);
        assigned = QStringLiteral("12/3/Gain/5");
        QTest::newRow("assigned text")
            << CKey(assigned) << CKey(CDevicePropertyKey(12, 3, Gain, 5));
        assigned = QStringLiteral("12/3/Gain");
        QTest::newRow("assigned bad text resets") << CKey(assigned) << CKey(CDevicePropertyKey());
        CKey untyped;
        untyped = QStringLiteral("17");
        QTest::newRow("untyped assigned text stays untyped") << untyped << CKey();
    }

    void textConstructorsAndAssignment()
    {
        QFETCH(CKey, fromText);
        QFETCH(CKey, expected);
        QCOMPARE(fromText.toByteArray().toHex(), expected.toByteArray().toHex());
    }

    void namedParsers()
    {
        // The single-form parsers leave the key alone on failure; fromString resets it.
        CKey property = CDevicePropertyKey(12, 3, Gain, 5);
        const CKey before = property;
        QVERIFY(!property.parseDeviceProperty(QStringLiteral("1/2/x/y")));
        QCOMPARE(property, before);
        QVERIFY(!property.parseGroup(QStringLiteral("17")));
        QCOMPARE(property, before);
        QVERIFY(property.parseProperty(QStringLiteral("Lvl/1")));
        QCOMPARE(property, CKey(CDevicePropertyKey(12, 3, "Lvl", 1)));

        CKey remChannel = CDeviceChannelRemIdKey();
        QVERIFY(remChannel.parseRemId(QStringLiteral("3.05")));
        QCOMPARE(remChannel.remId(), Rem305);
        QVERIFY(!remChannel.parseRemId(QString()));
        QCOMPARE(remChannel.remId(), Rem305);
        CKey device = CDeviceKey(12);
        QVERIFY(!device.parseRemId(QStringLiteral("3.05")));
        CKey untyped;
        QVERIFY(untyped.parseRemId(QStringLiteral("3.05")));
        QCOMPARE(untyped, CKey());

        int number = 7;
        QVERIFY(CKey::parseIntNumber(QStringLiteral("-42"), number));
        QCOMPARE(number, -42);
        QVERIFY(!CKey::parseIntNumber(QStringLiteral("4x"), number));
        QCOMPARE(number, -42);
        quint64 id = 0;
        QVERIFY(CKey::parseQuint64Number(QStringLiteral("18446744073709551615"), id));
        QCOMPARE(id, ~quint64(0));
        QVERIFY(!CKey::parseQuint64Number(QStringLiteral("18446744073709551616"), id));
    }
};

QTEST_GUILESS_MAIN(TestKeysText)
#include "tst_keys_text.moc"
