#include "CObjectDef.h"
#include "FormatEngine.h"

#include <QtTest>

#include <cmath>
#include <cstring>

using namespace quorvel::RemLib::RemoteDriver;

class TestFormatEngine : public QObject
{
    Q_OBJECT

private slots:
    void parseDefinition_data()
    {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<char>("type");
        QTest::addColumn<uint>("bytes");
        QTest::addColumn<uint>("width");
        QTest::addColumn<uint>("precision");
        QTest::addColumn<int>("padFlags");
        QTest::addColumn<char>("byteOrder");

        QTest::newRow("%5.1d") << QByteArray("%5.1d") << 'd' << 2u << 5u << 1u << 0 << 'i';
        QTest::newRow("%ld") << QByteArray("%ld") << 'd' << 4u << 10u << 0u << 0 << 'i';
        QTest::newRow("%I64u") << QByteArray("%I64u") << 'u' << 8u << 20u << 0u << 0 << 'I';
        QTest::newRow("%D") << QByteArray("%D") << 'd' << 1u << 5u << 0u << 0 << 'i';
        QTest::newRow("%U") << QByteArray("%U") << 'u' << 1u << 5u << 0u << 0 << 'i';
        QTest::newRow("%lf") << QByteArray("%lf") << 'f' << 8u << 8u << 0u << 0 << 'i';
        QTest::newRow("%3H") << QByteArray("%3H") << 'H' << 1u << 3u << 0u << 0 << 'i';
        QTest::newRow("%+05.2x") << QByteArray("%+05.2x") << 'x' << 2u << 5u << 2u << 3 << 'i';
        QTest::newRow("%I4d") << QByteArray("%I4d") << 'd' << 2u << 5u << 0u << 0 << 'I';
        QTest::newRow("%.2f") << QByteArray("%.2f") << 'd' << 0u << 5u << 0u << 0 << 'i';
    }

    void parseDefinition()
    {
        QFETCH(QByteArray, definition);
        QFETCH(char, type);
        QFETCH(uint, bytes);
        QFETCH(uint, width);
        QFETCH(uint, precision);
        QFETCH(int, padFlags);
        QFETCH(char, byteOrder);
        VarDef_t def;
        GetFormDef(definition.constData(), &def);
        QCOMPARE(def.varType, type);
        QCOMPARE(def.byteCnt, bytes);
        QCOMPARE(def.width, width);
        QCOMPARE(def.precision, precision);
        QCOMPARE(def.padFlags, padFlags);
        QCOMPARE(def.byteOrder, byteOrder);
    }

    void parseDefinitionEdges()
    {
        VarDef_t def;
        def.longFlag = 1;
        def.byteCnt = 7;
        const char plain[] = "abc";
        QCOMPARE(GetFormDef(plain, &def), plain); // no '%': unchanged, length fields kept
        QCOMPARE(def.byteCnt, 7u);
        QCOMPARE(GetFormDef(nullptr, &def), nullstring);
        QCOMPARE(*GetFormDef("%5", &def), '\0');
        // Huge numbers saturate instead of wrapping around.
        GetFormDef("%99999999999999999999.99999999999999d", &def);
        QVERIFY(def.width > 1000000u && def.precision > 1000000u);
        QCOMPARE(IndianType(), 'i');
    }

