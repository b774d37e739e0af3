#include "dataTypes/CDelay.h"
#include "dataTypes/CLength.h"
#include "dataTypes/CSpeakerClass.h"
#include "dataTypes/CTemperature.h"
#include "dataTypes/CValueRange.h"

#include <QtTest>

using namespace quorvel::CoreLib::DataTypes;

namespace {

const QString kDegC = QString::fromUtf8("\u00B0C");
const QString kDegF = QString::fromUtf8("\u00B0F");

} // namespace

Q_DECLARE_METATYPE(PropertyUnitConverter)
Q_DECLARE_METATYPE(UnitType)

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void delay()
    {
        CDelay delay;
        QCOMPARE(delay.type(), UnitType::Delay);
        delay.setMeter(10);
        QCOMPARE(delay.toMs(), 10 / 0.344);
        QCOMPARE(delay.toMeter(), 10.0);
        delay.setFeet(1.1286);
        QCOMPARE(delay.toMs(), 1.0);
        QCOMPARE(CDelay(1.0).toMeter(), 0.344);
        QCOMPARE(CDelay(1.0).toFeet(), 1.1286);
        QCOMPARE(CDelay::fromUnit(0.344, UnitDelay::Meter), 1.0);
        QCOMPARE(CDelay::toUnit(2.0, UnitDelay::Feet), 2 * 1.1286);
        QVERIFY(CDelay(2.0) == CDelay(2.0));
        QVERIFY(!(CDelay(2.0) == CDelay(2.5)));
    }

    void length()
    {
        CLength length;
        length.setFeet(10);
        QCOMPARE(length.toMeter(), 3.0);
        QCOMPARE(CLength(3.0).toFeet(), 10.0);
        QCOMPARE(CLength::fromUnit(10, UnitLength::Feet), 3.0);
        length.setValue(5.0, UnitLength::Meter);
        QCOMPARE(length.toUnit(UnitLength::Meter), 5.0);
        QCOMPARE(length.type(), UnitType::Length);
    }

    void temperature()
    {
        CTemperature temperature(20.0);
        QCOMPARE(temperature.toKelvin(), 293.0);
        QCOMPARE(temperature.toFahrenheit(), 68.0);
        temperature.setKelvin(300);
        QCOMPARE(temperature.toCelsius(), 27.0);
        temperature.setFahrenheit(212);
        QCOMPARE(temperature.toCelsius(), 100.0);
        QCOMPARE(CTemperature::toUnit(-40.0, UnitTemperature::Fahrenheit), -40.0);
        QCOMPARE(temperature.type(), UnitType::Temperature);
    }

    void otherFamilyIgnored()
    {
        CLength length(4.0);
        AUnit &unit = length;
        unit.setValue(9.0, UnitDelay::Meter);
        unit.setValue(9.0, UnitTemperature::Kelvin);
        unit.setValue(9.0, UnitWeight(1));
        QCOMPARE(length.toMeter(), 4.0);
        unit.setValue(9.0, UnitLength::Feet);
        QCOMPARE(length.toMeter(), 9.0 * 0.3);
    }

    void invalidUnit()
    {
        const char *toUnitWarning = "Invalid param 'unit': 7 in toUnit";
        QTest::ignoreMessage(QtWarningMsg, toUnitWarning);
        QCOMPARE(CDelay(5.0).toUnit(UnitDelay(7)), -1.0);
        QTest::ignoreMessage(QtWarningMsg, toUnitWarning);
        QCOMPARE(CLength(5.0).toUnit(UnitLength(7)), 0.0);
        QTest::ignoreMessage(QtWarningMsg, toUnitWarning);
        QCOMPARE(CTemperature::toUnit(5.0, UnitTemperature(7)), 0.0);
        QTest::ignoreMessage(QtWarningMsg, "Invalid param 'unit': -1 in toUnit");
        QCOMPARE(CDelay::toUnit(5.0, UnitDelay(-1)), -1.0);

        QTest::ignoreMessage(QtWarningMsg, "Invalid param 'unit': 7 in fromUnit");
        QCOMPARE(CTemperature::fromUnit(5.0, UnitTemperature(7)), 5.0);

        CDelay delay(5.0);
        QTest::ignoreMessage(QtWarningMsg, "Invalid param 'unit': 7 in setValue");
        delay.setValue(1.0, UnitDelay(7));
        QCOMPARE(delay.toMs(), 5.0);
    }

    void suffixes()
    {
        QCOMPARE(CDelay::suffix(UnitDelay::Ms), QStringLiteral("ms"));
        QCOMPARE(CDelay::suffix(UnitDelay::Meter), QStringLiteral("m"));
        QCOMPARE(CDelay::suffix(UnitDelay::Feet), QStringLiteral("ft"));
        QCOMPARE(CLength::suffix(UnitLength::Meter), QStringLiteral("m"));
        QCOMPARE(CLength::suffix(UnitLength::Feet), QStringLiteral("ft"));
        QCOMPARE(CTemperature::suffix(UnitTemperature::Kelvin), QStringLiteral("K"));
        QCOMPARE(CTemperature::suffix(UnitTemperature::Celsius), kDegC);
        QCOMPARE(CTemperature::suffix(UnitTemperature::Fahrenheit), kDegF);
        QCOMPARE(kDegC.size(), 2);
        QVERIFY(CDelay::suffix(UnitDelay(3)).isNull());
        QVERIFY(CTemperature::suffix(UnitTemperature(-1)).isNull());
    }

    void converters_data()
    {
        QTest::addColumn<PropertyUnitConverter>("converter");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QVariant>("output");
        QTest::newRow("delay m int")
            << &CDelay::convertMeter << QVariant(10) << false << QVariant(10 * 0.344);
        QTest::newRow("delay m back")
            << &CDelay::convertMeter << QVariant(3.44) << true << QVariant(3.44 / 0.344);
        QTest::newRow("delay m label") << &CDelay::convertMeter << QVariant(QStringLiteral("x"))
                                       << false << QVariant(QStringLiteral("m"));
        QTest::newRow("delay m label back") << &CDelay::convertMeter << QVariant(QString()) << true
                                            << QVariant(QStringLiteral("ms"));
        QTest::newRow("delay ft uint")
            << &CDelay::convertFeet << QVariant(2u) << false << QVariant(2 * 1.1286);
        QTest::newRow("length ft")
            << &CLength::convertFeet << QVariant(3.0) << false << QVariant(10.0);
        QTest::newRow("length ft back")
            << &CLength::convertFeet << QVariant(10.0) << true << QVariant(3.0);
        QTest::newRow("length ft label back")
            << &CLength::convertFeet << QVariant(QStringLiteral("ft")) << true
            << QVariant(QStringLiteral("m"));
        QTest::newRow("K") << &CTemperature::convertKelvin << QVariant(20) << false
                           << QVariant(293.0);
        QTest::newRow("K back") << &CTemperature::convertKelvin << QVariant(293.0) << true
                                << QVariant(20.0);
        QTest::newRow("K label back") << &CTemperature::convertKelvin
                                      << QVariant(QStringLiteral("K")) << true << QVariant(kDegC);
        QTest::newRow("F") << &CTemperature::convertFahrenheit << QVariant(20.0) << false
                           << QVariant(68.0);
        QTest::newRow("F back") << &CTemperature::convertFahrenheit << QVariant(68.0) << true
                                << QVariant(20.0);
        QTest::newRow("F label") << &CTemperature::convertFahrenheit
                                 << QVariant(QStringLiteral("C")) << false << QVariant(kDegF);
        QTest::newRow("identity ms") << &CDelay::convertMs << QVariant(7) << false << QVariant(7);
        QTest::newRow("identity m text") << &CLength::convertMeter << QVariant(QStringLiteral("a"))
                                         << true << QVariant(QStringLiteral("a"));
        QTest::newRow("identity C")
            << &CTemperature::convertCelsius << QVariant(1.5) << true << QVariant(1.5);
    }

    void converters()
    {
        QFETCH(PropertyUnitConverter, converter);
        QFETCH(QVariant, input);
        QFETCH(bool, reverse);
        QFETCH(QVariant, output);
        QVariant value = input;
        QVERIFY(converter(value, reverse));
        QCOMPARE(value.userType(), output.userType());
        QCOMPARE(value, output);
    }

    void convertersRefuseOtherVariants()
    {
        const PropertyUnitConverter all[] = {
            &CDelay::convertMs,           &CDelay::convertMeter,
            &CDelay::convertFeet,         &CLength::convertMeter,
            &CLength::convertFeet,        &CTemperature::convertCelsius,
            &CTemperature::convertKelvin, &CTemperature::convertFahrenheit,
        };
        for (PropertyUnitConverter converter : all) {
            for (const QVariant &input : { QVariant(true), QVariant(), QVariant(qint64(3)) }) {
                QVariant value = input;
                QVERIFY(!converter(value, false));
                QCOMPARE(value, input);
            }
        }
    }

    void unitConverterChoice_data()
    {
        QTest::addColumn<UnitType>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<PropertyUnitConverter>("converter");
        const PropertyUnitConverter none = nullptr;
        QTest::newRow("delay ms") << UnitType::Delay << 0 << none;
        QTest::newRow("delay m") << UnitType::Delay << 1 << &CDelay::convertMeter;
        QTest::newRow("delay ft") << UnitType::Delay << 2 << &CDelay::convertFeet;
        QTest::newRow("delay unknown") << UnitType::Delay << 9 << none;
        QTest::newRow("length m") << UnitType::Length << 0 << none;
        QTest::newRow("length ft") << UnitType::Length << 1 << &CLength::convertFeet;
        QTest::newRow("temperature K")
            << UnitType::Temperature << 0 << &CTemperature::convertKelvin;
        QTest::newRow("temperature C") << UnitType::Temperature << 1 << none;
        QTest::newRow("temperature F")
            << UnitType::Temperature << 2 << &CTemperature::convertFahrenheit;
        QTest::newRow("no type") << UnitType::None << 1 << none;
        QTest::newRow("type 7") << UnitType(7) << 1 << none;
    }

    void unitConverterChoice()
    {
        QFETCH(UnitType, type);
        QFETCH(int, unit);
        QFETCH(PropertyUnitConverter, converter);
        // Callers pass -1 for the units of the other types.
        const auto pick = [&](UnitType forType) {
            return forType == type ? unit : -1;
        };
        QVERIFY(unitConverter(type, UnitDelay(pick(UnitType::Delay)),
                              UnitLength(pick(UnitType::Length)),
                              UnitTemperature(pick(UnitType::Temperature))) == converter);
        // Every unit argument set: still only the one of the type counts.
        if (type == UnitType::Length) {
            QVERIFY(AUnit::unitConverter(type, UnitDelay::Meter, UnitLength(unit),
                                         UnitTemperature::Kelvin) == converter);
        }
    }

    void valueRange()
    {
        const CValueRange empty;
        QVERIFY(!empty.m_maximum.isValid() && !empty.m_minimum.isValid() &&
                !empty.m_step.isValid());
        const CValueRange range(0, 10);
        QCOMPARE(range.m_maximum, QVariant(10));
        QCOMPARE(range.m_minimum, QVariant(0));
        QVERIFY(!range.m_step.isValid());
        CValueRange copy(range);
        copy = CValueRange(1.5, 2.5, 0.5);
        QCOMPARE(copy.m_minimum, QVariant(1.5));
        QCOMPARE(copy.m_maximum, QVariant(2.5));
        QCOMPARE(copy.m_step, QVariant(0.5));
    }

    void speakerClass()
    {
        const CSpeakerClass none;
        QCOMPARE(none.m_classNumber, quint8(255));
        QCOMPARE(none.m_ways, quint8(0));
        QVERIFY(none.m_wayNames.isEmpty());
        QVERIFY(none == CSpeakerClass());

        CSpeakerClass other;
        other.m_wayNames = QStringLiteral("LF,HF");
        QVERIFY(!(other == none));
        CSpeakerClass copy = other;
        QVERIFY(copy == other);
        copy.m_ways = 3;
        QVERIFY(copy != other);
        copy = other;
        copy.m_classNumber = 4;
        QVERIFY(copy != other);
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
