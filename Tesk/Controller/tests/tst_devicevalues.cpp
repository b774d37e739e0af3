// The device manager's values: driver descriptions, project-held values and speakers, output
// modes, and device reports and lists worked in slices of the event loop, on the real data model
// with the shipping driver database beside the program.
#include "DeviceManagerSuite.h"
#include "DeviceRoadSupport.h"
#include "StatementTrace.h"
#include "RecordingGui.h"

#include "BoundedWait.h"
#include "MessageCapture.h"
#include "CDefaultValueParam.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/AGuiInterface.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

// The member of the device or channel record that holds a device property's second home.
QVariant recordMember(AController *c, quint16 id, int channel, const QString &name)
{
    CDeviceRecord device(CDeviceRecord::M_OutputMode | CDeviceRecord::M_Name | CDeviceRecord::M_InputMode
                         | CDeviceRecord::M_FirmwareString);
    device.setUniqueId(id);
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_ChannelName);
    record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
    if (!c->getRecord(&device) || (channel > 0 && !c->getRecord(&record)))
        return QStringLiteral("unreadable");
    const QMap<QString, QVariant> members {
        { "Settings_OutputMode", int(device.outputMode()) }, { "Settings_DeviceName", device.name() },
        { "Settings_InputModes", int(device.inputMode2()) }, { "Settings_InputMode", int(device.inputMode2()) },
        { "Fixed_FirmwareVersion", device.firmwareString() },
        { "Config_SpeakerId", int(record.speakerSetupId()) }, { "Config_ChannelName", record.channelName() },
    };
    return members.value(name);
}

} // namespace

class TestDeviceValues : public QObject, private DeviceManagerSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void driverDescriptionsFollowTheDatabase();
    void syncMirrorsProjectHeldNames_data();
    void syncMirrorsProjectHeldNames();
    void speakerChangeRedescribesTheChannel();
    void aWritesEchoTakesTheValueBackWhenChangedMeanwhile();
    void speakerIdsFollowMultiWayGroups();
    void speakerSelectionByOutputMode_data();
    void speakerSelectionByOutputMode();
    void devicesWithSpeakersAndUnknownTypes();
    void projectHeldInitAndMatching_data();
    void projectHeldInitAndMatching();
    void projectHeldValues();
    void outputModeWriteChecksSpeakersOnlyWhenChanged();
    void outputModeMirrorsAndRefreshesSpeakerLists();
    void speakerCheckWithoutDriverRuleKeepsSpeakers();
    void groupPropertyDefaultIsTheSmallest();
    void deviceReportsWorkedInSlicesInOrder();
    void directCallsAndValuesKeepTheReportsOrder();
    void deviceListAppliedInSlicesWithoutNestedLoop();
    void nestedEventsInsideARowRunNoOtherWork();
    void aListsSliceReachesTheFacadeAsBatches();
    void aListsSliceWritesEachRowOnce();
    void aListsSliceLeavesTheWindowsTheirShare();
    void anInitAskedForDuringAListWaitsForItsRows();

private:
    // Adds count Tovans outside the project (remote ids from 30); the list's rows that put them
    // in.
    QList<CDeviceRecord> tovansIntoProject(ControllerFixture &f, int count);
};

QList<CDeviceRecord> TestDeviceValues::tovansIntoProject(ControllerFixture &f, int count)
{
    QList<CDeviceRecord> rows;
    for (int i = 0; i < count; ++i) {
        CDeviceRecord row;
        row.setDeviceId(addTovan(f, quint8(30 + i), false));
        row.setInProject(true);
        rows << row;
    }
    return rows;
}

void TestDeviceValues::initTestCase()
{
    setUpSuite(QStringLiteral(SHIPPING_DB));
}

void TestDeviceValues::cleanupTestCase()
{
    tearDownSuite();
}

void TestDeviceValues::driverDescriptionsFollowTheDatabase()
{
    // A description read again for another channel of the model is the driver's own answer,
    // whatever the record held before; a driver database read again describes anew and gives
    // its new default value.
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    ADevice *device = f->controller->deviceObject(id);
    QVERIFY(device && f->controller->remLib());
    const CDeviceGuid guid = f->controller->remLib()->deviceGUID(id);
    const auto described = [&](int channel, const QVariant &held) {
        CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(id, channel, QStringLiteral("Config_PotiLevel")));
        if (held.isValid()) {
            record.setValue(held);
            record.setDisplayName(QStringLiteral("held"));
            record.setValueStringIndex(7);
        }
        if (!device->devicePropertyInfo(record, guid, 1))
            record.setDisplayName(QStringLiteral("not described"));
        return record;
    };
    CDevicePropertyRecord direct;
    direct.setKey(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QVERIFY(device->devicePropertyInfo(direct, false));
    // The first look-up is made for a record that holds members of its own, which it keeps;
    // the next record is described as the driver describes it alone.
    const CDevicePropertyRecord first = described(1, QVariant(-3.0));
    QCOMPARE(first.displayName(), QStringLiteral("Level"));
    QCOMPARE(first.valueStringIndex(), 7);
    const CDevicePropertyRecord again = described(2, QVariant());
    QCOMPARE(again.constKey(), direct.constKey());
    QCOMPARE(again.validMembers(), direct.validMembers());
    QVERIFY(again.sameMembersIn(direct, ~0ull));

    const quorvel::RemLib::CDefaultValueParam param(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QCOMPARE(device->defaultDevicePropertyValue(&param, 1).toDouble(), 0.0);

    // Written with the driver's connection closed (it holds the file read-only), then read
    // again as an open reads it.
    const auto rewrite = [&](const char *set) {
        m_driver->closeDatabase(CRemoteDriver::CloseAll);
        bool done = false;
        {
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("descriptions"));
            sql.setDatabaseName(QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3"));
            if (sql.open()) {
                QSqlQuery query(sql);
                done = query.exec(QStringLiteral("UPDATE objects SET %1 WHERE Name = 'Config_PotiLevel'")
                                      .arg(QLatin1String(set)));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("descriptions"));
        return m_driver->openDatabase() == 0 && done;
    };
    const auto restore = qScopeGuard([&] { rewrite("DisplayName = 'Level', DefaultValue = '0'"); });
    QVERIFY(rewrite("DisplayName = 'Level renamed', DefaultValue = '-6'"));
    QCOMPARE(device->defaultDevicePropertyValue(&param, 1).toDouble(), -6.0);
    QCOMPARE(described(3, QVariant()).displayName(), QStringLiteral("Level renamed"));
    QCOMPARE(described(1, QVariant()).displayName(), QStringLiteral("Level renamed"));
}

void TestDeviceValues::syncMirrorsProjectHeldNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("mirrors");
    QTest::newRow("output mode") << "Settings_OutputMode" << 0 << QVariant(1) << true;
    QTest::newRow("device name") << "Settings_DeviceName" << 0 << QVariant(QStringLiteral("Mirrored")) << true;
    // The two-channel model's input mode is its own property; the family's name is not it.
    QTest::newRow("input mode") << "Settings_InputMode" << 0 << QVariant(2) << true;
    QTest::newRow("the family's input modes") << "Settings_InputModes" << 0 << QVariant(2) << false;
    QTest::newRow("firmware text") << "Fixed_FirmwareVersion" << 0 << QVariant(QStringLiteral("3.01")) << true;
    QTest::newRow("speaker id") << "Config_SpeakerId" << 2 << QVariant(25) << true;
    QTest::newRow("channel name") << "Config_ChannelName" << 2 << QVariant(QStringLiteral("Mid")) << true;
}

void TestDeviceValues::syncMirrorsProjectHeldNames()
{
    QFETCH(QString, name);
    QFETCH(int, channel);
    QFETCH(QVariant, value);
    QFETCH(bool, mirrors);
    auto f = tovanFixture(0xA7000106u, 2);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true); // its channels take their own names
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Kelo, QStringLiteral("Kelo"), 4, 4, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const auto mirrored = [c, id, channel, &name] { return recordMember(c, id, channel, name); };
    const QVariant before = mirrored();
    QVERIFY(before != value);
    ADevice *kelo = c->deviceObject(id);
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(id, channel, name));
    record.setFlags(DPF_Loaded);
    // A record without the value member is ignored.
    kelo->devicePropertySync(&record, nullptr, true);
    QCOMPARE(mirrored(), before);
    record.setValue(value);
    kelo->devicePropertySync(&record, nullptr, true);
    QCOMPARE(mirrored(), mirrors ? value : before);
}

