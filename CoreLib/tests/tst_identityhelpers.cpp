#include "dataTypes/CoreLibFunctions.h"
#include "dataTypes/Direction.h"
#include "dataTypes/ListTools.h"
#include "dataTypes/PortableFormat.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace quorvel::CoreLib;

class TestIdentityHelpers : public QObject
{
    Q_OBJECT

private slots:
    void defaultFormats()
    {
        QCOMPARE(GetDefaultTimeFormat(), QStringLiteral("hh:mm:ss"));
        QCOMPARE(GetDefaultDateFormat(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(GetDefaultDateTimeFormat(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        SetDefaultDateFormat(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(GetDefaultDateFormat(), QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(GetDefaultTimeFormat(), QStringLiteral("hh:mm:ss"));
        SetDefaultTimeFormat(QStringLiteral("HH:mm"));
        QCOMPARE(GetDefaultTimeFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(GetDefaultDateTimeFormat(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        SetDefaultDateFormat(QStringLiteral("dd.MM.yyyy"));
        SetDefaultTimeFormat(QStringLiteral("hh:mm:ss"));
    }

    void version()
    {
        int bugfix = 0, minor = 0, major = 0;
        libVersion(bugfix, minor, major);
        QCOMPARE(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bugfix),
                 QStringLiteral("1.2.12"));
    }

    void roundOnStep_data()
    {
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.26 on 0.5") << 1.26 << 0.5 << 1.5;
        QTest::newRow("-1.25 on 0.5") << -1.25 << 0.5 << -1.5;
        QTest::newRow("2.5 on 1") << 2.5 << 1.0 << 3.0;
        QTest::newRow("-2.5 on 1") << -2.5 << 1.0 << -3.0;
        QTest::newRow("7 on 3") << 7.0 << 3.0 << 6.0;
        QTest::newRow("0.33 on 0.1") << 0.33 << 0.1 << 3 / 10.0;
        QTest::newRow("step 0") << 1.26 << 0.0 << 1.26;
        QTest::newRow("step negative") << 1.26 << -0.5 << 1.26;
        QTest::newRow("step infinite") << 1.26 << inf << 1.26;
        QTest::newRow("step denormal") << 1.26 << 1e-320 << 1.26;
        QTest::newRow("saturates high") << 1e12 << 1.0 << 2147483647.0;
        QTest::newRow("saturates low") << -1e12 << 1.0 << -2147483648.0;
        QTest::newRow("value infinite") << inf << 1.0 << inf;
    }

    void roundOnStep()
    {
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(double, expected);
        QCOMPARE(quorvel::CoreLib::roundOnStep(value, step), expected);
    }

    void roundOnStepNaN()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(std::isnan(quorvel::CoreLib::roundOnStep(nan, 1.0)));
        QCOMPARE(quorvel::CoreLib::roundOnStep(2.0, nan), 2.0);
    }

    void stringToHash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        QTest::newRow("empty") << QString() << 0u;
        QTest::newRow("abc") << "abc" << 0x6783u;
        QTest::newRow("Filter1") << "Config_Filter1" << 10110129u;
        QTest::newRow("Filter2") << "Config_Filter2" << 10110130u;
        QTest::newRow("Filter3") << "Config_Filter3" << 10110131u;
        QTest::newRow("SpeakerId") << "Config_SpeakerId" << 44682004u;
        QTest::newRow("LockScreen") << "Settings_LockScreen" << 177480350u;
        QTest::newRow("non-Latin") << QStringLiteral("\u20AC") << 0x20ACu;
    }

    void stringToHash()
    {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QCOMPARE(StringToHash(text), hash);
    }

    void decimalCount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("0.25") << 0.25 << 2;
        QTest::newRow("3.0") << 3.0 << 0;
        QTest::newRow("-1.5") << -1.5 << 1;
        QTest::newRow("0.1") << 0.1 << 1;
        QTest::newRow("0.125") << 0.125 << 3;
        QTest::newRow("1.05 binary") << 1.05 << 52;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    }

    void decimalCount()
    {
        QFETCH(double, value);
        QFETCH(int, count);
        QCOMPARE(quorvel::CoreLib::decimalCount(value), count);
    }

    void decimalCountEnds()
    {
        // The smallest values need hundreds of steps but still end.
        QVERIFY(quorvel::CoreLib::decimalCount(std::numeric_limits<double>::denorm_min()) > 300);
        QVERIFY(quorvel::CoreLib::decimalCount(-std::numeric_limits<double>::min()) > 300);
    }

    void listIntersect()
    {
        QList<int> a { 3, 1, 3, 2, 5 };
        intersect(a, QList<int> { 3, 5, 7 });
        QCOMPARE(a, (QList<int> { 3, 3, 5 }));
        intersect(a, QList<int> {});
        QVERIFY(a.isEmpty());
        // The first list's order holds when the second lists the same elements otherwise, as
        // two channels' common loudspeaker setups do: {A, B, C} with {C, A} gives [A, C].
        QList<int> setups { 1, 2, 3 };
        intersect(setups, QList<int> { 3, 1 });
        QCOMPARE(setups, (QList<int> { 1, 3 }));
    }

    void listExcept()
    {
        QList<int> a { 1, 2, 2, 3 };
        QList<int> b { 2, 4, 4, 1, 5 };
        except(a, b);
        QCOMPARE(a, (QList<int> { 2, 3, 4, 4, 5 }));
        QCOMPARE(b, (QList<int> { 4, 4, 5 }));

        // The rows the controller's group-tree moves rely on (64-bit ids).
        QList<quint64> first { 1, 2, 3 };
        QList<quint64> second { 2, 4 };
        except(first, second);
        QCOMPARE(first, (QList<quint64> { 1, 3, 4 }));
        QCOMPARE(second, (QList<quint64> { 4 }));
        // The first 2 takes both 2s of the second list with it; the second 2 finds none.
        first = { 1, 2, 2, 3 };
        second = { 2, 4, 2 };
        except(first, second);
        QCOMPARE(first, (QList<quint64> { 1, 2, 3, 4 }));
        QCOMPARE(second, (QList<quint64> { 4 }));
    }

    void portableFormat()
    {
        char buffer[8] = "xxxxxxx";
        QCOMPARE(sprintf_s(buffer, sizeof buffer, "%d-%s", 42, "abc"), 6);
        QCOMPARE(QByteArray(buffer), QByteArray("42-abc"));
        QCOMPARE(sprintf_s(buffer, 4, "%s", "truncated"), 9);
        QCOMPARE(QByteArray(buffer), QByteArray("tru"));
        QCOMPARE(sprintf_s(nullptr, 0, "%d", 12345), 5);
        QCOMPARE(sprintf_s(nullptr, 4, "%d", 1), -1);
    }

    void directions()
    {
        const Directions all = East | West | South | North;
        QCOMPARE(int(all), 15);
        QCOMPARE(int(AllDirections), 15);
        QVERIFY(!(Directions(East | South) & West));
    }
};

QTEST_GUILESS_MAIN(TestIdentityHelpers)
#include "tst_identityhelpers.moc"
