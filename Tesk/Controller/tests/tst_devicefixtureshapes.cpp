// Device-object rules on shapes the shipping driver database lacks: the driver's fixture
// beside the program, with a pilot-tone property of four records and one of a single record,
// objects with and without the listing flag, and a three-way loudspeaker.
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "DriverFixture.h"

#include "CDeviceProperty.h"
#include "CSpeakerSetupInfo.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"

#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

class TestDeviceFixtureShapes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordsOfPilotTones();
    void listingNeedsTheFlag();
    void threeWaySpeakerTakesTwoMoreChannels();
    void aChannelsSpeakerReadsAsItsRecord();

private:
    std::unique_ptr<CRemoteDriver> m_driver;
    std::unique_ptr<ControllerFixture> m_fixture;
    quint16 m_pessa = 0;
};

void TestDeviceFixtureShapes::initTestCase()
{
    ControllerFixture::usePrivateHome();
    // A Pessa of the older firmware, both of its GUIDs: pilot tones on two channels, four
    // records and one, listed (flag 0x80) where the fixture's own objects are not.
    QVERIFY(DriverFixture::install(
        { QStringLiteral("INSERT INTO objects VALUES (901, 'Psp_Psp_Enabled', 1554, 2, 4, 0.0, 1.0, 1.0, '%1d', "
                         "131, '', 0, '0', 1, 0, 0, 'Pilot tone', '', 0, 0)"),
          QStringLiteral("INSERT INTO objects VALUES (902, 'Psp_Psp_Err', 1555, 2, 1, 0.0, 1.0, 1.0, '%1d', "
                         "131, '', 0, '0', 1, 0, 0, 'Pilot error', '', 0, 0)"),
          QStringLiteral("INSERT INTO guidsandobjects SELECT id, 'A7000009' FROM objects WHERE id IN (901, 902)"),
          // The newer GUID of the class answers with the same objects.
          QStringLiteral("INSERT INTO guidsandobjects SELECT objectid, 'A7000109' FROM guidsandobjects "
                         "WHERE guid = 'A7000009'") }));
    m_driver = std::make_unique<CRemoteDriver>();
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    m_fixture = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*m_fixture, 0xA7000009u, 4);
    m_pessa = addAmplifier(*m_fixture, quorvel::CoreLib::DeviceType::Pessa, QStringLiteral("Pessa"), 1, 3, true);
    QVERIFY(m_pessa != 0);
    holdDevices(*m_fixture);
    const ADevice *device = m_fixture->controller->deviceObject(m_pessa);
    QVERIFY(device);
    QCOMPARE(QString::fromLatin1(device->modelRow()->className), QStringLiteral("CDevicePessaV1"));
}

void TestDeviceFixtureShapes::cleanupTestCase()
{
    m_fixture.reset();
    m_driver.reset();
    DriverFixture::uninstall();
}

void TestDeviceFixtureShapes::recordsOfPilotTones()
{
    const ADevice *pessa = m_fixture->controller->deviceObject(m_pessa);
    ADevice::RecordList records;
    QCOMPARE(int(pessa->availableRecords(CDevicePropertyKey(m_pessa, 1, QStringLiteral("Psp_Psp_Enabled")), records, 1)),
             4);
    QCOMPARE(records, ADevice::RecordList({ { "1", "Input A" }, { "2", "Input B" }, { "3", "Input C" }, { "4", "Input D" } }));
    // A single record is no choice: nothing is appended.
    QCOMPARE(int(pessa->availableRecords(CDevicePropertyKey(m_pessa, 1, QStringLiteral("Psp_Psp_Err")), records, 1)), 0);
    QCOMPARE(records.size(), 4);
}

void TestDeviceFixtureShapes::listingNeedsTheFlag()
{
    const ADevice *pessa = m_fixture->controller->deviceObject(m_pessa);
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> list;
    // The fixture's own objects lack the flag; the pilot tone has it: two channels of four
    // records.
    QCOMPARE(pessa->createDevicePropertiesList({ QStringLiteral("Config_Mute"), QStringLiteral("Config_SpeakerId") },
                                               m_pessa, list),
             0);
    QCOMPARE(list.size(), 0);
    QCOMPARE(pessa->createDevicePropertiesList({ QStringLiteral("Config_Mute"), QStringLiteral("Psp_Psp_Enabled") },
                                               m_pessa, list),
             8);
    QCOMPARE(list.size(), 8);
    QCOMPARE(list.last().deviceChannel(), 2);
    QCOMPARE(list.last().record(), 4);
}