void TestDeviceValues::speakerChangeRedescribesTheChannel()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey level(id, 2, QStringLiteral("Config_PotiLevel"));
    const CDevicePropertyKey other(id, 3, QStringLiteral("Config_PotiLevel"));
    const auto recordOf = [c](const CDevicePropertyKey &key) {
        auto record = std::make_unique<CDevicePropertyRecord>(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Min
                                                              | CDevicePropertyRecord::M_Max | CDevicePropertyRecord::M_Flags);
        record->setKey(key);
        c->getRecord(record.get());
        return record;
    };
    for (const CDevicePropertyKey &key : { level, other }) {
        c->addToMonitoring(key, 2);
        QVERIFY(c->setProperty(key, -7.0));
        // A description gone wrong.
        CDevicePropertyRecord spoilt;
        spoilt.setValidMembers(0);
        spoilt.setUniqueId(key.toString());
        spoilt.setMinValue(55.0);
        QVERIFY(c->setRecord(key.toString(), &spoilt) != 0);
    }
    const QVariant minimum = [&] {
        CDeviceProperty described;
        described.setKey(level);
        c->devicePropertyInfo(described);
        return described.minValue();
    }();
    QVERIFY(minimum.isValid() && minimum != QVariant(55.0));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(m_driver->SpeakerSetupInfo(68, setup));
    // The channel's properties get the driver's description for the new speaker; the value and
    // the other channels stay as they are.
    c->deviceObject(id)->deviceSpeakerIdChanged(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 2), setup);
    QCOMPARE(recordOf(level)->minValue().toDouble(), minimum.toDouble());
    QCOMPARE(recordOf(level)->value(), QVariant(-7.0));
    QCOMPARE(recordOf(other)->minValue(), QVariant(55.0));
}

// The echo of a local write: where the property changed again while it was written (here a
// listener of the write's notice), the echo takes the written value back; where nothing
// changed it, the write alone stands and the echo writes nothing more.
void TestDeviceValues::aWritesEchoTakesTheValueBackWhenChangedMeanwhile()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey level(id, 2, QStringLiteral("Config_PotiLevel"));
    const CDevicePropertyKey other(id, 3, QStringLiteral("Config_PotiLevel"));
    for (const CDevicePropertyKey &key : { level, other }) {
        c->addToMonitoring(key, 2);
        QVERIFY(c->setProperty(key, -7.0));
    }
    const auto held = [c](const CDevicePropertyKey &key) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
        record.setKey(key);
        return c->getRecord(&record) ? record.value() : QVariant();
    };
    // On the first notice of the level the listener writes a value of its own into the
    // project, or the other channel's.
    CDevicePropertyKey meddled;
    int levelNotices = 0;
    QObject listener;
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listener,
                     [&](DataType type, const QVariant &changed, qulonglong, const QVariant &) {
                         if (type != DT_DeviceProperty || changed.toString() != level.toString())
                             return;
                         if (++levelNotices != 1 || !meddled.isValid())
                             return;
                         CDevicePropertyRecord write;
                         write.setKey(meddled);
                         write.setValue(-20.0);
                         QVERIFY(c->currentProject()->dataSet().setRecord(meddled.toString(), &write, nullptr, nullptr) != 0);
                     });
    struct Case
    {
        const char *name;
        CDevicePropertyKey meddled;
        double written;
        QVariant level;
        QVariant other;
        int notices;
    };
    const Case cases[] = {
        // The level changed under the write: the echo writes it back, with its notice.
        { "level changed meanwhile", level, -3.0, -3.0, -7.0, 2 },
        // Another property changed: the level holds the write, the echo changes nothing.
        { "another changed meanwhile", other, -4.0, -4.0, -20.0, 1 },
        { "nothing changed meanwhile", CDevicePropertyKey(), -5.0, -5.0, -20.0, 1 },
    };
    for (const Case &row : cases) {
        meddled = row.meddled;
        levelNotices = 0;
        QVERIFY2(c->setProperty(level, row.written), row.name);
        QVERIFY2(held(level) == row.level, row.name);
        QVERIFY2(held(other) == row.other, row.name);
        QVERIFY2(levelNotices == row.notices, qPrintable(QStringLiteral("%1: %2 notices").arg(QLatin1String(row.name)).arg(levelNotices)));
    }
}

void TestDeviceValues::speakerIdsFollowMultiWayGroups()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    for (int channel = 1; channel <= 4; ++channel) {
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_ChannelName")), 2);
    }
    auto channelRecord = [c, id](int channel) {
        auto record = std::make_unique<CDeviceChannelRecord>(CDeviceChannelRecord::M_SpeakerSetup
                                                             | CDeviceChannelRecord::M_ChannelName);
        record->setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        c->getRecord(record.get());
        return record;
    };
    const auto speaker = [id](int channel) { return CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")); };
    QVERIFY(c->setProperty(speaker(1), 68));
    QVERIFY(c->setProperty(speaker(2), 68));
    // A 2-way setup on channel 3 of 4 takes channel 4 too.
    QVERIFY(c->setProperty(speaker(3), 11));
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 11);
    QCOMPARE(int(channelRecord(4)->speakerSetupId()), 11);
    // A name follows the group: the later way's property gets it too (this model's channel
    // records keep the device's name).
    const auto name = [id](int channel) {
        return CDevicePropertyKey(id, channel, QStringLiteral("Config_ChannelName")).toString();
    };
    QVERIFY(c->setProperty(CDevicePropertyKey(name(3)), QStringLiteral("Sub")));
    QCOMPARE(c->getProperty(DG_AmplifierProperty, 3, QString(), name(4)), QVariant(QStringLiteral("Sub")));
    QVERIFY(c->setProperty(CDevicePropertyKey(name(2)), QStringLiteral("Top")));
    QVERIFY(c->getProperty(DG_AmplifierProperty, 3, QString(), name(3)) == QVariant(QStringLiteral("Sub")));

    // On channel 2 it is no group's first channel: channel 3 keeps its own speaker.
    QVERIFY(c->setProperty(speaker(3), 68));
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 68);
    QVERIFY(c->setProperty(speaker(2), 11));
    QCOMPARE(int(channelRecord(2)->speakerSetupId()), 11);
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 68);
    QCOMPARE(int(channelRecord(1)->speakerSetupId()), 68);
}

