#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "MessageCapture.h"

#include "dataTypes/CoreLibFunctions.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

const CDeviceGuid Pessa(0xA7000009);

CDeviceProperty propertyNamed(const QString &name, int channel = 0)
{
    CDeviceProperty property;
    CDevicePropertyKey key;
    key.setPropertyName(name);
    key.setChannelNumber(channel);
    property.setKey(key);
    return property;
}

} // namespace

class TestPropertyModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DriverFixture::install());
        m_driver = std::make_unique<CRemoteDriver>();
        m_driver->setDeviceAccessLevel(1);
    }

    void cleanupTestCase() { m_driver.reset(); }

    void validMembers()
    {
        CDeviceProperty property;
        QCOMPARE(property.validMembers(), ValidMembers(ValidRecord));
        QCOMPARE(property.propertyType(), PropertyType(255));
        QCOMPARE(property.decimals(), 0);
        QTest::ignoreMessage(QtWarningMsg,
                             "Accessing non valid member 'simpleControlType' of CDeviceProperty!");
        QCOMPARE(property.simpleControlType(), SimpleControlNone);

        property.setKey(CDevicePropertyKey());
        QCOMPARE(int(property.validMembers()), 0x1B0);
        property.setRange(1.0, 2.0, 0.5);
        QCOMPARE(int(property.validMembers()), 0x1BE);
        property.setFlags(PropertyFlags(0x3));
        property.modifyFlags(PropertyChangeable, PropertyFlags(0x1));
        QCOMPARE(int(property.flags()), 0x20002);
        QCOMPARE(int(property.validMembers()), 0x3BE);
        property.setPropertyName(QStringLiteral("A"), QStringLiteral("Display"));
        property.setSimpleControlType(SimpleControlSwitch);
        QCOMPARE(int(property.validMembers()), 0x23FE);
        QCOMPARE(property.simpleControlType(), SimpleControlSwitch);

        QObject parent;
        CDeviceProperty owned(&parent);
        owned = property;
        QCOMPARE(owned.parent(), &parent);
        const CDeviceProperty copy(owned);
        QVERIFY(!copy.parent());
        QVERIFY(copy == property);
        owned.setSubName(QStringLiteral("x"));
        QVERIFY(owned != property);
    }

    void channelSteps()
    {
        DeviceChannel channel = DeviceChannel7;
        QCOMPARE(++channel, DeviceChannel7);
        channel = DeviceChannel3;
        QCOMPARE(++channel, DeviceChannel4);
        channel = DeviceChannel1;
        QCOMPARE(--channel, DeviceChannel1);
        channel = DeviceChannel0;
        QCOMPARE(--channel, DeviceChannel0);
        channel = DeviceChannel2;
        QCOMPARE(--channel, DeviceChannel1);
    }

    void devicePropertyInfo()
    {
        CDeviceProperty property = propertyNamed(QStringLiteral("ChStatus_MsDelay"), -1);
        property.setFlags(PropertyOutdated);
        QVERIFY(m_driver->devicePropertyInfo(Pessa, property, 1));
        QCOMPARE(property.value(), QVariant(0.0));
        QCOMPARE(property.minValue(), QVariant(0.0));
        QCOMPARE(property.maxValue(), QVariant(1000.0));
        QCOMPARE(property.step(), QVariant(0.1));
        QCOMPARE(property.displayName(), QStringLiteral("Delay"));
        QCOMPARE(property.unit(), QStringLiteral("ms"));
        QCOMPARE(property.decimals(), 1);
        QCOMPARE(property.propertyType(), PropertyType(ObjectTypeNumeric));
        QCOMPARE(property.deviceChannel(), 4); // -1 takes the highest channel
        QCOMPARE(property.subName(), QString());
        QCOMPARE(int(property.flags()), 0x3 | 0x20000);
        QCOMPARE(property.simpleControlType(), SimpleControlNumeric);

        CDeviceProperty steps = propertyNamed(QStringLiteral("Eq_Steps"), 2);
        QVERIFY(m_driver->devicePropertyInfo(Pessa, steps, 1));
        QCOMPARE(steps.deviceChannel(), 2);
        QCOMPARE(steps.record(), quint16(2));
        QCOMPARE(int(steps.flags()), 0x23 | 0x20000);

        CDeviceProperty filter = propertyNamed(QStringLiteral("Config_Filter1"));
        QVERIFY(m_driver->devicePropertyInfo(Pessa, filter, 10));
        QCOMPARE(filter.subName(), QStringLiteral("---"));
        QCOMPARE(int(filter.flags()), 0x3 | 0x40000); // not changeable: no filter
        QCOMPARE(filter.simpleControlType(), SimpleControlSwitch);
        CDeviceProperty named = propertyNamed(QStringLiteral("Config_Filter3"));
        QVERIFY(m_driver->devicePropertyInfo(Pessa, named, 10));
        QCOMPARE(named.subName(), QStringLiteral("Cardio"));
        QCOMPARE(named.minValue(), QVariant(3.0));
        QCOMPARE(int(named.flags()), 0x3 | 0x20000 | 0x40000);
    }

    // Filling a property that holds another definition gives what a fresh fill gives: no
    // value of the earlier fill stays behind. Speaker 14 is a TV setup (delay minimum 6.2).
    void refillEqualsFreshFill()
    {
        struct Fill
        {
            const char *name;
            quint16 speaker;
        };
        const Fill fills[] = { { "Config_Filter3", 10 },  { "ChStatus_MsDelay", 14 },
                               { "ChStatus_MsDelay", 1 }, { "Config_Filter1", 10 },
                               { "Eq_Steps", 1 },         { "ChStatus_MsDelay", 14 } };
        CDeviceProperty reused = propertyNamed(QLatin1String(fills[0].name));
        for (const Fill &fill : fills) {
            const QString name = QLatin1String(fill.name);
            reused.setPropertyName(name, reused.displayName());
            QVERIFY(m_driver->devicePropertyInfo(Pessa, reused, fill.speaker));
            CDeviceProperty fresh = propertyNamed(name);
            QVERIFY(m_driver->devicePropertyInfo(Pessa, fresh, fill.speaker));
            QVERIFY2(reused == fresh, fill.name);
        }
        QCOMPARE(reused.minValue(), QVariant(6.2));
    }

    // A value is taken unless the property holds the same one already: another type, null
    // state or sign of zero is a change.
    void settersTakeEveryDifference()
    {
        const QVariant values[] = { QVariant(),          QVariant(QVariant::Double),
                                    QVariant(0.0),       QVariant(-0.0),
                                    QVariant(0),         QVariant(0u),
                                    QVariant(qint64(0)), QVariant(false),
                                    QVariant(1.5),       QVariant(QStringLiteral("0")) };
        for (const QVariant &first : values) {
            for (const QVariant &second : values) {
                CDeviceProperty property;
                property.setRange(first, first, first);
                property.setValue(first);
                property.setRange(second, second, second);
                property.setValue(second);
                for (const QVariant &held : { property.minValue(), property.maxValue(),
                                              property.step(), property.value() }) {
                    QCOMPARE(held.userType(), second.userType());
                    QCOMPARE(held.isNull(), second.isNull());
                    QCOMPARE(held, second);
                    if (second.userType() == QMetaType::Double)
                        QCOMPARE(std::signbit(held.toDouble()), std::signbit(second.toDouble()));
                }
            }
        }
    }

    void devicePropertyInfoRefusals()
    {
        MessageCapture log;
        CDeviceProperty property = propertyNamed(QStringLiteral("Service_Trim"));
        const CDeviceProperty before(property);
        const bool nullGuid = m_driver->devicePropertyInfo(CDeviceGuid(), property, 1);
        const int nullGuidWarnings = log.texts(QtWarningMsg).size();
        const bool unknown = m_driver->devicePropertyInfo(
            Pessa, *std::make_unique<CDeviceProperty>(propertyNamed(QStringLiteral("No"))), 1);
        const bool hidden = m_driver->devicePropertyInfo(Pessa, property, 1);
        CDeviceProperty zero = propertyNamed(QStringLiteral("Input_Mode"));
        log.clear();
        const bool speakerZero = m_driver->devicePropertyInfo(Pessa, zero, 0);
        const int speakerZeroWarnings = log.texts(QtWarningMsg).size();

        QVERIFY(!nullGuid);
        QCOMPARE(nullGuidWarnings, 0);
        QVERIFY(!unknown);
        QVERIFY(!hidden);
        QVERIFY(property == before);
        QVERIFY(speakerZero);
        QCOMPARE(speakerZeroWarnings, 1);
        CDeviceProperty one = propertyNamed(QStringLiteral("Input_Mode"));
        QVERIFY(m_driver->devicePropertyInfo(Pessa, one, 1));
        QVERIFY(zero == one);
    }

    void nameHashes()
    {
        using quorvel::CoreLib::StringToHash;
        QCOMPARE(StringToHash(QStringLiteral("Config_Filter1")), 10110129u);
        QCOMPARE(StringToHash(QStringLiteral("Config_Filter3")), 10110131u);
        QCOMPARE(StringToHash(QStringLiteral("Config_SpeakerId")), 44682004u);
        QCOMPARE(StringToHash(QStringLiteral("Settings_LockScreen")), 177480350u);
    }

    void simpleControlType_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("changeable");
        QTest::newRow("numeric with texts") << 1 << 1 << "Input_Mode" << 2 << true;
        QTest::newRow("below its write level") << 0 << 1 << "Input_Mode" << 10 << false;
        QTest::newRow("numeric without texts") << 1 << 1 << "Eq_Steps" << 4 << true;
        QTest::newRow("hex, read only") << 1 << 1 << "Settings_Serial" << 10 << false;
        QTest::newRow("bits") << 1 << 1 << "Status_Bits" << 0 << false;
        QTest::newRow("two states") << 1 << 1 << "Config_Mute" << 5 << true;
        QTest::newRow("two states, read only") << 1 << 1 << "Status_Clip" << 9 << false;
        QTest::newRow("text") << 1 << 1 << "Settings_DeviceName" << 6 << true;
        QTest::newRow("text, hidden") << 0 << 1 << "Settings_DeviceName" << 0 << true;
        QTest::newRow("filter '---'") << 1 << 10 << "Config_Filter1" << 5 << false;
        QTest::newRow("filter, two states") << 1 << 10 << "Config_Filter2" << 5 << true;
        QTest::newRow("filter, numeric") << 1 << 10 << "Config_Filter3" << 4 << true;
        QTest::newRow("speaker id") << 0 << 1 << "Config_SpeakerId" << 11 << true;
        QTest::newRow("lock screen") << 1 << 1 << "Settings_LockScreen" << 2 << true;
        QTest::newRow("lock screen, read only") << 0 << 1 << "Settings_LockScreen" << 10 << false;
        QTest::newRow("service level") << 5 << 1 << "Service_Trim" << 4 << true;
        QTest::newRow("unknown") << 1 << 1 << "No_Such" << 0 << true;
    }

    void simpleControlType()
    {
        QFETCH(int, level);
        QFETCH(int, speakerId);
        QFETCH(QString, name);
        m_driver->setDeviceAccessLevel(quint8(level));
        bool changeable = true;
        QTEST(
            int(m_driver->determineSimpleControlType(Pessa, quint16(speakerId), name, changeable)),
            "type");
        QTEST(changeable, "changeable");
        m_driver->setDeviceAccessLevel(1);
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};

QTEST_GUILESS_MAIN(TestPropertyModel)
#include "tst_propertymodel.moc"
