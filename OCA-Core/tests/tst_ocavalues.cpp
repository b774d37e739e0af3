// Value layer: strings, blobs, bit strings, containers, enumerations, comparisons and the
// time of day, with the OCP.1 primitive encoding.

#include "support/Ocp1TestBytes.h"

#include "OcaBitstring.h"
#include "OcaBlob.h"
#include "OcaComponent.h"
#include "OcaEncoding.h"
#include "OcaLibAccess.h"
#include "OcaLibVolType.h"
#include "OcaList.h"
#include "OcaList2D.h"
#include "OcaMap.h"
#include "OcaMuteState.h"
#include "OcaPortID.h"
#include "OcaStatus.h"
#include "OcaTimeOfDay.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace {
// Reads T from the bytes and reports ok, the bytes consumed and the value's text.
template<typename T> QString ReadText(QByteArray const &bytes, bool &ok, unsigned int &consumed)
{
    T value = GetDefaultValue<T>();
    ok = Ocp1Unmarshal(bytes, value, &consumed);
    return QString::fromUtf8(ValueToString(value).GetValue());
}
} // namespace

class TestOcaValues : public QObject
{
    Q_OBJECT

private slots:
    void primitivesEncodeBigEndian()
    {
        QCOMPARE(Ocp1Marshal(1.0f), Ocp1Hex("3F 80 00 00"));
        QCOMPARE(Ocp1Marshal(1.0), Ocp1Hex("3F F0 00 00 00 00 00 00"));
        QCOMPARE(Ocp1Marshal(static_cast<unsigned short>(0x1234)), Ocp1Hex("12 34"));
        QCOMPARE(Ocp1Marshal(-2), Ocp1Hex("FF FF FF FE"));
        QCOMPARE(Ocp1Marshal(0x0102030405060708ll), Ocp1Hex("01 02 03 04 05 06 07 08"));
        QCOMPARE(Ocp1Marshal(true), Ocp1Hex("01"));

        bool flag = false;
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("02"), flag));
        QVERIFY(flag);
        double d = 0;
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("3F F0 00 00 00 00 00 00"), d));
        QCOMPARE(d, 1.0);
    }

    void shortPrimitiveReadChangesNothing()
    {
        Ocp1Reader reader;
        QByteArray const bytes = Ocp1Hex("01 02 03");
        unsigned int left = 3;
        unsigned char const *cursor = reinterpret_cast<unsigned char const *>(bytes.constData());
        unsigned int value = 77;
        QVERIFY(!reader.Read(left, &cursor, value));
        QCOMPARE(left, 3u);
        QCOMPARE(static_cast<void const *>(cursor), static_cast<void const *>(bytes.constData()));
        QCOMPARE(value, 77u);
    }

    void stringWireForm()
    {
        // Four characters, two of them two bytes long: count 4, six bytes.
        OcaString const text("aébü");
        QCOMPARE(text.GetLength(), static_cast<unsigned short>(4));
        QCOMPARE(Ocp1Marshal(text), Ocp1Hex("00 04 61 C3 A9 62 C3 BC"));
        QCOMPARE(Ocp1Marshal(OcaString()), Ocp1Hex("00 00"));
        OcaString empty("x");
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 00"), empty));
        QVERIFY(empty == OcaString());
    }

    void stringRepairsIllFormedText()
    {
        OcaString const repaired("\xFF\x41");
        QCOMPARE(QByteArray(repaired.GetValue()), QByteArray("\x07\x41"));
        QVERIFY(!repaired.IsValid());
        OcaString const plain("\x07\x41");
        QVERIFY(plain.IsValid());
        QVERIFY(repaired != plain);
    }

    void stringReadFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("stray continuation byte") << Ocp1Hex("00 01 80");
        QTest::newRow("three characters, two bytes") << Ocp1Hex("00 03 61 62");
        QTest::newRow("sequence cut short") << Ocp1Hex("00 01 E2 82");
        QTest::newRow("overlong form") << Ocp1Hex("00 01 C0 AF");
        QTest::newRow("count only half there") << Ocp1Hex("00");
        QTest::newRow("huge count, no bytes") << Ocp1Hex("FF FF");
    }
    void stringReadFailures()
    {
        QFETCH(QByteArray, bytes);
        OcaString text("old");
        unsigned int consumed = 1;
        QVERIFY(!Ocp1Unmarshal(bytes, text, &consumed));
        QCOMPARE(consumed, 0u);
        QCOMPARE(QByteArray(text.GetValue()), QByteArray());
    }

    void stringAppendKeepsFlag()
    {
        OcaString text("\xFF");
        text += OcaString("b");
        QVERIFY(!text.IsValid());
        QCOMPARE(QByteArray(text.GetValue()),
                 QByteArray("\x07"
                            "b"));
    }

    void blobBoundsItsAllocation()
    {
        OcaBlob blob(2, reinterpret_cast<unsigned char const *>("ab"));
        unsigned int consumed = 1;
        // Declares 65535 bytes where three follow.
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("FF FF 01 02 03"), blob, &consumed));
        QCOMPARE(consumed, 0u);
        QCOMPARE(blob.GetDataSize(), static_cast<unsigned short>(0));
        QVERIFY(blob.GetData() == nullptr);
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 00"), blob));
        QVERIFY(blob == OcaBlob());
    }

    void bitstringLayout()
    {
        OcaBitstring bits(9);
        QCOMPARE(bits.GetNrBytes(), static_cast<unsigned short>(2));
        bits.SetBit(8, true);
        bits.SetBit(0, true);
        bits.SetBit(9, true);
        QVERIFY(bits.GetBit(8));
        QVERIFY(!bits.GetBit(9));
        QCOMPARE(Ocp1Marshal(bits), Ocp1Hex("00 09 80 80"));
        bits.SetBit(0, false);
        QCOMPARE(Ocp1Marshal(bits), Ocp1Hex("00 09 00 80"));

        QVERIFY(OcaBitstring() == OcaBitstring(0));
        unsigned char const a = 0xE0;
        unsigned char const b = 0xE1;
        QVERIFY(OcaBitstring(3, &a) != OcaBitstring(3, &b));
    }

    void listReadIsAllOrNothing()
    {
        unsigned int const items[] = { 9, 8 };
        OcaList<unsigned int> list(2, items);
        unsigned int consumed = 1;
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 03 00 00 00 01 00 00 00 02"), list, &consumed));
        QCOMPARE(consumed, 0u);
        QCOMPARE(list.GetCount(), static_cast<unsigned short>(0));
        // A count far beyond the bytes present is refused before anything is allocated.
        OcaList<OcaString> strings;
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("FF FF 00 00"), strings));
        OcaList<OcaPortID> ports;
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 01 00 00 05"), ports)); // mode 0 refused
        QCOMPARE(ports.GetCount(), static_cast<unsigned short>(0));
    }

    void listEditing()
    {
        OcaList<unsigned short> list;
        list.Add(1);
        list.Add(3);
        list.Insert(1, 2);
        list.RemoveElement(3);
        QVERIFY(list.Contains(2));
        list.RemovePosition(0);
        QCOMPARE(list.GetCount(), static_cast<unsigned short>(1));
        QCOMPARE(list.GetItem(0), static_cast<unsigned short>(2));
        float const nan = std::numeric_limits<float>::quiet_NaN();
        QVERIFY(OcaList<float>(1, &nan) != OcaList<float>(1, &nan));
    }

    void list2DBoundsItsDimensions()
    {
        OcaList2D<unsigned int> grid;
        // 65535 x 65535 items declared, 4 bytes present.
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("FF FF FF FF 00 00 00 01"), grid));
        QCOMPARE(grid.GetNrCols(), static_cast<unsigned short>(0));
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 01 00 02 00 00 00 01"), grid));
        QCOMPARE(grid.GetNrRows(), static_cast<unsigned short>(0));
        QVERIFY(grid.GetItems().empty());
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 01 00 02 00 00 00 01 00 00 00 02"), grid));
        QCOMPARE(grid.GetItems().size(), std::size_t(2));
    }

    void mapKeepsFirstValueOfRepeatedKey()
    {
        OcaMap<unsigned short, OcaPortID> map;
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 02 00 07 01 00 01 00 07 02 00 02"), map));
        QCOMPARE(map.GetCount(), static_cast<unsigned short>(1));
        QCOMPARE(map.GetEntries().at(7).GetMode(), OCAPORTMODE_INPUT);
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 02 00 07 01 00 01"), map));
        QCOMPARE(map.GetCount(), static_cast<unsigned short>(0));
    }

    void enumerationRanges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::newRow("status 15") << 0 << Ocp1Hex("0F") << true << "15";
        QTest::newRow("status 16") << 0 << Ocp1Hex("10") << false << "OK";
        QTest::newRow("status 14") << 0 << Ocp1Hex("0E") << true << "BufferOverflow";
        QTest::newRow("lib access 0") << 1 << Ocp1Hex("00") << false << "None";
        QTest::newRow("lib access 3") << 1 << Ocp1Hex("03") << true << "Full";
        QTest::newRow("lib vol type 0") << 2 << Ocp1Hex("00") << true << "0";
        QTest::newRow("lib vol type 3") << 2 << Ocp1Hex("03") << false << "ParamSet";
        QTest::newRow("encoding 255") << 3 << Ocp1Hex("FF") << true << "255";
        QTest::newRow("component 0") << 4 << Ocp1Hex("00 00") << true << "BootLoader";
        QTest::newRow("component 7") << 4 << Ocp1Hex("00 07") << true << "7";
        QTest::newRow("component short") << 4 << Ocp1Hex("00") << false << "BootLoader";
    }
    void enumerationRanges()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        bool ok = false;
        unsigned int consumed = 0;
        QString read;
        switch (kind) {
        case 0:
            read = ReadText<OcaStatus>(bytes, ok, consumed);
            break;
        case 1:
            read = ReadText<OcaLibAccess>(bytes, ok, consumed);
            break;
        case 2:
            read = ReadText<OcaLibVolType>(bytes, ok, consumed);
            break;
        case 3:
            read = ReadText<OcaEncoding>(bytes, ok, consumed);
            break;
        default:
            read = ReadText<OcaComponent>(bytes, ok, consumed);
            break;
        }
        QCOMPARE(ok, accepted);
        QCOMPARE(consumed, accepted ? static_cast<unsigned int>(bytes.size()) : 0u);
        QCOMPARE(read, text);
    }

    void enumerationWireAndText()
    {
        QCOMPARE(Ocp1Marshal(static_cast<OcaComponent>(7)), Ocp1Hex("00 07"));
        QCOMPARE(Ocp1Marshal(OCASTATUS_BAD_FORMAT), Ocp1Hex("04"));
        QCOMPARE(QByteArray(ValueToString(static_cast<OcaMuteState>(300)).GetValue()),
                 QByteArray("44"));
        QCOMPARE(GetDefaultValue<OcaLibVolType>(), OCALIBVOLTYPE_PARAM_SET);
        QCOMPARE(GetDefaultValue<OcaPortMode>(), static_cast<OcaPortMode>(0));
    }

    void primitiveTexts()
    {
        QCOMPARE(QByteArray(ValueToString(static_cast<signed char>(-5)).GetValue()),
                 QByteArray("-5"));
        QCOMPARE(QByteArray(ValueToString(18446744073709551615ull).GetValue()),
                 QByteArray("18446744073709551615"));
        QCOMPARE(QByteArray(ValueToString(-9000000000ll).GetValue()), QByteArray("-9000000000"));
        QCOMPARE(QByteArray(ValueToString(0.5f).GetValue()), QByteArray("0.500000"));
        QCOMPARE(QByteArray(ValueToString(false).GetValue()), QByteArray("false"));
        // The largest double still fits its text form.
        QCOMPARE(QByteArray(ValueToString(1e308).GetValue()).size(), 316);
    }

    void compareValueTolerances()
    {
        QVERIFY(!CompareValue(1.0f, 1.0000001f));
        QVERIFY(CompareValue(0.0f, 1e-17f));
        float const nan = std::numeric_limits<float>::quiet_NaN();
        QVERIFY(!CompareValue(nan, nan));
        QVERIFY(!CompareValue(1.0, 1.0 + 1e-10));
        QVERIFY(CompareValue(2.0, 2.0));
    }

    void timeOfDayRoundTrip()
    {
        QByteArray const savedTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        unsigned int const fraction = 0x80000000u;
        unsigned long long const time = CreateTimeOfDay(2016, 3, 1, 12, 30, 15, fraction);
        // 2016-03-01 11:30:15 UTC in NTP seconds.
        QCOMPARE(time >> 32, 3665820615ull);
        unsigned short year = 0;
        unsigned char month = 0, day = 0, hour = 0, minute = 0, second = 0;
        unsigned int frac = 0;
        QVERIFY(ParseTimeOfDay(time, year, month, day, hour, minute, second, frac));
        QCOMPARE(year, static_cast<unsigned short>(2016));
        QCOMPARE(int(month), 3);
        QCOMPARE(int(day), 1);
        QCOMPARE(int(hour), 12);
        QCOMPARE(int(minute), 30);
        QCOMPARE(int(second), 15);
        QCOMPARE(frac, fraction);
        if (savedTz.isNull()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", savedTz);
        }
        tzset();
    }
};

QTEST_GUILESS_MAIN(TestOcaValues)
#include "tst_ocavalues.moc"
