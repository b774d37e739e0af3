#include "dataTypes/CCanId.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CInvalidArgException.h"
#include "dataTypes/CRemId.h"
#include "dataTypes/DeviceType.h"

#include <QtTest>

using namespace quorvel::CoreLib;
using namespace quorvel::CoreLib::DataTypes;

using Mode = CRemId::RemIdMode;
Q_DECLARE_METATYPE(CRemId::RemIdMode)

class TestIdentity : public QObject
{
    Q_OBJECT

private slots:
    void deviceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("value");
        QTest::newRow("Holma") << "Holma" << 0xA7000004u;
        QTest::newRow("Mirra") << "Mirra" << 0xA7000005u;
        QTest::newRow("Kelo") << "Kelo" << 0xA7000006u;
        QTest::newRow("Tovan") << "Tovan" << 0xA7000007u;
        QTest::newRow("Lx") << "Lx" << 0xA7000008u;
        QTest::newRow("Pessa") << "Pessa" << 0xA7000009u;
        QTest::newRow("Ulvo") << "Ulvo" << 0xA700000Au;
        QTest::newRow("Wendo") << "Wendo" << 0xA700000Bu;
        QTest::newRow("Vantor") << "Vantor" << 0xA70000A1u;
    }

    void deviceNames()
    {
        QFETCH(QString, name);
        QFETCH(quint32, value);
        QCOMPARE(quint32(deviceStringToEnum(name)), value);
        QCOMPARE(deviceEnumToString(DeviceType(value)), name);
        QVERIFY(g_modelHashInit);
    }

    void unknownDevices()
    {
        for (const QString &name : { QStringLiteral("kelo"), QString(), QStringLiteral("Kelo ") }) {
            QCOMPARE(deviceStringToEnum(name), DeviceType::Unknown);
        }
        QVERIFY(deviceEnumToString(DeviceType::Unknown).isNull());
        QVERIFY(deviceEnumToString(DeviceType(0xA7000001)).isNull());
        QCOMPARE(QMetaType::typeName(qMetaTypeId<DeviceType>()), "quorvel::CoreLib::DeviceType");
    }

    void guidFromText()
    {
        CDeviceGuid guid;
        QVERIFY(guid.isNull());
        guid = QStringLiteral("A7000506");
        QCOMPARE(guid.value(), 0xA7000506u);
        QCOMPARE(guid.deviceType(), DeviceType::Kelo);
        QCOMPARE(guid.version(), quint8(0x05));

        for (const QString &bad :
             { QStringLiteral("GUID"), QString(), QStringLiteral("1FFFFFFFF") }) {
            try {
                guid = bad;
                QFAIL(qPrintable(QStringLiteral("no exception for '%1'").arg(bad)));
            } catch (CInvalidArgException *e) {
                QVERIFY(e->m_autoDelete);
                QCOMPARE(e->m_code, 0u);
                QVERIFY(e->m_message.isEmpty());
                delete e;
            }
            QCOMPARE(guid.value(), 0xA7000506u);
        }
    }

    void remIdConstruction_data()
    {
        QTest::addColumn<CRemId>("remId");
        QTest::addColumn<quint16>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("(255,63)") << CRemId(255, 63) << quint16(0x3FFF) << "255.63";
        QTest::newRow("(0,64)") << CRemId(0, 64) << quint16(0x3FFF) << "255.63";
        QTest::newRow("(3,5)") << CRemId(3, 5) << quint16(197) << "3.05";
        QTest::newRow("(200,0)") << CRemId(200, 0) << quint16(12800) << "200.00";
        QTest::newRow("ushort masked") << CRemId(quint16(0xC0C5)) << quint16(0xC5) << "3.05";
        QTest::newRow("default") << CRemId() << quint16(0x3FFF) << "255.63";
        QTest::newRow("text 1.2.3")
            << CRemId(QStringLiteral("1.2.3")) << quint16(0x3FFF) << "255.63";
        QTest::newRow("text 3.5") << CRemId(QStringLiteral("3.5")) << quint16(197) << "3.05";
        QTest::newRow("text 3.05") << CRemId(QStringLiteral("3.05")) << quint16(197) << "3.05";
        QTest::newRow("text 12.63") << CRemId(QStringLiteral("12.63")) << quint16(831) << "12.63";
        QTest::newRow("text 3.64") << CRemId(QStringLiteral("3.64")) << quint16(0x3FFF) << "255.63";
        QTest::newRow("text 256.1")
            << CRemId(QStringLiteral("256.1")) << quint16(0x3FFF) << "255.63";
        QTest::newRow("text -1.2") << CRemId(QStringLiteral("-1.2")) << quint16(0x3FFF) << "255.63";
        QTest::newRow("text 3") << CRemId(QStringLiteral("3")) << quint16(0x3FFF) << "255.63";
        QTest::newRow("text x.y") << CRemId(QStringLiteral("x.y")) << quint16(0) << "0.00";
        QTest::newRow("text .") << CRemId(QStringLiteral(".")) << quint16(0) << "0.00";
    }

    void remIdConstruction()
    {
        QFETCH(CRemId, remId);
        QFETCH(quint16, id);
        QFETCH(QString, text);
        QCOMPARE(remId.id(), id);
        QCOMPARE(remId.toString(), text);
        QCOMPARE(CRemId(remId.toString()).id(), id);
    }

    void remIdClassification_data()
    {
        QTest::addColumn<CRemId>("remId");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("broadcast");
        QTest::addColumn<bool>("can");
        QTest::newRow("invalid") << CRemId(255, 63) << false << false << false << false;
        QTest::newRow("5.00") << CRemId(5, 0) << true << false << true << false;
        QTest::newRow("7.63") << CRemId(7, 63) << true << true << false << true;
        QTest::newRow("8.01") << CRemId(8, 1) << true << true << false << false;
        QTest::newRow("99.01") << CRemId(99, 1) << true << true << false << false;
        QTest::newRow("100.01") << CRemId(100, 1) << false << false << false << false;
        QTest::newRow("100.00") << CRemId(100, 0) << false << false << false << false;
    }

    void remIdClassification()
    {
        QFETCH(CRemId, remId);
        QFETCH(bool, valid);
        QFETCH(bool, remote);
        QFETCH(bool, broadcast);
        QFETCH(bool, can);
        QCOMPARE(remId.isValidId(), valid);
        QCOMPARE(CRemId::isValidId(remId), valid);
        QCOMPARE(remId.isRemId(), remote);
        QCOMPARE(remId.isRemIdMode(Mode::RemId), remote);
        QCOMPARE(remId.isBroadcastId(), broadcast);
        QCOMPARE(remId.isCanId(), can);
        QCOMPARE(CRemId::isRemIdMode(remId, Mode::Can), can);
        QVERIFY(!remId.isRemIdMode(Mode::None));
    }

    void remIdParts()
    {
        CRemId remId(3, 5);
        remId.setSubnet(250);
        QCOMPARE(remId.toString(), QStringLiteral("250.05"));
        remId.setDevice(0x7F); // only the low six bits
        QCOMPARE(remId.toString(), QStringLiteral("250.63"));
        remId = quint16(0xFFFF);
        QCOMPARE(remId.id(), quint16(0x3FFF));
        remId.setId(197);
        QCOMPARE(remId.subnet(), quint8(3));
        QCOMPARE(remId.device(), quint8(5));

        QVERIFY(CRemId(5, 0) %= CRemId(5, 17));
        QVERIFY(!(CRemId(5, 1) %= CRemId(5, 17)));
        QVERIFY(CRemId(150, 0) %= CRemId(150, 3)); // subnet not checked against 100
        QVERIFY(CRemId(2, 63) < CRemId(3, 0));
        QVERIFY(CRemId(3, 0) >= CRemId(2, 63));
        QVERIFY(CRemId(3, 5) != CRemId(3, 6));
        QCOMPARE(qHash(CRemId(3, 5), 0x100u), 197u ^ 0x100u);
    }

    void remIdSteps_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<CRemId>("from");
        QTest::addColumn<bool>("result");
        QTest::addColumn<CRemId>("to");
        QTest::newRow("inc 0.63") << true << Mode::RemId << CRemId(0, 63) << true << CRemId(1, 1);
        QTest::newRow("inc 3.05") << true << Mode::RemId << CRemId(3, 5) << true << CRemId(3, 6);
        QTest::newRow("inc 99.63")
            << true << Mode::RemId << CRemId(99, 63) << false << CRemId(99, 63);
        QTest::newRow("inc 150.10")
            << true << Mode::RemId << CRemId(150, 10) << false << CRemId(150, 10);
        QTest::newRow("inc can 7.63")
            << true << Mode::Can << CRemId(7, 63) << false << CRemId(7, 63);
        QTest::newRow("inc can 6.63") << true << Mode::Can << CRemId(6, 63) << true << CRemId(7, 1);
        QTest::newRow("inc none") << true << Mode::None << CRemId(3, 5) << false << CRemId(3, 5);
        QTest::newRow("dec 1.01") << false << Mode::RemId << CRemId(1, 1) << true << CRemId(0, 63);
        QTest::newRow("dec 0.01") << false << Mode::RemId << CRemId(0, 1) << false << CRemId(0, 1);
        QTest::newRow("dec 5.00") << false << Mode::RemId << CRemId(5, 0) << true << CRemId(5, 63);
        QTest::newRow("dec 3.06") << false << Mode::Can << CRemId(3, 6) << true << CRemId(3, 5);
        QTest::newRow("dec none") << false << Mode::None << CRemId(3, 5) << false << CRemId(3, 5);
    }

    void remIdSteps()
    {
        QFETCH(bool, up);
        QFETCH(Mode, mode);
        QFETCH(CRemId, from);
        QFETCH(bool, result);
        QFETCH(CRemId, to);
        QCOMPARE(up ? from.increment(mode) : from.decrement(mode), result);
        QCOMPARE(from.toString(), to.toString());
    }

    void remIdRanges()
    {
        CRemId::Range subnets(9, 9);
        CRemId::Range devices(9, 9);
        CRemId::minMaxValues(Mode::RemId, subnets, devices);
        QCOMPARE(subnets, CRemId::Range(0, 99));
        QCOMPARE(devices, CRemId::Range(1, 63));
        CRemId::minMaxValues(Mode::Can, subnets, devices);
        QCOMPARE(subnets, CRemId::Range(0, 7));
        QCOMPARE(devices, CRemId::Range(1, 63));
        CRemId::minMaxValues(Mode::None, subnets, devices);
        QCOMPARE(subnets, CRemId::Range(0, 0));
        QCOMPARE(devices, CRemId::Range(0, 0));
    }

    void canId()
    {
        const CCanId canId(7, 63, 3);
        QCOMPARE(canId.id(), quint16(0x7FF));
        QCOMPARE(canId.messageClass(), quint8(3));
        QCOMPARE(canId.toString(), QStringLiteral("7.63"));
        QCOMPARE(CCanId(9, 70, 5).id(), quint16((1 << 9) | (1 << 6) | 6)); // fields masked
        QCOMPARE(CCanId(3, 5, 0).toString(), QStringLiteral("3.05"));

        CRemId remId(50, 2);
        remId = canId;
        QCOMPARE(remId.id(), quint16(0x01FF));
        QCOMPARE(remId.toString(), QStringLiteral("7.63"));

        CCanId word(0, 0, 0);
        word = quint16(0xFFFF); // only eleven bits
        QCOMPARE(quint16(word), quint16(0x7FF));
    }
};

QTEST_GUILESS_MAIN(TestIdentity)
#include "tst_identity.moc"