    void format_data()
    {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("unit");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("consumed");

        auto row = [](const char *name, const char *def, const QByteArray &data, bool unit,
                      int result, const QByteArray &text, int consumed) {
            QTest::newRow(name) << QByteArray(def) << data << unit << result << text << consumed;
        };
        const QByteArray raw123("\x7B\x00", 2);
        row("signed", "%5.1d", raw123, false, 0, " 12.3", 2);
        row("negative", "%5.1d", QByteArray("\xFB\xFF", 2), false, 0, " -0.5", 2);
        row("plus", "%+5.1d", raw123, false, 0, "+12.3", 2);
        row("zero padded", "%05.1d", raw123, false, 0, "012.3", 2);
        row("left aligned", "%-5.1d", QByteArray("\x05\x00", 2), false, 0, "0.5  ", 2);
        row("left aligned unit", "%-5.1ddB", QByteArray("\x05\x00", 2), true, 0, "0.5  dB", 2);
        row("unit", "%5.1ddB", raw123, true, 0, " 12.3dB", 2);
        row("unit not asked", "%5.1ddB", raw123, false, 0, " 12.3", 2);
        // The unit text is appended as it stands, a leading '%' included.
        row("percent unit", "%d%%", QByteArray("\x32\x00", 2), true, 0, "   50%%", 2);
        row("single percent unit", "%5.1d%", raw123, true, 0, " 12.3%", 2);
        row("long", "%ld", QByteArray("\xFF\xFF\xFF\xFF", 4), false, 0, "        -1", 4);
        row("unsigned byte", "%U", QByteArray("\xC8"), false, 0, "  200", 1);
        row("signed byte", "%D", QByteArray("\xC8"), false, 0, "  -56", 1);
        row("hex", "%4X", QByteArray("\x0A\x00", 2), false, 0, "   A", 2);
        row("hex zero", "%04X", QByteArray("\x0A\x00", 2), false, 0, "000A", 2);
        row("hex plus zero", "%+04X", QByteArray("\x0A\x00", 2), false, 0, "   A", 2);
        row("bits grouped", "%+b", QByteArray("\xA5\x0F", 2), false, 0, "0000 1111 1010 0101", 2);
        row("bits", "%b", QByteArray("\x05\x00", 2), false, 0, "0000000000000101", 2);
        row("char", "%c", QByteArray("A"), false, 0, "A", 1);
        row("float", "%6.2f", QByteArray("\x00\x00\xC0\x3F", 4), false, 0, "  1.50", 4);
        row("double", "%8.3lf", QByteArray("\x00\x00\x00\x00\x00\x00\x02\x40", 8), false, 0,
            "   2.250", 8);
        row("text", "%1s",
            QByteArray("A\x07"
                       "B\xB5\0zz",
                       7),
            false, 0, "A.B\xB5", 4);
        row("text padded", "%6s", QByteArray("ab\0", 3), false, 0, "    ab", 2);
        row("text without terminator", "%1s", QByteArray("abc"), false, 0, "abc", 3);
        row("blank text left aligned", "%-4s", QByteArray("\0", 1), false, 0, "    ", 0);
        row("dump", "%3H", QByteArray("\x0A\x1B\x2C\x3D", 4), false, 0, "0A 1B 2C", 3);
        row("no text type", "%T", QByteArray("\x01\x02", 2), false, 0, "", 2);

        row("no percent", "5d", raw123, false, FormatNoPercent, "", 0);
        row("no byte count", "%.2f", raw123, false, FormatNoByteCount, "", 0);
        row("too many bytes", "%I4096d", raw123, false, FormatTooManyBytes, "", 0);
        row("too few bytes", "%ld", raw123, false, FormatTooFewBytes, "", 0);
        row("wide integer", "%I128d", QByteArray(16, '\1'), false, FormatValueTooWide, "", 0);
        row("wide hex", "%I128x", QByteArray(16, '\1'), false, FormatValueTooWide, "", 0);
        row("wide bits", "%I128b", QByteArray(16, '\1'), false, FormatValueTooWide, "", 0);
        row("dump beyond data", "%5H", QByteArray("\x01\x02\x03"), false, FormatTooFewBytes, "", 0);
        row("dump too long", "%100H", QByteArray(100, '\1'), false, FormatNoSpace, "", 0);
        row("width too large", "%300d", raw123, false, FormatNoSpace, "", 0);
        row("precision too large", "%5.300f", QByteArray(4, '\0'), false, FormatNoSpace, "", 0);
        row("text too long", "%1s", QByteArray(300, 'a'), false, FormatNoSpace, "", 0);
        row("huge double", "%1.0lf", QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x7F", 8), false, 0,
            "inf", 8);
        row("huge finite", "%1.0lf", QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xEF\x7F", 8), false,
            FormatNoSpace, "", 0);
    }

    void format()
    {
        QFETCH(QByteArray, definition);
        QFETCH(QByteArray, data);
        QFETCH(bool, unit);
        QFETCH(int, result);
        QFETCH(QByteArray, text);
        QFETCH(int, consumed);
        char out[256];
        std::memset(out, 'Z', sizeof out);
        std::size_t length = std::size_t(data.size());
        std::size_t textLength = 999;
        QCOMPARE(ParaToStr(out, sizeof out, definition.constData(),
                           reinterpret_cast<const unsigned char *>(data.constData()), &length, unit,
                           &textLength),
                 result);
        QCOMPARE(int(length), consumed);
        if (result == 0) {
            QCOMPARE(QByteArray(out), text);
            QVERIFY(textLength <= std::strlen(out));
        }
    }

