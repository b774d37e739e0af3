#include "dataTypes/CVersionNumber.h"

#include <QtTest>

using quorvel::CoreLib::DataTypes::CVersionNumber;

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("packed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.20.2") << "2.20.2" << 0x02140002u << "2.20.02";
        QTest::newRow("2.20.02") << "2.20.02" << 0x02140002u << "2.20.02";
        QTest::newRow("2.20.2.9") << "2.20.2.9" << 0x02140002u << "2.20.02";
        QTest::newRow("1") << "1" << 0x01000000u << "1.00.00";
        QTest::newRow("300.1.1") << "300.1.1" << 0x2C010001u << "44.01.01";
        QTest::newRow("x.y") << "x.y" << 0u << "0.00.00";
        QTest::newRow("empty") << "" << 0u << "0.00.00";
        QTest::newRow("1.2.65536") << "1.2.65536" << 0x01020000u << "1.02.00";
        QTest::newRow("3.0.65535") << "3.0.65535" << 0x0300FFFFu << "3.00.65535";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(quint32, packed);
        QFETCH(QString, shown);
        const CVersionNumber version(text);
        QCOMPARE(version.toInt(), packed);
        QCOMPARE(version.toString(), shown);

        CVersionNumber reused(0xFFFFFFFFu);
        reused.fromString(text);
        QCOMPARE(reused.toInt(), packed);
    }

    void parts()
    {
        CVersionNumber version(2, 20, 2);
        QCOMPARE(version.toInt(), 0x02140002u);
        QCOMPARE(version.major(), quint8(2));
        QCOMPARE(version.minor(), quint8(20));
        QCOMPARE(version.bugfix(), quint16(2));
        version.setMinor(9);
        version.setBugfix(0xABCD);
        version.setMajor(7);
        QCOMPARE(version.toInt(), 0x0709ABCDu);
        version = 0x01020003u;
        QCOMPARE(version.toString(), QStringLiteral("1.02.03"));
        version.fromInt(0x0A000000u);
        QCOMPARE(version.major(), quint8(10));
    }

    void ordering()
    {
        QVERIFY(CVersionNumber(2, 20, 2) > CVersionNumber(2, 9, 99));
        QVERIFY(CVersionNumber(3, 0, 0) > CVersionNumber(2, 255, 65535));
        QVERIFY(CVersionNumber(QStringLiteral("2.20.02")) == CVersionNumber(2, 20, 2));
        QVERIFY(CVersionNumber(1, 0, 1) <= CVersionNumber(1, 0, 1));
        QVERIFY(CVersionNumber(1, 0, 1) != CVersionNumber(1, 1, 0));
        QVERIFY(CVersionNumber(0, 255, 0) < CVersionNumber(1, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