void TestDeviceValues::speakerSelectionByOutputMode_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QList<int>>("pairModes");
    QTest::addColumn<QList<int>>("controlTypes");
    // Mode 6: pair A active, pair B mixed.
    QTest::newRow("four channels, mode 6") << 0xA7000707u << 6 << QList<int>({ 4, 0, 1, 2 })
                                           << QList<int>({ 2, 2, 1, 1 }) << QList<int>({ 5, 0, 5, 5 });
    QTest::newRow("four channels, mode 0") << 0xA7000707u << 0 << QList<int>({ 3, 3, 3, 3 })
                                           << QList<int>({ 0, 0, 0, 0 }) << QList<int>({ 3, 3, 3, 3 });
    QTest::newRow("two channels, active") << 0xA7000106u << 2 << QList<int>({ 4, 0 }) << QList<int>({ 2, 2 })
                                          << QList<int>({ 5, 0 });
    QTest::newRow("two channels, mixed") << 0xA7000106u << 1 << QList<int>({ 1, 2 }) << QList<int>({ 1, 1 })
                                         << QList<int>({ 3, 3 });
    // An unknown mode is said once per channel and changes nothing.
    QTest::newRow("four channels, mode 9") << 0xA7000707u << 9 << QList<int>({ 15, 15, 15, 15 })
                                           << QList<int>({ 9, 9, 9, 9 }) << QList<int>({ 5, 5, 5, 5 });
}

void TestDeviceValues::speakerSelectionByOutputMode()
{
    QFETCH(quint32, guid);
    QFETCH(int, mode);
    QFETCH(QList<int>, flags);
    QFETCH(QList<int>, pairModes);
    QFETCH(QList<int>, controlTypes);
    std::unique_ptr<ADevice> device(ADevice::createDevice(m_driver.get(), CDeviceGuid(guid)));
    MessageCapture messages;
    for (int channel = 1; channel <= flags.size(); ++channel) {
        CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(1, channel, QStringLiteral("Config_SpeakerId")));
        // A list shown as something else keeps its control type where the rule allows.
        record.setControlType(quorvel::RemLib::RemoteDriver::SimpleControlType(controlTypes.at(channel - 1) == 3 ? 0 : 5));
        ADevice::SpeakerClassification classification = 15;
        ADevice::OutputMode outputMode = ADevice::OutputMode(mode);
        QVERIFY(device->prepareSpeakerPropertyRecordHelper(channel, &record, classification, outputMode));
        QCOMPARE(int(classification), flags.at(channel - 1));
        QCOMPARE(int(outputMode), pairModes.at(channel - 1));
        QCOMPARE(int(record.controlType()), controlTypes.at(channel - 1));
    }
    const QString unknown = QStringLiteral("Unknown output mode %1 !").arg(mode);
    QCOMPARE(messages.texts(), mode > 8 ? QStringList(QVector<QString>(flags.size(), unknown).toList()) : QStringList());
}

void TestDeviceValues::devicesWithSpeakersAndUnknownTypes()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    auto setup = [](quint16 id, int ways) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        info.setSpeakerId(id);
        info.setWayCount(ways);
        return info;
    };
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Loaded"), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = quorvel::CoreLib::DataTypes::CRemId(1, 8);
    answerBoth(*f, QStringLiteral("addDevice.id"), 8);
    f->gui->log.clear();
    // Channels 1 and 2 carry one 2-way setup; channel 3's speaker is not a Tovan's.
    const quint16 answer = devices->addDeviceAndSpeakers(
        quorvel::CoreLib::DataTypes::CDeviceKey(8), info, ADevice::OutputMode(0),
        { setup(11, 2), setup(37, 2), setup(7, 1), setup(68, 1) }, true);
    QCOMPARE(int(answer), 0);
    const QStringList calls = f->oca->calls + f->can->calls;
    const quint16 id = devices->deviceId(info.remId);
    QVERIFY(id != 0);
    QStringList speakers = calls.filter(QStringLiteral("addSpeaker"));
    QCOMPARE(speakers.size(), 4);
    QVERIFY2(speakers.at(1).endsWith(QStringLiteral(",2,11)")), qPrintable(speakers.join(' ')));
    const QStringList written = calls.filter(QStringLiteral("Config_SpeakerId"));
    QCOMPARE(written.size(), 2);
    QVERIFY(f->gui->lines("gui:showUnknownTypeDialog").isEmpty()); // queued
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->lines("gui:showUnknownTypeDialog"), QStringList({ QStringLiteral("gui:showUnknownTypeDialog %1 1").arg(id) }));

    // A type without a model: disabled, and the dialog of kind 0 comes later.
    quorvel::RemLib::CDeviceInfo unknown(QStringLiteral("?"), quorvel::CoreLib::DeviceType::Unknown);
    unknown.remId = quorvel::CoreLib::DataTypes::CRemId(1, 9);
    answerBoth(*f, QStringLiteral("addDevice.id"), 9);
    f->gui->log.clear();
    const quint16 other = devices->addDevice(unknown, false, 0);
    QVERIFY(other != 0);
    CDeviceRecord record(CDeviceRecord::M_Flags);
    record.setUniqueId(other);
    QVERIFY(f->controller->getRecord(&record));
    QVERIFY(record.flags().testFlag(DF_Disabled));
    QVERIFY(f->gui->lines("gui:showUnknownTypeDialog").isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->lines("gui:showUnknownTypeDialog"), QStringList({ QStringLiteral("gui:showUnknownTypeDialog %1 0").arg(other) }));
}

void TestDeviceValues::projectHeldInitAndMatching_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVariant>("differing");
    QTest::newRow("output mode") << "Settings_OutputMode" << 0 << QVariant(6);
    QTest::newRow("device name") << "Settings_DeviceName" << 0 << QVariant(QStringLiteral("Other"));
    QTest::newRow("input modes") << "Settings_InputModes" << 0 << QVariant(3);
    QTest::newRow("speaker id") << "Config_SpeakerId" << 2 << QVariant(68);
    QTest::newRow("channel name") << "Config_ChannelName" << 1 << QVariant(QStringLiteral("From the device"));
}