void TestDeviceFixtureShapes::threeWaySpeakerTakesTwoMoreChannels()
{
    AController *c = m_fixture->controller.get();
    const auto speaker = [this](int channel) {
        return CDevicePropertyKey(m_pessa, channel, QStringLiteral("Config_SpeakerId"));
    };
    const auto speakerOf = [c, this](int channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(CDeviceChannelKey(m_pessa, channel));
        return c->getRecord(&record) ? int(record.speakerSetupId()) : -1;
    };
    for (int channel = 1; channel <= 4; ++channel) {
        // Each channel starts with a one-way speaker of the model.
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
        QVERIFY(m_driver->SpeakerSetupInfo(10, setup));
        CDeviceChannelRecord start;
        start.setValidMembers(0);
        start.setDeviceChannelId(CDeviceChannelKey(m_pessa, channel));
        start.setSpeakerSetup(&setup);
        QVERIFY(c->setRecord(start.deviceChannelId().toString(), &start) != 0);
        c->addToMonitoring(speaker(channel), 2);
    }
    QCOMPARE(QList<int>({ speakerOf(1), speakerOf(2), speakerOf(3), speakerOf(4) }), QList<int>({ 10, 10, 10, 10 }));
    // Channel 1 heads the group: channels 2 and 3 follow, 4 keeps its own.
    QVERIFY(c->setProperty(speaker(1), 20));
    QCOMPARE(QList<int>({ speakerOf(1), speakerOf(2), speakerOf(3), speakerOf(4) }), QList<int>({ 20, 20, 20, 10 }));
    QCOMPARE(c->getProperty(DG_AmplifierProperty, 3, QString(), speaker(3).toString()).toInt(), 20);
}

void TestDeviceFixtureShapes::aChannelsSpeakerReadsAsItsRecord()
{
    // The speaker setup monitoring reads per channel is the one a read of the channel's record
    // gives, for channels of two setups and for channels and devices the project lacks.
    AController *c = m_fixture->controller.get();
    const QList<quint16> setups { 10, 20, 10, 10 };
    for (int channel = 1; channel <= 4; ++channel) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
        QVERIFY(m_driver->SpeakerSetupInfo(setups.at(channel - 1), setup));
        CDeviceChannelRecord record;
        record.setValidMembers(0);
        record.setDeviceChannelId(CDeviceChannelKey(m_pessa, channel));
        record.setSpeakerSetup(&setup);
        c->setRecord(record.deviceChannelId().toString(), &record);
    }
    QSet<quint16> seen;
    const QList<QPair<quint16, int>> channels { { m_pessa, 1 }, { m_pessa, 2 }, { m_pessa, 3 }, { m_pessa, 4 },
                                                { m_pessa, 0 }, { m_pessa, 5 }, { m_pessa, -1 },
                                                { 0, 1 },       { quint16(m_pessa + 40), 1 } };
    for (const auto &channel : channels) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(CDeviceChannelKey(channel.first, channel.second));
        const bool read = c->getRecord(&record);
        const AController::ChannelSpeaker speaker = c->channelSpeaker(channel.first, channel.second);
        const QString row = QStringLiteral("%1/%2").arg(channel.first).arg(channel.second);
        QVERIFY2(speaker.read == read, qPrintable(row));
        QVERIFY2(speaker.held == (read && record.checkValidMembers(CDeviceChannelRecord::M_SpeakerSetup)), qPrintable(row));
        if (read) {
            QVERIFY2(speaker.id == record.speakerSetupId(), qPrintable(row));
            seen.insert(speaker.id);
        }
    }
    QVERIFY(seen.contains(10) && seen.contains(20));
}

QTEST_MAIN(TestDeviceFixtureShapes)
#include "tst_devicefixtureshapes.moc"
