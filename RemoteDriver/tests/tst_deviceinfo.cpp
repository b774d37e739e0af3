#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "deviceInfo/CDeviceInfoHolma.h"
#include "deviceInfo/CDeviceInfoKelo.h"
#include "deviceInfo/CDeviceInfoMirra.h"
#include "deviceInfo/CDeviceInfoPessa.h"
#include "deviceInfo/CDeviceInfoTovan.h"
#include "deviceInfo/CDeviceInfoUlvo.h"
#include "deviceInfo/CDeviceInfoVantor.h"
#include "deviceInfo/CDeviceInfoWendo.h"
#include "driverCache/CDriverCache.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace {

const CDeviceGuid Pessa(0xA7000009);
const CDeviceGuid Mirra(0xA7000005);
const CDeviceGuid Kelo(0xA7000006);
const CDeviceGuid Vantor(0xA70000A1);
const CDeviceGuid Ulvo(0xA700000A); // added by the test
const QString SpeakerIdName = QStringLiteral("Config_SpeakerId");

// Model objects by name; each test asks through the cache's objects.
const ADeviceInfo *model(const CDriverCache *cache, const QString &name)
{
    return cache->deviceInfo(name);
}

CDriverPropertyTarget target(const CDeviceGuid &guid, int channel, quint16 speakerId,
                             const QString &name = SpeakerIdName)
{
    return CDriverPropertyTarget(guid, name, DeviceChannel(channel), 0, speakerId);
}

} // namespace

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DriverFixture::install(
            { QStringLiteral("INSERT INTO Guids VALUES ('A700000A', 'Ulvo', '1.0', 0)") }));
        m_driver = std::make_unique<CRemoteDriver>();
        m_driver->setDeviceAccessLevel(1);
        m_cache = m_driver->driverCache();
    }

    void cleanupTestCase() { m_driver.reset(); }

    // Default speaker id for channels 1 to 4; 0 stands for the property's own default (12).
    void defaultSpeakerId_data()
    {
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<CDeviceGuid>("guid");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<int>>("ids");
        const QVector<QVector<int>> lx = {
            { 71, 71, 71, 71 }, { 71, 68, 71, 71 }, { 11, 11, 71, 71 }, { 71, 71, 71, 68 },
            { 71, 71, 11, 11 }, { 71, 68, 71, 68 }, { 11, 11, 71, 68 }, { 71, 68, 11, 11 },
            { 11, 11, 11, 11 }, { 0, 0, 0, 0 },
        };
        for (const char *name : { "Tovan", "Pessa", "Wendo" }) {
            for (int mode = 0; mode < lx.size(); ++mode)
                QTest::addRow("%s mode %d", name, mode)
                    << QString::fromLatin1(name) << Pessa << mode << lx.at(mode);
        }
        QVector<QVector<int>> ulvo = lx;
        ulvo[2] = { 37, 37, 71, 71 };
        ulvo[4] = { 71, 71, 37, 37 };
        ulvo[6] = { 37, 37, 71, 68 };
        ulvo[7] = { 71, 68, 37, 37 };
        ulvo[8] = { 37, 37, 37, 37 };
        for (int mode = 0; mode < ulvo.size(); ++mode)
            QTest::addRow("Ulvo mode %d", mode) << "Ulvo" << Pessa << mode << ulvo.at(mode);
        const QVector<QVector<int>> mirra = {
            { 0, 0, 0, 0 },
            { 7, 25, 25, 25 },
            { 11, 11, 11, 11 },
            { 0, 0, 0, 0 },
        };
        for (int mode = 0; mode < mirra.size(); ++mode)
            QTest::addRow("Mirra mode %d", mode) << "Mirra" << Mirra << mode << mirra.at(mode);
        for (int mode : { 0, 2, 8 }) {
            QTest::addRow("Vantor mode %d", mode)
                << "Vantor" << Pessa << mode << QVector<int> { 6, 6, 6, 6 };
            QTest::addRow("Kelo mode %d", mode)
                << "Kelo" << Pessa << mode << QVector<int> { 0, 0, 0, 0 };
            QTest::addRow("Holma mode %d", mode)
                << "Holma" << Pessa << mode << QVector<int> { 0, 0, 0, 0 };
        }
    }

    void defaultSpeakerId()
    {
        QFETCH(QString, modelName);
        QFETCH(CDeviceGuid, guid);
        QFETCH(int, mode);
        QFETCH(QVector<int>, ids);
        const ADeviceInfo *info = model(m_cache, modelName);
        QVERIFY(info);
        for (int channel = 1; channel <= 4; ++channel) {
            const QVariant id =
                info->defaultSpeakerId(target(guid, channel, 1), OutputMode(mode), m_cache);
            const int expected = ids.at(channel - 1);
            // The property's own default is the object's default text '12' as a number.
            QCOMPARE(id, expected ? QVariant(expected) : QVariant(12.0));
        }
    }

    void pairModeAndTypes_data()
    {
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected"); // channels 1-5: pair mode and T/S/W letters
        QTest::newRow("Lx 0") << "Pessa" << 0 << "0TS 0TS 0TS 0TS 0TS";
        QTest::newRow("Lx 1") << "Pessa" << 1 << "1T 1S 0TS 0TS 1";
        QTest::newRow("Lx 2") << "Pessa" << 2 << "2W 2W 0TS 0TS 2";
        QTest::newRow("Lx 3") << "Pessa" << 3 << "0TS 0TS 1T 1S 3";
        QTest::newRow("Lx 4") << "Pessa" << 4 << "0TS 0TS 2W 2W 4";
        QTest::newRow("Lx 5") << "Ulvo" << 5 << "1T 1S 1T 1S 5";
        QTest::newRow("Lx 6") << "Ulvo" << 6 << "2W 2W 1T 1S 6";
        QTest::newRow("Lx 7") << "Wendo" << 7 << "1T 1S 2W 2W 7";
        QTest::newRow("Lx 8") << "Tovan" << 8 << "2W 2W 2W 2W 8";
        QTest::newRow("Lx 9") << "Tovan" << 9 << "9 9 9 9 9";
        QTest::newRow("Mirra 0") << "Mirra" << 0 << "0TS 0TS 0TS 0TS 0TS";
        QTest::newRow("Mirra 1") << "Mirra" << 1 << "1T 1S 1 1 1";
        QTest::newRow("Mirra 2") << "Mirra" << 2 << "2W 2W 2W 2W 2W";
        QTest::newRow("Mirra 3") << "Mirra" << 3 << "3 3 3 3 3";
    }

    void pairModeAndTypes()
    {
        QFETCH(QString, modelName);
        QFETCH(int, mode);
        const ADeviceInfo *info = model(m_cache, modelName);
        QStringList found;
        for (int channel = 1; channel <= 5; ++channel) {
            OutputMode pairMode = OutputModeNone;
            SpeakerTypes types;
            info->pairModeAndTypes(OutputMode(mode), channel, pairMode, types);
            QString text = QString::number(pairMode);
            if (types & SpeakerTypeTop)
                text += QLatin1Char('T');
            if (types & SpeakerTypeSub)
                text += QLatin1Char('S');
            if (types & SpeakerTypeTwoWay)
                text += QLatin1Char('W');
            found << text;
        }
        QTEST(found.join(QLatin1Char(' ')), "expected");
    }

    void validateSpeakerId_data()
    {
        QTest::addColumn<CDeviceGuid>("guid");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QVariant>("validated");
        QTest::newRow("Lx: sub stays on the sub channel") << Pessa << 1 << 2 << 11 << QVariant(11);
        QTest::newRow("Lx: top replaced on the sub channel")
            << Pessa << 1 << 2 << 10 << QVariant(68);
        QTest::newRow("Lx: mode 8, no 2-way setup") << Pessa << 8 << 3 << 10 << QVariant(11);
        QTest::newRow("Lx: mode 8, 2-way setup") << Pessa << 8 << 3 << 21 << QVariant(21);
        QTest::newRow("Ulvo: mode 8, no 2-way setup") << Ulvo << 8 << 1 << 10 << QVariant(37);
        QTest::newRow("Lx: pair setup in mode 0") << Pessa << 0 << 1 << 12 << QVariant(12);
        QTest::newRow("Lx: pair setup in mode 1") << Pessa << 1 << 1 << 12 << QVariant(71);
        QTest::newRow("Lx: channel 5") << Pessa << 1 << 5 << 10 << QVariant(71);
        QTest::newRow("Mirra: unsupported, mode 0") << Mirra << 0 << 1 << 10 << QVariant(12.0);
        QTest::newRow("Mirra: unsupported, mode 1") << Mirra << 1 << 1 << 10 << QVariant(7);
        QTest::newRow("Kelo: untested") << Kelo << 8 << 1 << 999 << QVariant(999);
        QTest::newRow("Kelo: 0 gives the default") << Kelo << 0 << 1 << 0 << QVariant();
        QTest::newRow("Vantor: always 0") << Vantor << 2 << 1 << 14 << QVariant(0);
        QTest::newRow("model without name")
            << CDeviceGuid(0xA7000307) << 0 << 1 << 10 << QVariant();
        QTest::newRow("unknown GUID") << CDeviceGuid(0xA7000008) << 0 << 1 << 10 << QVariant();
    }

    void validateSpeakerId()
    {
        QFETCH(CDeviceGuid, guid);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, speakerId);
        QTEST(
            m_cache->validateSpeakerId(target(guid, channel, quint16(speakerId)), OutputMode(mode)),
            "validated");
    }

    void defaultPropertyValue()
    {
        const auto value = [this](const CDeviceGuid &guid, const QString &name, quint16 record) {
            return m_cache->defaultPropertyValue(
                CDriverPropertyTarget(guid, name, DeviceChannel1, record, 1));
        };
        QCOMPARE(value(Pessa, QStringLiteral("Eq_Order"), 0), QVariant(1));
        QCOMPARE(value(Pessa, QStringLiteral("Eq_Fg2"), 0), QVariant(2000.0));
        QCOMPARE(value(Mirra, QStringLiteral("Eq_Fg"), 0), QVariant(1000.0));
        // Not among the Mirra defaults: the object's default (no number, range 5 to 10).
        QCOMPARE(value(Mirra, QStringLiteral("Eq_Order"), 0), QVariant(5.0));
        QCOMPARE(value(Mirra, QStringLiteral("Eq_Fg2"), 0), QVariant());
        QCOMPARE(value(CDeviceGuid(0xA7000307), QStringLiteral("Eq_Fg"), 0), QVariant());

        CDeviceInfoKelo kelo;
        kelo.m_defaultValues.insert(QStringLiteral("Gain/3"), 7);
        const CDriverPropertyTarget gain(Kelo, QStringLiteral("Gain"), DeviceChannel1, 3, 1);
        QCOMPARE(kelo.defaultPropertyValue(gain, m_cache), QVariant(7));
        const CDriverPropertyTarget other(Kelo, QStringLiteral("Gain"), DeviceChannel1, 4, 1);
        QCOMPARE(kelo.defaultPropertyValue(other, m_cache), QVariant());
    }

    void channelCountsAndInit()
    {
        QCOMPARE(m_cache->deviceChannelCount(Pessa), 4);
        QCOMPARE(m_cache->deviceChannelCount(CDeviceGuid(0xA7000109)), 4);
        QCOMPARE(m_cache->deviceChannelCount(Mirra), 2);
        QCOMPARE(m_cache->deviceChannelCount(Kelo), 2);
        QCOMPARE(m_cache->deviceChannelCount(CDeviceGuid(0xA7000004)), 1);
        QCOMPARE(m_cache->deviceChannelCount(Vantor), 1);
        QCOMPARE(m_cache->deviceChannelCount(Ulvo), 4);
        QCOMPARE(m_cache->deviceChannelCount(CDeviceGuid(0xA7000008)), -1);
        QCOMPARE(m_cache->deviceChannelCount(CDeviceGuid(0xA7000307)), -1); // model has no name

        CDeviceInfoHolma holma;
        QCOMPARE(holma.m_defaultValues.size(), 3);
        holma.init();
        QCOMPARE(holma.m_channelCount, -1);
        CDeviceInfoWendo wendo;
        QCOMPARE(wendo.m_defaultValues.size(), 6);
        wendo.m_channelCount = 0;
        wendo.m_defaultValues.insert(QStringLiteral("Eq_Q"), 2.0);
        wendo.init();
        QCOMPARE(wendo.m_channelCount, 4);
        QCOMPARE(wendo.m_defaultValues.value(QStringLiteral("Eq_Q")), QVariant(0.7));
        CDeviceInfoUlvo ulvo;
        CDeviceInfoTovan tovan;
        CDeviceInfoPessa pessa;
        CDeviceInfoMirra mirra;
        CDeviceInfoVantor vantor;
        QCOMPARE(ulvo.m_channelCount + tovan.m_channelCount + pessa.m_channelCount, 12);
        QCOMPARE(mirra.m_channelCount + vantor.m_channelCount, 3);
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
    CDriverCache *m_cache = nullptr;
};

QTEST_GUILESS_MAIN(TestDeviceInfo)
#include "tst_deviceinfo.moc"