void TestDeviceValues::projectHeldInitAndMatching()
{
    QFETCH(QString, name);
    QFETCH(int, channel);
    QFETCH(QVariant, differing);
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const QVariant held = recordMember(c, id, channel, name);
    QVERIFY(held != differing);
    const CDevicePropertyKey key(id, channel, name);

    // The first filling takes the project's value, whatever the device had.
    CDevicePropertyRecord record;
    record.setKey(key);
    record.setValue(differing);
    devices->devicePropertyInit(record);
    QCOMPARE(record.value().toString(), held.toString());

    // Reports: ignored while connected but not initialised; once initialised the project's
    // value is taken and a differing one asks for an init, clearing the initialised flag.
    QSignalSpy requests(devices, &CDeviceManager::postDeviceInitRequest);
    const auto setStatus = [c, id](DeviceStatusFlags status) {
        CDeviceRecord device;
        device.setValidMembers(0);
        device.setStatus(status);
        c->setRecord(id, &device);
    };
    const auto initialised = [c, id] {
        CDeviceRecord device(CDeviceRecord::M_Status);
        device.setUniqueId(id);
        return c->getRecord(&device) && device.isInitialized();
    };
    CDeviceProperty reported;
    reported.setKey(key);
    reported.setValue(differing);
    setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    reported.setValue(held);
    QVERIFY(devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    reported.setValue(differing);
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    QVERIFY(!initialised());
    // A channel the project has no record of cannot differ.
    if (channel > 0) {
        setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
        reported.setKey(CDevicePropertyKey(id, 7, name));
        QVERIFY(devices->devicePropertyMatching(reported));
        QCOMPARE(requests.size(), 1);
    }
}

void TestDeviceValues::projectHeldValues()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 inside = addTovan(*f, 5, true);
    const quint16 outside = addTovan(*f, 6, false);
    holdDevices(*f);

    // The project's name fills a new record; a device outside the project is left alone.
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(inside, 0, QStringLiteral("Settings_DeviceName")));
    record.setValue(QStringLiteral("device's"));
    devices->devicePropertyInit(record);
    QCOMPARE(record.value(), QVariant(QStringLiteral("Amp 5")));
    record.setKey(CDevicePropertyKey(outside, 0, QStringLiteral("Settings_DeviceName")));
    record.setValue(QStringLiteral("device's"));
    devices->devicePropertyInit(record);
    QCOMPARE(record.value(), QVariant(QStringLiteral("device's")));

    // Reported values: connected but not initialised is ignored; initialised, a different
    // project-held value asks for an init instead of being stored.
    QSignalSpy requests(devices, &CDeviceManager::postDeviceInitRequest);
    CDeviceRecord status;
    status.setValidMembers(0);
    status.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    f->controller->setRecord(inside, &status);
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(CDevicePropertyKey(inside, 0, QStringLiteral("Settings_DeviceName")));
    reported.setValue(QStringLiteral("Other"));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    status.setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    f->controller->setRecord(inside, &status);
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    // The mismatch cleared the initialised status; the init it asked for marks it again.
    f->controller->setRecord(inside, &status);
    reported.setValue(QStringLiteral("Amp 5"));
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")));
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(outside, 0, QStringLiteral("Settings_DeviceName")));
    QVERIFY(devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    // A speaker id compares with the channel's; the later way of a multi-way group never
    // takes a name from the device, and asks for nothing.
    for (int channel : { 1, 2 })
        f->controller->addToMonitoring(CDevicePropertyKey(inside, channel, QStringLiteral("Config_SpeakerId")), 2);
    QVERIFY(f->controller->setProperty(CDevicePropertyKey(inside, 1, QStringLiteral("Config_SpeakerId")), 11));
    reported.setKey(CDevicePropertyKey(inside, 2, QStringLiteral("Config_SpeakerId")));
    reported.setValue(11);
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(inside, 2, QStringLiteral("Config_ChannelName")));
    reported.setValue(QStringLiteral("From the device"));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    reported.setKey(CDevicePropertyKey(inside, 1, QStringLiteral("Config_ChannelName")));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 2);

    // Defaults: a device property of a known device; other target types give nothing.
    QVariant value;
    QVERIFY(devices->devicePropertyDefaultValue(2, CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")).toString(), value));
    QVERIFY(value.isValid());
    for (int target : { 3, 4, 5 }) {
        QVariant untouched(42);
        QVERIFY(!devices->devicePropertyDefaultValue(target, CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")).toString(), untouched));
        QCOMPARE(untouched, QVariant(42));
    }
    QVERIFY(!devices->devicePropertyDefaultValue(2, QString(), value));

    // Found but not connected: a connection problem.
    status.setStatus(DeviceStatusFlags(DS_Found));
    f->controller->setRecord(outside, &status);
    QList<quint16> ids { inside, outside };
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, nullptr, false));
    QCOMPARE(ids, QList<quint16>({ inside, outside }));
    answerBoth(*f, QStringLiteral("deviceInfo"), true);
    QStringList addresses;
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
    QCOMPARE(ids, QList<quint16>({ outside }));
    QCOMPARE(addresses.size(), 1);
    ids = { inside };
    QVERIFY(!devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
}

void TestDeviceValues::outputModeWriteChecksSpeakersOnlyWhenChanged()
{
    auto f = tovanFixture(0xA7000105u, 2);
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Mirra, QStringLiteral("Mirra"), 3, 3, true);
    QVERIFY(id != 0);
    holdDevices(*f);
    ADevice *mirra = f->controller->deviceObject(id);
    QCOMPARE(QString::fromLatin1(className(mirra)), QStringLiteral("CDeviceMirra"));
    const CDevicePropertyKey mode(id, 0, QStringLiteral("Settings_OutputMode"));
    auto speakerWrites = [&f] {
        return (f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId")).size();
    };
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca) }) {
        module->answers.insert(QStringLiteral("deviceProperty"), 1);
        module->calls.clear();
    }
    // The mode the device already has, and a refused write: no speaker is touched.
    QVERIFY(mirra->setDeviceProperty(mode, 1));
    answerBoth(*f, QStringLiteral("setDeviceProperty"), false);
    QVERIFY(!mirra->setDeviceProperty(mode, 2));
    QCOMPARE(speakerWrites(), 0);
    QCOMPARE((f->oca->calls + f->can->calls).filter(QStringLiteral("deviceProperty(")).size(), 2);
    // A new mode the device takes: a channel whose speaker the mode does not allow gets the
    // one the driver names, on the device and, where the project holds the channel's
    // speaker, in its record. An active pair: one 2-way speaker on channel 1, which the
    // project carries over to channel 2, so channel 2 then needs no write.
    for (int channel : { 1, 2 })
        f->controller->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
    answerBoth(*f, QStringLiteral("setDeviceProperty"), true);
    answerBoth(*f, QStringLiteral("deviceProperty"), 0);
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(mirra->setDeviceProperty(mode, 2));
    const QStringList written = (f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId"));
    QCOMPARE(written.size(), 1);
    QVERIFY2(written.first().endsWith(QStringLiteral("/1/Config_SpeakerId/0,11)")), qPrintable(written.first()));
    for (int channel : { 1, 2 }) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        QCOMPARE(int(record.speakerSetupId()), 11);
    }
}

void TestDeviceValues::outputModeMirrorsAndRefreshesSpeakerLists()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey mode(id, 0, QStringLiteral("Settings_OutputMode"));
    c->addToMonitoring(mode, 2);
    QStringList speakerKeys;
    for (int channel = 1; channel <= 4; ++channel) {
        const CDevicePropertyKey key(id, channel, QStringLiteral("Config_SpeakerId"));
        c->addToMonitoring(key, 2);
        speakerKeys.append(key.toString());
    }
    auto speakerChanges = [&f, &speakerKeys] {
        QStringList lines;
        for (const QString &key : qAsConst(speakerKeys))
            lines += f->gui->lines("gui:dataChanged 4 " + key);
        return lines;
    };
    CDeviceRecord device(CDeviceRecord::M_OutputMode);
    device.setUniqueId(id);
    QVERIFY(c->getRecord(&device));
    const int before = int(device.outputMode());

    // The mode the project holds: nothing is rewritten.
    f->gui->log.clear();
    c->setProperty(mode, before);
    QCOMPARE(speakerChanges(), QStringList());

    // A new mode lands in the device record and rewrites the channels' speaker lists; the
    // second channel of an active pair offers none. (The amplifier already reports the
    // mode: the family's write does not re-check the speakers.)
    answerBoth(*f, QStringLiteral("deviceProperty"), 6);
    QVERIFY(c->setProperty(mode, 6));
    QVERIFY(c->getRecord(&device));
    QCOMPARE(int(device.outputMode()), 6);
    QVERIFY2(!speakerChanges().isEmpty(), qPrintable(f->gui->log.join('\n')));
    CDevicePropertyRecord second(CDevicePropertyRecord::M_ControlType);
    second.setUniqueId(speakerKeys.at(1));
    QVERIFY(c->getRecord(&second));
    QCOMPARE(int(second.controlType()), 0);
}


