#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "DriverFunctions.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

Q_DECLARE_METATYPE(CObjectDef)

namespace {

CObjectDef definition(const QString &format, int type, double minValue = 0.0, double maxValue = 0.0,
                      double step = 1.0, int length = 0)
{
    CObjectDef def;
    def.m_format = format;
    def.m_objectType = quint32(type);
    def.m_minValue = minValue;
    def.m_maxValue = maxValue;
    def.m_step = step;
    def.m_length = quint16(length);
    return def;
}

} // namespace

class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DriverFixture::install());
        m_driver = std::make_unique<CRemoteDriver>();
    }

    void cleanupTestCase() { m_driver.reset(); }

    void deviceToReal_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flagsMask");
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QVariant>("real");
        QTest::newRow("tenths") << "%5.1d" << 1 << 0 << QVariant(123) << true << QVariant(12.3);
        QTest::newRow("negative") << "%5.1d" << 1 << 0 << QVariant(-800) << true << QVariant(-80.0);
        QTest::newRow("double rounded first")
            << "%5.1d" << 1 << 0 << QVariant(122.6) << true << QVariant(12.3);
        QTest::newRow("hex") << "%4X" << 3 << 0 << QVariant(10u) << true << QVariant(10.0);
        QTest::newRow("8-byte definition")
            << "%I64d" << 1 << 0 << QVariant(5) << false << QVariant(5);
        QTest::newRow("device text")
            << "%s" << 2 << 1 << QVariant(QStringLiteral("R")) << false << QVariant("R");
        QTest::newRow("text") << "%s" << 2 << 0 << QVariant(QStringLiteral("Amp")) << true
                              << QVariant(QStringLiteral("Amp"));
        QTest::newRow("byte array to text")
            << "%s" << 2 << 0 << QVariant(QByteArray("abc")) << false << QVariant("abc");
        QTest::newRow("byte array, numeric")
            << "%d" << 1 << 0 << QVariant(QByteArray("1")) << false << QVariant(QByteArray("1"));
        QTest::newRow("invalid") << "%d" << 1 << 0 << QVariant() << false << QVariant();
    }

    void deviceToReal()
    {
        QFETCH(QString, format);
        QFETCH(int, type);
        QFETCH(int, flagsMask);
        QFETCH(QVariant, raw);
        CObjectDef def = definition(format, type);
        def.m_flags = PropertyDeviceText;
        if (flagsMask)
            def.m_mask = ObjectDefFlags;
        QTEST(m_driver->deviceToReal(def, raw), "converted");
        QFETCH(QVariant, real);
        QCOMPARE(raw.toString().trimmed(), real.toString());
        QCOMPARE(raw.userType(), real.userType());
    }

    void realToDevice_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("real");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QVariant>("raw");
        QTest::newRow("hundredths") << "%5.2d" << 1 << QVariant(12.5) << true << QVariant(1250);
        QTest::newRow("tenths") << "%3.1d" << 1 << QVariant(12.5) << true << QVariant(125);
        QTest::newRow("two states") << "%1d" << 0 << QVariant(1) << true << QVariant(1);
        QTest::newRow("hex truncated") << "%4X" << 3 << QVariant(26.7) << true << QVariant(26);
        QTest::newRow("hex beyond 64 bits")
            << "%4X" << 3 << QVariant(1e30) << false << QVariant(1e30);
        QTest::newRow("undetermined type")
            << "%b" << 255 << QVariant(3.0) << false << QVariant(3.0);
    }

    void realToDevice()
    {
        QFETCH(QString, format);
        QFETCH(int, type);
        QFETCH(QVariant, real);
        QTEST(m_driver->realToDevice(definition(format, type), real), "converted");
        QFETCH(QVariant, raw);
        QCOMPARE(real.toLongLong(), raw.toLongLong());
    }

    void rangeConversion()
    {
        CObjectDef def = definition(QStringLiteral("%5.1d"), 1, -800.0, 120.0, 5.0);
        QVERIFY(m_driver->deviceToReal(def));
        QCOMPARE(def.m_minValue, -80.0);
        QCOMPARE(def.m_maxValue, 12.0);
        QCOMPARE(def.m_step, 0.5);
        QVERIFY(m_driver->realToDevice(def));
        QCOMPARE(def.m_minValue, -800.0);
        QCOMPARE(def.m_step, 5.0);

        CObjectDef text = definition(QStringLiteral("%s"), 2, 1.0, 2.0);
        QVERIFY(m_driver->deviceToReal(text));
        QCOMPARE(text.m_minValue, 1.0);

        CObjectDef wide = definition(QStringLiteral("%I64d"), 1, 1.0, 2.0);
        QVERIFY(!m_driver->deviceToReal(wide));
        QCOMPARE(wide.m_maxValue, 2.0);
    }

    void validateValue_data()
    {
        QTest::addColumn<CObjectDef>("def");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<int>("check");
        const CObjectDef range = definition(QString(), 1, 0.0, 5.0, 0.5);
        const CObjectDef negative = definition(QString(), 1, -5.0, 5.0, 0.5);
        const CObjectDef twoStates = definition(QString(), 0, 0.0, 1.0);
        const CObjectDef text = definition(QString(), 2, 0.0, 0.0, 1.0, 9);
        const CObjectDef noLength = definition(QString(), 2);
        QTest::newRow("above") << range << QVariant(7) << true << QVariant(5.0) << 1;
        QTest::newRow("below") << range << QVariant(-1) << true << QVariant(0.0) << 2;
        QTest::newRow("rounded up") << range << QVariant(2.26) << true << QVariant(2.5) << 3;
        QTest::newRow("rounded down") << range << QVariant(2.2) << true << QVariant(2.0) << 4;
        QTest::newRow("not rounded") << range << QVariant(2.2) << false << QVariant(2.2) << 0;
        QTest::newRow("on a step")
            << range << QVariant(QStringLiteral("2.5")) << true << QVariant(2.5) << 0;
        QTest::newRow("half away from zero")
            << negative << QVariant(-2.25) << true << QVariant(-2.5) << 4;
        QTest::newRow("step 0 is not rounded on") << definition(QString(), 1, 0.0, 5.0, 0.0)
                                                  << QVariant(2.2) << true << QVariant(2.2) << 0;
        QTest::newRow("two states above") << twoStates << QVariant(3) << false << QVariant(1) << 1;
        QTest::newRow("two states below") << twoStates << QVariant(-1) << false << QVariant(0) << 2;
        QTest::newRow("two states valid") << twoStates << QVariant(1) << false << QVariant(1) << 0;
        QTest::newRow("text cut") << text << QVariant(QStringLiteral("abcdefghijkl")) << false
                                  << QVariant(QStringLiteral("abcdefgh")) << 5;
        QTest::newRow("text fits") << text << QVariant(QStringLiteral("abcdefgh")) << false
                                   << QVariant(QStringLiteral("abcdefgh")) << 0;
        QTest::newRow("length 0 cuts all")
            << noLength << QVariant(QStringLiteral("a")) << false << QVariant(QString()) << 5;
        QTest::newRow("other type unchecked")
            << definition(QString(), 255, 0.0, 1.0) << QVariant(9) << true << QVariant(9) << 0;
    }

    void validateValue()
    {
        QFETCH(CObjectDef, def);
        QFETCH(QVariant, value);
        QFETCH(bool, round);
        QTEST(int(m_driver->validateValue(value, def, round)), "check");
        QFETCH(QVariant, result);
        QCOMPARE(value.toString(), result.toString());
    }

    void invalidSwitchValue()
    {
        QVariant value(QStringLiteral("on"));
        QTest::ignoreMessage(QtWarningMsg, "Invalid value or type");
        QCOMPARE(m_driver->validateValue(value, definition(QString(), 0, 0.0, 1.0), true),
                 ValueInvalid);
        QCOMPARE(value, QVariant(QStringLiteral("on")));
    }

    void adjustDeviceProperty()
    {
        const CDeviceGuid pessa(0xA7000009);
        QVariant value(7);
        QCOMPARE(m_driver->adjustDeviceProperty(pessa, 1, QStringLiteral("Input_Mode"), value),
                 ValueAboveMaximum);
        QCOMPARE(value, QVariant(3.0));
        QCOMPARE(m_driver->adjustDeviceProperty(pessa, 1, QStringLiteral("No_Such"), value),
                 ValueInvalid);
        QCOMPARE(m_driver->adjustDeviceProperty(pessa, 0, QStringLiteral("Input_Mode"), value),
                 ValueInvalid);
    }

    void parseKirtAscii()
    {
        char ohm[] = "R\x81";
        QVariant value;
        QVERIFY(CRemoteDriver::parseKirtAscii(ohm, value));
        QCOMPARE(value.toString(), QStringLiteral("R") + QChar(0x03A9));
        QCOMPARE(ohm[1], '\0');

        char two[] = "4\x81 \xC3\xA4\x81x";
        QVERIFY(CRemoteDriver::parseKirtAscii(two, value));
        QCOMPARE(value.toString(),
                 QStringLiteral("4") + QChar(0x03A9) + QStringLiteral(" ") + QChar(0xE4) +
                     QChar(0x03A9) + QStringLiteral("x"));

        char plain[] = "plain";
        QVERIFY(!CRemoteDriver::parseKirtAscii(plain, value));
        QCOMPARE(value.toString(), QStringLiteral("plain"));

        value = 5;
        QVERIFY(!CRemoteDriver::parseKirtAscii(nullptr, value));
        QCOMPARE(value, QVariant(5));
    }

    void tableConversions()
    {
        QVariant value(5);
        QVERIFY(_tableToReal(3, value));
        QCOMPARE(value, QVariant(4));
        QVERIFY(_realToTable(3, value));
        QCOMPARE(value, QVariant(5));
        value = 1.25;
        QVERIFY(_realToTable(258, value));
        QCOMPARE(value, QVariant(125.0));
        QVERIFY(_tableToReal(257, value));
        QCOMPARE(value, QVariant(12.5));
        QVERIFY(!_tableToReal(4, value));
        QVERIFY(!_realToTable(4, value));
        value = QStringLiteral("x");
        QVERIFY(!_tableToReal(258, value));
        QCOMPARE(value, QVariant(QStringLiteral("x")));
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};

QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