    void formatArguments()
    {
        char out[16];
        const unsigned char data[2] = { 1, 0 };
        std::size_t length = 2;
        QCOMPARE(ParaToStr(out, sizeof out, "%d", data, nullptr, false, nullptr),
                 int(FormatNoDataLength));
        QCOMPARE(ParaToStr(out, sizeof out, nullptr, data, &length, false, nullptr),
                 int(FormatNoDefinition));
        length = 2;
        QCOMPARE(ParaToStr(out, 0, "%d", data, &length, false, nullptr), int(FormatNoSpace));

        // Without data: a dash placeholder, the bytes the value would take as consumed.
        length = 4;
        std::size_t textLength = 0;
        QCOMPARE(ParaToStr(out, sizeof out, "%ld", nullptr, &length, false, &textLength), 0);
        QCOMPARE(QByteArray(out), QByteArray("---------------"));
        QCOMPARE(textLength, std::size_t(15));
        QCOMPARE(length, std::size_t(4));
        length = 4;
        QCOMPARE(ParaToStr(out, 15, "%ld", nullptr, &length, false, nullptr), int(FormatNoSpace));

        // A unit that does not fit is left off; the value itself still fits.
        length = 2;
        QCOMPARE(ParaToStr(out, 7, "%5ddB", data, &length, true, &textLength), 0);
        QCOMPARE(QByteArray(out), QByteArray("    1"));
        // Output that does not fit is an error, never a cut or an overrun.
        length = 2;
        QCOMPARE(ParaToStr(out, 5, "%5d", data, &length, false, nullptr), int(FormatNoSpace));
        length = 1;
        QCOMPARE(ParaToStr(out, 8, "%3H", data, &length, false, nullptr), int(FormatTooFewBytes));
    }

    void printable()
    {
        QVERIFY(!Druckbar(0));
        QVERIFY(!Druckbar(0x07));
        QVERIFY(Druckbar('a'));
        QVERIFY(Druckbar(0xB5));
        QVERIFY(Druckbar(0xDF));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("byteCount");

        auto row = [](const char *name, const QByteArray &input, const char *def, int result,
                      const QVariant &value, int byteCount) {
            QTest::newRow(name) << input << QByteArray(def) << result << value << byteCount;
        };
        row("scaled", "12.5", "%5.2d", 0, QVariant(1250), 2);
        row("scaled comma", "12,5", "%5.2d", 0, QVariant(1250), 2);
        row("truncated fraction", "12.345", "%5.2d", 0, QVariant(1234), 2);
        row("no fraction", "12", "%3.1d", 0, QVariant(120), 2);
        row("short fraction", "12.5", "%5.3d", 0, QVariant(12500), 2);
        row("negative", "-0.5", "%5.1d", 0, QVariant(-5), 2);
        row("low byte sign-extended", "200", "%U", 0, QVariant(-56), 1);
        row("16 bits sign-extended", "65535", "%u", 0, QVariant(-1), 2);
        row("32 bits", "-70000", "%ld", 0, QVariant(-70000), 4);
        row("hex", "1A", "%X", 0, QVariant(26), 2);
        row("bits", "1010", "%b", 0, QVariant(10), 1);
        row("bits two bytes", "1 0000 0000", "%b", 0, QVariant(256), 2);
        row("bits four bytes", QByteArray(25, '1'), "%b", 0, QVariant(quint32(0x1FFFFFF)), 4);
        row("bits three bytes", QByteArray(17, '1'), "%b", 0, QVariant(), 3);
        row("bits empty", "", "%b", 0, QVariant(), 0);
        row("dump", "0A 1B", "%2H", 0, QVariant(quint32(0x1B0A)), 2);
        row("dump 64 bits", "01 02 03 04 05", "%5H", 0, QVariant(quint64(0x0504030201)), 5);
        row("float", "1.5", "%f", 0, QVariant(1.5f), 4);
        // Read as strtof in the C locale: the hexadecimal form too.
        row("float hex", "0x10", "%f", 0, QVariant(16.0f), 4);
        row("float hex with width", "0x10", "%6.2f", 0, QVariant(16.0f), 4);
        row("double hex", "0x10", "%lf", 0, QVariant(16.0f), 4);
        row("float blanks and sign", "  +2.5e1x", "%f", 0, QVariant(25.0f), 4);
        row("float overflow", "1e39", "%f", 0, QVariant(HUGE_VALF), 4);
        row("text", "hello", "%s", 0, QVariant(QStringLiteral("hello")), 6);
        row("text with pattern characters", "%s%n", "%ls", 0, QVariant(QStringLiteral("%s%n")), 5);
        row("char", "A", "%c", 0, QVariant(65), 1);

        row("dump short of numbers", "0A", "%2H", FormatTooFewBytes, QVariant(), 0);
        row("dump over 8 bytes", "01", "%9H", FormatUnsupportedType, QVariant(), 0);
        row("float unreadable", "abc", "%f", FormatUnreadable, QVariant(0.0f), 0);
        row("float sign only", "+-1", "%f", FormatUnreadable, QVariant(0.0f), 0);
        row("float empty", "", "%f", FormatUnreadable, QVariant(0.0f), 0);
        row("integer unreadable", "abc", "%d", FormatUnreadable, QVariant(), 0);
        row("integer empty", "", "%d", FormatUnreadable, QVariant(), -1);
        row("too long", QByteArray(256, '1'), "%d", FormatUnreadable, QVariant(), 0);
        row("T type", "x", "%T", FormatUnsupportedType, QVariant(), 0);
        row("no percent", "1", "d", FormatUnsupportedType, QVariant(), 0);
        row("empty definition", "1", "", FormatNoPercent, QVariant(), 0);
        row("huge precision", "1", "%5.999d", FormatUnreadable, QVariant(), 0);
    }