void TestDeviceValues::deviceReportsWorkedInSlicesInOrder()
{
    auto f = tovanFixture();
    AController *c = f->controller.get();
    c->setSliceBudgetMs(0);
    constexpr int kDevices = 5;
    const auto present = [&] {
        int count = 0;
        for (int i = 0; i < kDevices; ++i) {
            CDeviceRecord record(CDeviceRecord::M_Flags);
            record.setUniqueId(quint16(60 + i));
            count += c->getRecord(&record) ? 1 : 0;
        }
        return count;
    };
    int presentAfterReports = -1;
    bool waitedAfterReports = false;
    int presentAtProbe = -1;
    runLoopUntil(
        [&] {
            // A listing and an Offline as the libraries report them: each device found, then
            // connected, then offline, all in one run without a return to the loop.
            for (int i = 0; i < kDevices; ++i) {
                quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(i), quorvel::CoreLib::DeviceType::Tovan);
                info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(20 + i));
                info.source = quorvel::RemLib::DS_Scan;
                emit c->remLib()->deviceAdded(quint16(60 + i), info);
                info.source = quorvel::RemLib::DS_Connected;
                emit c->remLib()->deviceSourceChanged(quint16(60 + i), info, quorvel::RemLib::DS_Scan);
                info.source = quorvel::RemLib::DS_Offline;
                emit c->remLib()->deviceSourceChanged(quint16(60 + i), info, quorvel::RemLib::DS_Connected);
            }
            presentAfterReports = present();
            waitedAfterReports = c->isDeviceWorkPending();
            // Queued behind the first slice: runs while reports still wait.
            QTimer::singleShot(0, [&] { presentAtProbe = present(); });
        },
        [&] { return presentAtProbe >= 0 && !c->isDeviceWorkPending(); });
    // With no budget, the first report is taken in at once and the rest wait for later turns.
    QCOMPARE(presentAfterReports, 1);
    QVERIFY(waitedAfterReports);
    QVERIFY2(presentAtProbe >= 1 && presentAtProbe < kDevices, qPrintable(QString::number(presentAtProbe)));
    QVERIFY(!c->isDeviceWorkPending());
    // All listed, each once, and each ends offline: its reports kept their order.
    QCOMPARE(present(), kDevices);
    QStringList ids;
    QVERIFY(c->listValueRecordIdentifiers(DG_Device, ids));
    QCOMPARE(ids.removeDuplicates(), 0);
    for (int i = 0; i < kDevices; ++i) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(quint16(60 + i));
        QVERIFY(c->getRecord(&record));
        QCOMPARE(record.status(), DeviceStatusFlags());
    }

    // A report while others wait, then Online: what waits is taken in before any interface
    // opens, in order.
    runLoopUntil(
        [&] {
            quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp 0"), quorvel::CoreLib::DeviceType::Tovan);
            info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(20));
            info.source = quorvel::RemLib::DS_Connected;
            emit c->remLib()->deviceSourceChanged(60, info, quorvel::RemLib::DS_Offline);
            emit c->remLib()->deviceSourceChanged(61, info, quorvel::RemLib::DS_Offline);
            QVERIFY(c->isDeviceWorkPending());
            c->finishDeviceWork();
            QVERIFY(!c->isDeviceWorkPending());
        },
        [&] { return true; });
    for (const quint16 id : { quint16(60), quint16(61) }) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record));
        QVERIFY(record.status().testFlag(DS_Connected));
    }
}

void TestDeviceValues::directCallsAndValuesKeepTheReportsOrder()
{
    // A first device's report runs at once (the turn is fresh), the second one's waits; what
    // the controller then does to the second device, or a value the library then reports,
    // comes after it.
    struct Case
    {
        const char *name;
        std::function<void(ControllerFixture &, quint16 waiting)> act;
        std::function<void(ControllerFixture &, quint16 waiting)> check;
    };
    const auto listed = [](ControllerFixture &f, quint16 id, bool *inProject = nullptr) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        const bool found = f.controller->getRecord(&record);
        if (inProject)
            *inProject = found && record.isInProject();
        return found;
    };
    CDevicePropertyKey level;
    const QList<Case> cases = {
        { "removed while its report waits",
          [](ControllerFixture &f, quint16 waiting) { f.controller->deviceManager()->removeDevice(waiting); },
          [&](ControllerFixture &f, quint16 waiting) { QVERIFY(!listed(f, waiting)); } },
        { "put into the project while its report waits",
          [](ControllerFixture &f, quint16 waiting) {
              f.controller->deviceManager()->setDeviceInProject(waiting, IPA_Add);
          },
          [&](ControllerFixture &f, quint16 waiting) {
              bool inProject = false;
              QVERIFY(listed(f, waiting, &inProject));
              QVERIFY(inProject);
          } },
        { "a value reported while a device's report waits",
          [&](ControllerFixture &f, quint16) {
              CDeviceProperty value;
              value.setKey(level);
              value.setValue(-9.0);
              emit f.controller->remLib()->devicePropertyChanged(value);
              // Not overtaking: it waits too.
              QCOMPARE(f.gui->lines("gui:dataChanged 4"), QStringList());
          },
          [&](ControllerFixture &f, quint16 waiting) {
              const auto at = [&](const QString &start) {
                  for (int i = 0; i < f.gui->log.size(); ++i) {
                      if (f.gui->log.at(i).startsWith(start))
                          return i;
                  }
                  return -1;
              };
              const int added = at(QStringLiteral("gui:dataAdded 1 %1 ").arg(waiting));
              const int changed = at("gui:dataChanged 4 " + level.toString());
              QVERIFY2(added >= 0 && changed > added, qPrintable(f.gui->log.join('\n')));
          } },
    };
    for (const Case &c : cases) {
        auto f = tovanFixture();
        AController *controller = f->controller.get();
        const quint16 monitored = addTovan(*f, 5, true);
        holdDevices(*f);
        level = CDevicePropertyKey(monitored, 1, QStringLiteral("Config_PotiLevel"));
        controller->addToMonitoring(level, 2);
        controller->setSliceBudgetMs(0);
        f->gui->log.clear();
        MessageCapture messages;
        constexpr quint16 kWaiting = 61;
        bool waited = false;
        runLoopUntil(
            [&] {
                for (const quint16 id : { quint16(60), kWaiting }) {
                    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id),
                                                      quorvel::CoreLib::DeviceType::Tovan);
                    info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(id - 40));
                    info.source = quorvel::RemLib::DS_Scan;
                    emit controller->remLib()->deviceAdded(id, info);
                }
                waited = controller->isDeviceWorkPending() && !listed(*f, kWaiting);
                c.act(*f, kWaiting);
            },
            [&] { return !controller->isDeviceWorkPending(); });
        QVERIFY2(waited, c.name);
        QVERIFY2(!controller->isDeviceWorkPending(), c.name);
        c.check(*f, kWaiting);
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
        QVERIFY2(messages.texts(QtWarningMsg).isEmpty(), qPrintable(messages.texts(QtWarningMsg).join('\n')));
    }
}

void TestDeviceValues::deviceListAppliedInSlicesWithoutNestedLoop()
{
    // A list whose first row moves a device of the project to another remote id (monitoring
    // is held off meanwhile, and given back when the list ends), then three devices from
    // outside into the project.
    // Between its slices something else acts on the devices: the list ends first.
    struct Case
    {
        const char *name;
        std::function<void(AController &, const QList<quint16> &)> interrupt;
        bool lastInProject;
    };
    const QList<Case> cases = {
        { "a second list", [](AController &c, const QList<quint16> &ids) {
              CDeviceRecord out;
              out.setDeviceId(ids.last());
              out.setInProject(false);
              QVERIFY(c.setDeviceRecordList({ out }));
          }, false },
        { "an Offline request", [](AController &c, const QList<quint16> &) {
              c.onRequestAppOnlineModeChange(AOOM_Offline);
          }, true },
    };
    for (const Case &test : cases) {
        auto f = tovanFixture();
        AController *c = f->controller.get();
        constexpr int kDevices = 4;
        QList<quint16> ids;
        for (int i = 0; i < kDevices; ++i)
            ids << addTovan(*f, quint8(30 + i), i == 0);
        const auto inProject = [&] {
            int count = 0;
            for (const quint16 id : qAsConst(ids)) {
                CDeviceRecord record(CDeviceRecord::M_Flags);
                record.setUniqueId(id);
                count += c->getRecord(&record) && record.isInProject() ? 1 : 0;
            }
            return count;
        };
        QList<CDeviceRecord> rows;
        CDeviceRecord moved;
        moved.setDeviceId(ids.first());
        moved.setRemId(quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(50)));
        rows << moved;
        for (const quint16 id : ids.mid(1)) {
            CDeviceRecord row;
            row.setDeviceId(id);
            row.setInProject(true);
            rows << row;
        }
        const ApplicationOperationMode before = appOpMode;
        const auto restore = qScopeGuard([before] { appOpMode = before; });
        appOpMode = AOM_Edit;
        const ApplicationOperationMode opMode = appOpMode;
        c->setSliceBudgetMs(0);
        bool inside = false;
        bool ranInside = false;
        bool applied = false;
        int afterReturn = -1;
        int atInterrupt = -1;
        bool interrupted = false;
        runLoopUntil(
            [&] {
                // Nothing else runs while the list's call is under way.
                QTimer::singleShot(0, [&] { ranInside = ranInside || inside; });
                inside = true;
                applied = c->setDeviceRecordList(rows);
                inside = false;
                afterReturn = inProject();
                QTimer::singleShot(0, [&] {
                    test.interrupt(*c, ids);
                    atInterrupt = inProject();
                    interrupted = true;
                });
            },
            [&] { return interrupted && !c->isDeviceWorkPending(); });
        QVERIFY2(applied, test.name);
        QVERIFY2(!ranInside, test.name);
        // The loop had its turn while rows were still to go.
        QVERIFY2(afterReturn >= 0 && afterReturn < kDevices, qPrintable(QString::number(afterReturn)));
        QVERIFY2(interrupted, test.name);
        // The interruption found the list done, and it ends in the modes it found.
        QCOMPARE(atInterrupt, test.lastInProject ? kDevices : kDevices - 1);
        QCOMPARE(inProject(), test.lastInProject ? kDevices : kDevices - 1);
        QCOMPARE(int(appOpMode), int(opMode));
        CDeviceRecord first(CDeviceRecord::M_RemId);
        first.setUniqueId(ids.first());
        QVERIFY(c->getRecord(&first));
        QCOMPARE(first.remId(), moved.remId());
        QCOMPARE(c->progressHandler() ? int(c->progressHandler()->progressState()) : 0,
                 int(CProgressHandler::PS_Idle));
    }
}

void TestDeviceValues::aListsSliceReachesTheFacadeAsBatches()
{
    // Amplifiers put into the project by a list in one slice: the facade hears their changes
    // and their channels' as one batch per type and changed members, the amplifiers in the
    // list's order, after the slice's rows are done.
    auto f = tovanFixture();
    AController *c = f->controller.get();
    constexpr int kDevices = 3;
    QList<quint16> ids;
    QList<CDeviceRecord> rows;
    for (int i = 0; i < kDevices; ++i) {
        ids << addTovan(*f, quint8(30 + i), false);
        CDeviceRecord row;
        row.setDeviceId(ids.last());
        row.setInProject(true);
        rows << row;
    }
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    c->setSliceBudgetMs(60000);
    QStringList single;
    QHash<QString, QStringList> batches; // "type changes" -> ids
    int rowsDone = 0;
    int rowsDoneAtBatch = -1;
    QObject listening; // goes before what its receivers write to
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant id, quint64, QVariant) {
                         if (type == DT_Device || type == DT_DeviceChannel)
                             single << QStringLiteral("%1 %2").arg(int(type)).arg(id.toString());
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList list, quint64 changes) {
                         if (type != DT_Device && type != DT_DeviceChannel)
                             return;
                         if (type == DT_Device && rowsDoneAtBatch < 0)
                             rowsDoneAtBatch = rowsDone;
                         QStringList &batch = batches[QStringLiteral("%1 %2").arg(int(type)).arg(changes, 0, 16)];
                         for (const QVariant &id : qAsConst(list))
                             batch << id.toString();
                     });
    // The list's progress counts each row as it is done.
    QObject::connect(f->gui.get(), &AGuiInterface::progressUpdate, &listening, [&] { ++rowsDone; });
    QVERIFY(c->setDeviceRecordList(rows));
    QVERIFY(waitUntil([&] { return !c->isDeviceWorkPending(); }, 5000));
    QVERIFY2(single.isEmpty(), qPrintable(single.join(", ")));
    // Every row was done before the first batch went out.
    QCOMPARE(rowsDoneAtBatch, kDevices);
    QStringList expected;
    for (const quint16 id : qAsConst(ids))
        expected << QString::number(id);
    // Each amplifier once in each batch of its kind, in the list's order.
    QStringList channelIds;
    int deviceBatches = 0;
    for (auto it = batches.cbegin(); it != batches.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("%1 ").arg(int(DT_Device)))) {
            ++deviceBatches;
            QCOMPARE(it.value(), expected);
        } else {
            channelIds << it.value();
        }
    }
    QVERIFY(deviceBatches > 0);
    for (const quint16 id : qAsConst(ids))
        QVERIFY2(channelIds.contains(QStringLiteral("%1/1").arg(id)), qPrintable(channelIds.join(", ")));
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record) && record.isInProject());
    }
}

namespace {
// Every row of the working database's device tables, keyed by table and row key, as text.
QMap<QString, QString> deviceTableRows(const QSqlDatabase &db)
{
    QMap<QString, QString> rows;
    QSqlQuery sql(db);
    const struct
    {
        const char *table;
        const char *key;
    } tables[] = { { "Devices", "Id" }, { "DeviceChannels", "DeviceId, DeviceChannel" } };
    for (const auto &table : tables) {
        if (!sql.exec(QStringLiteral("SELECT %1, * FROM %2").arg(QLatin1String(table.key), QLatin1String(table.table))))
            return { { QStringLiteral("error"), sql.lastError().text() } };
        const int keys = QString::fromLatin1(table.key).count(QLatin1Char(',')) + 1;
        while (sql.next()) {
            QStringList key{ QLatin1String(table.table) };
            QStringList values;
            for (int i = 0; i < sql.record().count(); ++i)
                (i < keys ? key : values) << sql.value(i).toString();
            rows.insert(key.join(QLatin1Char('/')), values.join(QLatin1Char('|')));
        }
    }
    return rows;
}
} // namespace