    void parse()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, definition);
        QFETCH(QVariant, value);
        QFETCH(int, result);
        QFETCH(int, byteCount);
        QVariant got;
        int count = 99;
        QCOMPARE(StrToPara(input.constData(), definition.constData(), got, &count), result);
        QCOMPARE(count, byteCount);
        QCOMPARE(got.userType(), value.userType());
        QCOMPARE(got, value);
    }

    void parseArguments()
    {
        QVariant value;
        int byteCount = 5;
        QCOMPARE(StrToPara(nullptr, "%d", value, &byteCount), int(FormatNoSpace));
        QCOMPARE(byteCount, 0);
        QCOMPARE(StrToPara("1", nullptr, value, nullptr), int(FormatNoPercent));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("text");
        QTest::newRow("scaled") << QStringLiteral("%5.1d") << QStringLiteral(" 12.3");
        QTest::newRow("negative") << QStringLiteral("%6.2d") << QStringLiteral("-10.25");
        QTest::newRow("hex") << QStringLiteral("%4X") << QStringLiteral("  1F");
        QTest::newRow("dump") << QStringLiteral("%3H") << QStringLiteral("0A 1B 2C");
        QTest::newRow("bits") << QStringLiteral("%+b") << QStringLiteral("0000 1111 1010 0101");
    }

    void roundTrip()
    {
        QFETCH(QString, definition);
        QFETCH(QString, text);
        QVariant value;
        QCOMPARE(CObjectDef::strToPara(text, definition, value), 0);
        const qint64 raw = value.toLongLong();
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = quint8(raw >> (8 * i));
        QString back = QStringLiteral("unchanged");
        int textLength = 0;
        QCOMPARE(CObjectDef::paraToStr(definition, bytes, 8, back, &textLength), 0);
        QCOMPARE(back, text);
        QCOMPARE(textLength, text.size());
    }

    void wrapperKeepsTextOnFailure()
    {
        QString text = QStringLiteral("old");
        const unsigned char data[1] = { 1 };
        QCOMPARE(CObjectDef::paraToStr(QStringLiteral("%ld"), data, 1, text), -13);
        QCOMPARE(text, QStringLiteral("old"));
        QCOMPARE(CObjectDef::paraToStr(QString(), data, 1, text), -3);
        QCOMPARE(CObjectDef::paraToStr(QStringLiteral("%d"), data, -4, text), -13);
    }

    void unitAndDecimals_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");
        QTest::newRow("dB") << QStringLiteral("%5.1fdB") << QStringLiteral("dB") << 1;
        QTest::newRow("blank dB") << QStringLiteral("%5.2d dB") << QStringLiteral(" dB") << 2;
        QTest::newRow("percent") << QStringLiteral("%d%%") << QStringLiteral("%") << 0;
        QTest::newRow("ohm") << QStringLiteral("%3.1d\u0081x") << QStringLiteral("Ohm") << 1;
        QTest::newRow("none") << QStringLiteral("%5d") << QString() << 0;
        QTest::newRow("dot in unit") << QStringLiteral("%5.2fm.s") << QStringLiteral("m.s") << 0;
        QTest::newRow("empty") << QString() << QString() << 0;
    }

    void unitAndDecimals()
    {
        QFETCH(QString, definition);
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QCOMPARE(CObjectDef::unit(definition), unit);
        QCOMPARE(CObjectDef::decimals(definition), decimals);
    }
};

QTEST_GUILESS_MAIN(TestFormatEngine)
#include "tst_formatengine.moc"