void TestDeviceValues::aListsSliceWritesEachRowOnce()
{
    // A list's slice writes each device's and channel's row once, as the slice leaves it: a
    // remote id swap (one amplifier stepping aside, then to the other's id) and amplifiers
    // coming into the project. Its rows end as those of the same changes in lists of their own.
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    using quorvel::CoreLib::DataTypes::CRemId;
    struct Rig
    {
        std::unique_ptr<ControllerFixture> f;
        QList<quint16> ids;
    };
    const auto rig = [this] {
        Rig r{ tovanFixture(), {} };
        for (const quint8 remId : { 5, 6, 7, 8 })
            r.ids << addTovan(*r.f, remId, remId < 7);
        return r;
    };
    const auto lists = [](const QList<quint16> &ids) {
        CDeviceRecord toSix;
        toSix.setDeviceId(ids.at(0));
        toSix.setRemId(CRemId(1, 6));
        CDeviceRecord toFive;
        toFive.setDeviceId(ids.at(1));
        toFive.setRemId(CRemId(1, 5));
        QList<QList<CDeviceRecord>> lists{ { toSix, toFive } };
        for (const quint16 id : ids.mid(2)) {
            CDeviceRecord added;
            added.setDeviceId(id);
            added.setInProject(true);
            lists.append({ added });
        }
        return lists;
    };

    Rig gathered = rig();
    QSqlDatabase db = QSqlDatabase::database(gathered.f->controller->currentProject()->connectionName(), false);
    QVERIFY(db.isOpen());
    const QMap<QString, QString> atStart = deviceTableRows(db);
    StatementTrace trace(db.connectionName());
    QVERIFY(trace.isValid());
    QList<CDeviceRecord> whole;
    for (const auto &list : lists(gathered.ids))
        whole << list;
    QVERIFY(gathered.f->controller->setDeviceRecordList(whole));
    QVERIFY(waitUntil([&] { return !gathered.f->controller->isDeviceWorkPending(); }, 5000));
    const QMap<QString, QString> atEnd = deviceTableRows(db);
    // One write for each row that changed, none for the others.
    QMap<QString, int> changed;
    for (auto it = atEnd.cbegin(); it != atEnd.cend(); ++it)
        if (atStart.value(it.key()) != it.value())
            ++changed[it.key().section(QLatin1Char('/'), 0, 0)];

    QCOMPARE(changed.value(QStringLiteral("Devices")), 4);
    QCOMPARE(changed.value(QStringLiteral("DeviceChannels")), 8); // the added amplifiers' four each
    for (const QString table : { QStringLiteral("Devices"), QStringLiteral("DeviceChannels") }) {
        const QStringList writes = trace.startingWith(QStringLiteral("UPDATE '%1'").arg(table))
            + trace.startingWith(QStringLiteral("INSERT into '%1'").arg(table));
        QVERIFY2(writes.size() == changed.value(table), qPrintable(table + QLatin1String(": ") + writes.join(QLatin1String("; "))));
    }
    // The rows hold what the records hold.
    CDeviceRecord first(CDeviceRecord::M_RemId);
    first.setDeviceId(gathered.ids.at(0));
    QVERIFY(gathered.f->controller->getRecord(&first));
    QCOMPARE(first.remId(), CRemId(1, 6));
    QSqlQuery sql(db);
    QVERIFY(sql.exec(QStringLiteral("SELECT SubnetId, DeviceId FROM Devices WHERE Id = %1").arg(first.deviceId()))
            && sql.next());
    QCOMPARE(CRemId(quint8(sql.value(0).toUInt()), quint8(sql.value(1).toUInt())), first.remId());

    Rig apart = rig();
    for (const auto &list : lists(apart.ids)) {
        QVERIFY(apart.f->controller->setDeviceRecordList(list));
        QVERIFY(waitUntil([&] { return !apart.f->controller->isDeviceWorkPending(); }, 5000));
    }
    QCOMPARE(apart.ids, gathered.ids);
    QCOMPARE(deviceTableRows(QSqlDatabase::database(apart.f->controller->currentProject()->connectionName(), false)),
             atEnd);
}

void TestDeviceValues::aListsSliceLeavesTheWindowsTheirShare()
{
    // The windows take 2 ms to hear each amplifier of a slice, far more than its row: a slice
    // then holds no more amplifiers than the windows can hear within the turn's 6 ms (with the
    // millisecond of the turn's clock, 3), however cheap the rows are.
    auto f = tovanFixture();
    AController *c = f->controller.get();
    constexpr int kDevices = 16;
    constexpr qint64 kNoticeNs = 2000000;
    const QList<CDeviceRecord> rows = tovansIntoProject(*f, kDevices);
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    c->setSliceBudgetMs(6);
    QList<int> batchSizes;
    int heard = 0;
    QObject listening;
    const auto hear = [&](int amplifiers) {
        batchSizes << amplifiers;
        heard += amplifiers;
        QElapsedTimer spent;
        spent.start();
        while (spent.nsecsElapsed() < kNoticeNs * amplifiers) { }
    };
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList list, quint64) {
                         if (type == DT_Device)
                             hear(list.size());
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant, quint64, QVariant) {
                         if (type == DT_Device)
                             hear(1);
                     });
    runLoopUntil([&] { QVERIFY(c->setDeviceRecordList(rows)); },
                 [&] { return !c->isDeviceWorkPending(); });
    QVERIFY2(heard >= kDevices, qPrintable(QStringLiteral("%1 amplifiers heard").arg(heard)));
    const QString sizes = [&] {
        QStringList texts;
        for (const int size : qAsConst(batchSizes))
            texts << QString::number(size);
        return texts.join(QLatin1Char(' '));
    }();
    QVERIFY2(*std::max_element(batchSizes.cbegin(), batchSizes.cend()) <= 3,
             qPrintable(QStringLiteral("amplifiers a slice: %1").arg(sizes)));
}

void TestDeviceValues::anInitAskedForDuringAListWaitsForItsRows()
{
    // A report asks for a connected amplifier's init while a list still has rows to go: the
    // init takes its place in the device work, between two of the list's slices, and the rows
    // still take a turn of the loop each (the init's first write must not work the whole rest
    // of the list at once).
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit; // monitoring on from the start: the manager initialises devices
    auto f = tovanFixture();
    holdDevices(*f);
    AController *c = f->controller.get();
    CDeviceManager *devices = c->deviceManager();
    constexpr quint8 kTargetNumber = 20; // the scripted library's id of the device too
    const quint16 target = addTovan(*f, kTargetNumber, true);
    CDeviceRecord found;
    found.setValidMembers(0);
    found.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    c->setRecord(target, &found);
    constexpr int kDevices = 5;
    const QList<CDeviceRecord> rows = tovansIntoProject(*f, kDevices);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    devices->resetDeviceInitFlag(target);
    c->setSliceBudgetMs(0);

    // The init's writes at the library, seen at each row and each turn of the loop.
    const QString written = QStringLiteral("setDeviceProperty(%1/").arg(kTargetNumber);
    const auto initWrites = [&] { return (f->can->calls + f->oca->calls).filter(written).size(); };
    const int writesBefore = initWrites();
    QStringList order;
    const auto note = [&](const QString &what) {
        if (initWrites() > writesBefore && !order.contains(QStringLiteral("init")))
            order << QStringLiteral("init");
        if (what != QLatin1String("turn") || order.isEmpty() || order.last() != what)
            order << what;
    };
    QObject listening;
    QObject::connect(f->gui.get(), &AGuiInterface::progressUpdate, &listening, [&] { note(QStringLiteral("row")); });
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, &listening, [&] { note(QStringLiteral("turn")); });
    turns.start(0);
    runLoopUntil(
        [&] {
            QVERIFY(c->setDeviceRecordList(rows));
            emit devices->postDeviceInitRequest(target);
        },
        [&] { return order.contains(QStringLiteral("init")) && !c->isDeviceWorkPending(); });
    turns.stop();
    const QString seen = order.join(QLatin1Char(' '));
    QCOMPARE(order.count(QStringLiteral("row")), kDevices);
    QVERIFY2(order.contains(QStringLiteral("init")), qPrintable(seen));
    QVERIFY2(!seen.contains(QLatin1String("row row")), qPrintable(seen));
    CDeviceRecord initialised(CDeviceRecord::M_Status);
    initialised.setUniqueId(target);
    QVERIFY(c->getRecord(&initialised));
    QVERIFY(initialised.isInitialized());
}

void TestDeviceValues::nestedEventsInsideARowRunNoOtherWork()
{
    // The progress of a list processes what is pending at some of its updates, as a progress
    // window does a few dozen times a second. A device's report that arrives between two
    // slices waits behind the list's rest; it and what comes after it run between two rows,
    // never inside one, and the list still gives the loop its turns.
    auto f = tovanFixture();
    AController *c = f->controller.get();
    constexpr int kDevices = 4;
    QList<quint16> ids;
    for (int i = 0; i < kDevices; ++i)
        ids << addTovan(*f, quint8(30 + i), false);
    QList<CDeviceRecord> rows;
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord row;
        row.setDeviceId(id);
        row.setInProject(true);
        rows << row;
    }
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    c->setSliceBudgetMs(0);

    QStringList order;
    int rowDepth = 0;
    int updates = 0;
    bool arrived = false;
    bool reported = false;
    const auto report = [&] {
        arrived = true;
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp"), quorvel::CoreLib::DeviceType::Tovan);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(33));
        info.source = quorvel::RemLib::DS_Connected;
        emit c->remLib()->deviceSourceChanged(ids.last(), info, quorvel::RemLib::DS_Offline);
        c->runDeviceWork([&] {
            order << (rowDepth > 0 ? QStringLiteral("report inside a row") : QStringLiteral("report"));
            reported = true;
        });
    };
    const QMetaObject::Connection connection = connect(f->gui.get(), &AGuiInterface::progressUpdate, this, [&] {
        order << QStringLiteral("row>");
        ++rowDepth;
        // The first row's update leaves the events to the loop, where a report comes in
        // between two slices; the updates after it process what is pending.
        if (++updates == 1)
            QTimer::singleShot(0, this, report);
        else if (arrived)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        --rowDepth;
        order << QStringLiteral("<row");
    });
    const auto cleanup = qScopeGuard([connection] { QObject::disconnect(connection); });
    int afterReturn = -1;
    runLoopUntil(
        [&] {
            QVERIFY(c->setDeviceRecordList(rows));
            afterReturn = updates;
        },
        [&] { return reported && updates == kDevices && rowDepth == 0 && !c->isDeviceWorkPending(); });
    QVERIFY2(reported, qPrintable(order.join(' ')));
    QCOMPARE(afterReturn, 1);
    // Every row whole, the report once, between two rows.
    QStringList expected;
    for (int i = 0; i < kDevices; ++i)
        expected << QStringLiteral("row>") << QStringLiteral("<row");
    QStringList rowsOnly = order;
    QVERIFY2(rowsOnly.removeAll(QStringLiteral("report")) == 1, qPrintable(order.join(' ')));
    QVERIFY2(rowsOnly == expected, qPrintable(order.join(' ')));
    QCOMPARE(order.indexOf(QStringLiteral("report")) % 2, 0);
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record));
        QVERIFY(record.isInProject());
    }
    CDeviceRecord reportedDevice(CDeviceRecord::M_Status);
    reportedDevice.setUniqueId(ids.last());
    QVERIFY(c->getRecord(&reportedDevice));
    QVERIFY(reportedDevice.status().testFlag(DS_Connected));
    QCOMPARE(int(c->progressHandler()->progressState()), int(CProgressHandler::PS_Idle));
}

void TestDeviceValues::speakerCheckWithoutDriverRuleKeepsSpeakers()
{
    // The family base model has no speaker rule in the driver: its answer is invalid.
    auto f = tovanFixture(0xA7000108u, 4);
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Lx, QStringLiteral("Lx"), 5, 5, true);
    holdDevices(*f);
    ADevice *lx = f->controller->deviceObject(id);
    QCOMPARE(QString::fromLatin1(className(lx)), QStringLiteral("CDeviceLx"));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(m_driver->SpeakerSetupInfo(68, setup));
    CDeviceChannelRecord first;
    first.setValidMembers(0);
    first.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 1));
    first.setSpeakerSetup(&setup);
    QVERIFY(f->controller->setRecord(first.deviceChannelId().toString(), &first) != 0);
    QList<int> before;
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        before.append(record.speakerSetupId());
    }
    QCOMPARE(before.first(), 68);
    f->oca->calls.clear();
    f->can->calls.clear();
    lx->fixSpeakerIdOnOutputModeChange(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 0, 6);
    QCOMPARE((f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId")), QStringList());
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        QCOMPARE(int(record.speakerSetupId()), before.at(channel - 1));
    }
}

void TestDeviceValues::groupPropertyDefaultIsTheSmallest()
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.adjustSetup = [](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [](CController *c) { return std::make_unique<GroupMembers>(c); };
    };
    ControllerFixture f(options);
    answerAsAmplifier(f, 0xA7000707u, 4);
    const quint16 id = addTovan(f, 5, true);
    auto *group = static_cast<GroupMembers *>(f.controller->slotObject(MS_Remote));
    // Defaults 1, -40 and -20: the smallest, as a real number.
    group->members = { CDevicePropertyKey(id, 1, QStringLiteral("Config_InputEnable1")),
                       CDevicePropertyKey(id, 1, QStringLiteral("Settings_InputOverrideThreshold")),
                       CDevicePropertyKey(999, 1, QStringLiteral("Config_InputEnable1")), // no device object
                       CDevicePropertyKey(id, 1, QStringLiteral("Config_FreqGenLevel")) };
    const quorvel::CoreLib::DataTypes::CGroupPropertyKey key(1, QStringLiteral("Gain"), 0);
    QVariant value;
    QVERIFY(f.controller->deviceManager()->devicePropertyDefaultValue(key, value));
    QCOMPARE(value.type(), QVariant::Double);
    QCOMPARE(value.toDouble(), -40.0);
    group->members.clear();
    QVariant none;
    QVERIFY(!f.controller->deviceManager()->devicePropertyDefaultValue(key, none));
}

QTEST_MAIN(TestDeviceValues)
#include "tst_devicevalues.moc"
