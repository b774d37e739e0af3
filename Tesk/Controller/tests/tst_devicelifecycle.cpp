// The life of a device in the project: its initialisation and monitoring, remote ids,
// conflicts and timeouts, and the four-channel family's input rules with their offline
// simulation; on the real data model with the shipping driver database beside the program.
#include "ControllerFixture.h"

#include "MessageCapture.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/userPreferences.h"
#include "dataTypes/CTarvexData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::ARemoteModule;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

// The model of a test device: its type, reported GUID and GUID version.
struct Model
{
    DeviceType type;
    quint32 guid;
};

const Model kTovan { DeviceType::Tovan, 0xA7000707u };
const Model kLx { DeviceType::Lx, 0xA7000108u };
const Model kUlvo { DeviceType::Ulvo, 0xA700030Au };
const Model kPessa { DeviceType::Pessa, 0xA7000209u };
const Model kHolma { DeviceType::Holma, 0xA7000104u };

Model modelNamed(const QString &name)
{
    if (name == QLatin1String("Lx"))
        return kLx;
    if (name == QLatin1String("Ulvo"))
        return kUlvo;
    if (name == QLatin1String("Pessa"))
        return kPessa;
    if (name == QLatin1String("Holma"))
        return kHolma;
    return kTovan;
}

} // namespace

class TestDeviceLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // initialisation and monitoring
    void propertyListsAndInitNames();
    void monitoringFollowsOperationMode();
    void initWritesProjectValues_data();
    void initWritesProjectValues();
    void initWritesChannelsOfEachGroupOnce();
    void initOfDevicesOutsideTheProjectAndAfterGuidChange();
    void goingOnlineInitialisesAgain();
    // remote ids, conflicts, timeouts
    void remIdRules_data();
    void remIdRules();
    void unusedRemIds();
    void conflictPhaseLowersTheScanInterval();
    void typeAndFirmwareRows();
    void addressConflictRows();
    void scanEnd();
    void overallConflictGoesOffline();
    void timeoutSweep();
    void offlineClearsTimeoutsAndRemovesAbsentDevices();
    // the family's rules
    void fixUps_data();
    void fixUps();
    void valueChecks_data();
    void valueChecks();
    void validators();
    void initialValues();
    void tarvexDataOfOlderFirmware();
    // offline simulation
    void simulateTarvexEnable();
    void simulateDigitalModePairs_data();
    void simulateDigitalModePairs();
    void simulateOverrideAndFallback_data();
    void simulateOverrideAndFallback();
    void inputModeChange();
    void simulationEndsForEveryDigitalState();
    void simulationNestingIsBounded();

private:
    // One device of the model in the project (a fresh controller when the model changes),
    // with no stored property and the input mode given.
    quint16 familyDevice(const QString &model, int inputMode);
    // "Name[@channel][:record]" of the device.
    static CDevicePropertyKey keyOf(quint16 id, const QString &text);
    // Stores the values ("key=value") as they are, without any rule.
    void store(quint16 id, const QStringList &values);
    QVariant stored(quint16 id, const QString &key) const;
    std::unique_ptr<ControllerFixture> m_family;
    QString m_familyModel;
    quint16 m_familyId = 0;

    // A fresh controller whose scripted modules answer as the model; its devices are held
    // by the library and support every property.
    std::unique_ptr<ControllerFixture> fixture(const Model &model = kTovan);
    // Adds a device as a file loader does; its id.
    quint16 addDevice(ControllerFixture &f, const Model &model, quint8 subnet, quint8 device, bool inProject);
    static void setStatus(ControllerFixture &f, quint16 id, DeviceStatusFlags status);
    static DeviceStatusFlags status(ControllerFixture &f, quint16 id);
    // The values written to the devices: "name@channel/record=value", in order.
    static QStringList written(ControllerFixture &f);
    static void clearCalls(ControllerFixture &f);
    static QStringList calls(ControllerFixture &f, const QString &operation);

    std::unique_ptr<CRemoteDriver> m_driver;
};

void TestDeviceLifecycle::initTestCase()
{
    ControllerFixture::usePrivateHome();
    QVERIFY(!ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty());
    m_driver = std::make_unique<CRemoteDriver>();
}

void TestDeviceLifecycle::cleanupTestCase()
{
    m_driver.reset();
}

void TestDeviceLifecycle::init()
{
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
}

std::unique_ptr<ControllerFixture> TestDeviceLifecycle::fixture(const Model &model)
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    auto f = std::make_unique<ControllerFixture>(options);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca) }) {
        module->answers.insert(QStringLiteral("deviceGUID"), model.guid);
        module->answers.insert(QStringLiteral("deviceChannelCount"), model.type == DeviceType::Holma ? 1 : 4);
        module->answers.insert(QStringLiteral("setDeviceProperty"), true);
        module->answers.insert(QStringLiteral("setClock"), true);
        module->answers.insert(QStringLiteral("deviceWink"), true);
    }
    return f;
}

quint16 TestDeviceLifecycle::addDevice(ControllerFixture &f, const Model &model, quint8 subnet, quint8 device,
                                       bool inProject)
{
    const quint16 wanted = quint16(subnet * 64 + device);
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1.%2").arg(subnet).arg(device), model.type);
    info.remId = CRemId(subnet, device);
    info.guidVersion = quint8(model.guid >> 8);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.can), static_cast<FakeRemoteModule *>(f.oca) }) {
        module->answers.insert(QStringLiteral("addDevice.id"), wanted);
        module->answers.remove(QStringLiteral("containsDevice"));
    }
    const quint16 id = f.controller->deviceManager()->addDevice(info, inProject, 0);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.can), static_cast<FakeRemoteModule *>(f.oca) }) {
        module->answers.insert(QStringLiteral("containsDevice"), true);
        module->answers.insert(QStringLiteral("isDevicePropertySupported"), true);
    }
    return id;
}

void TestDeviceLifecycle::setStatus(ControllerFixture &f, quint16 id, DeviceStatusFlags flags)
{
    CDeviceRecord record;
    record.setValidMembers(0);
    record.setStatus(flags);
    f.controller->setRecord(id, &record);
}

DeviceStatusFlags TestDeviceLifecycle::status(ControllerFixture &f, quint16 id)
{
    CDeviceRecord record(CDeviceRecord::M_Status);
    record.setUniqueId(id);
    return f.controller->getRecord(&record) ? record.status() : DeviceStatusFlags(0xFFFF);
}

QStringList TestDeviceLifecycle::written(ControllerFixture &f)
{
    QStringList out;
    for (const QString &call : calls(f, QStringLiteral("setDeviceProperty"))) {
        // "setDeviceProperty(<key>,<value>)"
        const QString args = call.mid(call.indexOf('(') + 1).chopped(1);
        const int comma = args.lastIndexOf(',');
        const CDevicePropertyKey key(args.left(comma));
        out.append(QStringLiteral("%1@%2/%3=%4")
                       .arg(key.propertyName())
                       .arg(key.channelNumber())
                       .arg(key.recordNumber())
                       .arg(args.mid(comma + 1)));
    }
    return out;
}

void TestDeviceLifecycle::clearCalls(ControllerFixture &f)
{
    f.can->calls.clear();
    f.oca->calls.clear();
}

QStringList TestDeviceLifecycle::calls(ControllerFixture &f, const QString &operation)
{
    // The device lives in one module; the other answers nothing for it.
    QStringList out;
    for (const QString &call : f.can->calls + f.oca->calls) {
        if (call.startsWith(operation + QLatin1Char('(')))
            out.append(call);
    }
    return out;
}

// --- initialisation and monitoring ---

void TestDeviceLifecycle::propertyListsAndInitNames()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    QCOMPARE(devices->deviceInitPropertiesPollOnce(),
             QStringList({ "Settings_LockCmd", "Settings_DataLinkPreset", "Settings_DataLinkPresetAB",
                           "Settings_DataLinkPresetCD" }));
    QCOMPARE(devices->deviceInitPropertiesPollOn(),
             QStringList({ "Settings_OutputMode", "Settings_DeviceName", "Config_SpeakerId", "Config_ChannelName",
                           "Settings_InputModes" }));
    QCOMPARE(devices->devicePropertiesPollOn(), QStringList({ "Settings_InputOverrideMode" }));
    // A second manager leaves the lists as they are.
    auto second = fixture();
    QCOMPARE(second->controller->deviceManager()->deviceInitPropertiesPollOnce().size(), 4);

    struct Row
    {
        const char *name;
        ARemoteModule::PollingMode mode;
        bool init;
    };
    const Row rows[] = {
        { "Settings_LockCmd", ARemoteModule::PM_Off, true },
        { "Settings_DeviceName", ARemoteModule::PM_Off, true },
        { "Settings_InputOverrideMode", ARemoteModule::PM_Off, false },
        { "Settings_LockCmd", ARemoteModule::PM_Once, true },
        { "Settings_LockCmd", ARemoteModule::PM_Cyclic, false },
        { "Settings_DeviceName", ARemoteModule::PM_Once, false },
        { "Settings_DeviceName", ARemoteModule::PM_Cyclic, true },
        { "settings_devicename", ARemoteModule::PM_Cyclic, false },
    };
    for (const Row &row : rows) {
        QVERIFY2(devices->isDeviceInitProperty(CDevicePropertyKey(1, 0, QLatin1String(row.name)), row.mode) == row.init,
                 row.name);
    }
}

void TestDeviceLifecycle::monitoringFollowsOperationMode()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));

    // Monitoring off: neither monitoring nor init; the flag is still cleared.
    f->controller->onRequestAppOpModeChange(AOM_MonitoringOff);
    QCOMPARE(appOpMode, AOM_MonitoringOff);
    clearCalls(*f);
    devices->startDeviceMonitoring(0);
    devices->resetDeviceInitFlag(0);
    QVERIFY(!status(*f, id).testFlag(DS_Initialized));
    devices->sendDeviceInitIfNotDone(0);
    QCOMPARE(f->can->calls + f->oca->calls, QStringList());

    // Leaving mode 0: monitoring first, then the init.
    f->controller->onRequestAppOpModeChange(AOM_Edit);
    const QStringList order = f->can->calls + f->oca->calls;
    const int firstPoll = order.indexOf(QRegularExpression(QStringLiteral("^setDevicePropertyPolling\\(.*")));
    const int clock = order.indexOf(QRegularExpression(QStringLiteral("^setClock\\(.*")));
    QVERIFY2(firstPoll >= 0 && clock > firstPoll, qPrintable(order.join('\n')));
    QVERIFY(status(*f, id).testFlag(DS_Initialized));
    // The read-once list, then the two continuous ones.
    const QStringList polls = calls(*f, QStringLiteral("setDevicePropertyPolling"));
    QVERIFY2(polls.first().startsWith(QStringLiteral("setDevicePropertyPolling(1,")), qPrintable(polls.join('\n')));
    QVERIFY(polls.last().startsWith(QStringLiteral("setDevicePropertyPolling(2,")));
    QVERIFY(polls.last().contains(QStringLiteral("Settings_InputOverrideMode")));

    // Entering mode 0 stops the monitoring while it still may.
    clearCalls(*f);
    f->controller->onRequestAppOpModeChange(AOM_MonitoringOff);
    const QStringList stops = calls(*f, QStringLiteral("setDevicePropertyPolling"));
    QVERIFY2(!stops.isEmpty() && stops.last().startsWith(QStringLiteral("setDevicePropertyPolling(0,")),
             qPrintable(stops.join('\n')));
}

void TestDeviceLifecycle::initWritesProjectValues_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QStringList>("presets");
    const QStringList none { "Settings_DataLinkPreset@0/0=0", "Settings_DataLinkPresetAB@0/0=0",
                             "Settings_DataLinkPresetCD@0/0=0" };
    QTest::newRow("mode 0") << "Tovan" << 0 << 0 << true << none;
    QTest::newRow("mode 2") << "Tovan" << 2 << 0 << true
                            << QStringList { "Settings_DataLinkPreset@0/0=4", "Settings_DataLinkPresetAB@0/0=4",
                                             "Settings_DataLinkPresetCD@0/0=0" };
    QTest::newRow("mode 6") << "Tovan" << 6 << 0 << true
                            << QStringList { "Settings_DataLinkPreset@0/0=0", "Settings_DataLinkPresetAB@0/0=4",
                                             "Settings_DataLinkPresetCD@0/0=0" };
    QTest::newRow("mode 8") << "Tovan" << 8 << 0 << true
                            << QStringList { "Settings_DataLinkPreset@0/0=0", "Settings_DataLinkPresetAB@0/0=4",
                                             "Settings_DataLinkPresetCD@0/0=4" };
    QTest::newRow("broken firmware update") << "Tovan" << 0 << int(DS_BrokenFirmwareUpdate) << false << none;
    QTest::newRow("Holma") << "Holma" << 0 << 0 << false << none;
}

void TestDeviceLifecycle::initWritesProjectValues()
{
    QFETCH(QString, model);
    QFETCH(int, outputMode);
    QFETCH(int, status);
    QFETCH(bool, clock);
    QFETCH(QStringList, presets);
    auto f = fixture(modelNamed(model));
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addDevice(*f, modelNamed(model), 1, 5, true);
    CDeviceRecord device;
    device.setValidMembers(0);
    device.setOutputMode(ADevice::OutputMode(outputMode));
    device.setInputMode2(3);
    device.setStatus(DeviceStatusFlags(DS_Found | DS_Connected | status));
    f->controller->setRecord(id, &device);
    clearCalls(*f);
    QDateTime before = QDateTime::currentDateTimeUtc();
    devices->sendDeviceInitIfNotDone(id);
    QVERIFY(TestDeviceLifecycle::status(*f, id).testFlag(DS_Initialized));
    QVERIFY(!f->controller->isSendingDeviceInit());
    const QStringList clocks = calls(*f, QStringLiteral("setClock"));
    QCOMPARE(clocks.size(), clock ? 1 : 0);
    if (clock) {
        // The current time in UTC, before anything else.
        const QStringList all = f->can->calls + f->oca->calls;
        QVERIFY(all.indexOf(clocks.first()) < all.indexOf(QRegularExpression(QStringLiteral("^setDeviceProperty\\(.*"))));
        const QDateTime sent = QDateTime::fromString(clocks.first().section(',', 1).chopped(1), Qt::ISODateWithMs);
        QVERIFY2(sent.isValid() && sent.timeSpec() == Qt::UTC && sent >= before.addSecs(-1), qPrintable(clocks.first()));
    }
    const QStringList values = written(*f);
    const QStringList device0 = values.filter(QRegularExpression(QStringLiteral("@0/0=")));
    QStringList expected { "Settings_LockCmd@0/0=1", QStringLiteral("Settings_OutputMode@0/0=%1").arg(outputMode),
                           "Settings_InputModes@0/0=3" };
    expected += presets;
    expected.append(QStringLiteral("Settings_DeviceName@0/0=Amp 1.5"));
    QCOMPARE(device0, expected);
    // Once initialised, nothing more is sent.
    clearCalls(*f);
    devices->sendDeviceInitIfNotDone(0);
    QCOMPARE(f->can->calls + f->oca->calls, QStringList());
}

void TestDeviceLifecycle::initWritesChannelsOfEachGroupOnce()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    AController *c = f->controller.get();
    for (int channel = 1; channel <= 4; ++channel)
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
    // Channels 1 and 2 two-way, as the amplifier already runs them.
    CDeviceRecord twoWay;
    twoWay.setValidMembers(0);
    twoWay.setOutputMode(ADevice::OutputMode(2));
    c->setRecord(id, &twoWay);
    f->can->answers.insert(QStringLiteral("deviceProperty"), 2);
    f->oca->answers.insert(QStringLiteral("deviceProperty"), 2);
    // A 2-way setup on channels 1 and 2, single ones on 3 and 4.
    QVERIFY(c->setProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_SpeakerId")), 11));
    QVERIFY(c->setProperty(CDevicePropertyKey(id, 3, QStringLiteral("Config_SpeakerId")), 68));
    QVERIFY(c->setProperty(CDevicePropertyKey(id, 4, QStringLiteral("Config_SpeakerId")), 68));
    // This model's channels carry the device's name.
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected));
    clearCalls(*f);
    devices->sendDeviceInitIfNotDone(id);
    // The channels come last, after the device's name.
    const QStringList values = written(*f);
    const QStringList channels = values.mid(values.indexOf(QStringLiteral("Settings_DeviceName@0/0=Amp 1.5")) + 1);
    QVERIFY2(channels
                 == QStringList({ "Config_SpeakerId@1/0=11", "Config_ChannelName@1/0=Amp 1.5",
                                      "Config_SpeakerId@3/0=68", "Config_ChannelName@3/0=Amp 1.5",
                                      "Config_SpeakerId@4/0=68", "Config_ChannelName@4/0=Amp 1.5" }),
             qPrintable(values.join('\n')));
    QVERIFY(status(*f, id).testFlag(DS_Initialized));

    // A loudspeaker the firmware does not know: the kind-3 dialog later, the name still
    // written, and the device stays uninitialised for the next try.
    CDeviceChannelRecord foreign;
    foreign.setValidMembers(0);
    foreign.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 4));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo seven;
    seven.setSpeakerId(7);
    foreign.setSpeakerSetup(&seven);
    c->setRecord(QStringLiteral("%1/4").arg(id), &foreign);
    devices->resetDeviceInitFlag(id);
    clearCalls(*f);
    f->gui->log.clear();
    QVERIFY(!devices->sendDeviceInit(id));
    QVERIFY(written(*f).contains(QStringLiteral("Config_ChannelName@4/0=Amp 1.5")));
    QVERIFY(!written(*f).contains(QStringLiteral("Config_SpeakerId@4/0=7")));
    QVERIFY(f->gui->lines("gui:showUnknownTypeDialog").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(f->gui->lines("gui:showUnknownTypeDialog"),
                              QStringList({ QStringLiteral("gui:showUnknownTypeDialog %1 3").arg(id) }), 2000);
    devices->sendDeviceInitIfNotDone(id);
    QVERIFY(!status(*f, id).testFlag(DS_Initialized));

    // Names the device does not support are skipped without a word.
    f->can->answers.insert(QStringLiteral("isDevicePropertySupported"), false);
    f->oca->answers.insert(QStringLiteral("isDevicePropertySupported"), false);
    clearCalls(*f);
    MessageCapture messages;
    QVERIFY(devices->sendDeviceInit(id));
    QCOMPARE(written(*f), QStringList());
    QCOMPARE(messages.lines(), QStringList());
}

void TestDeviceLifecycle::initOfDevicesOutsideTheProjectAndAfterGuidChange()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 outside = addDevice(*f, kTovan, 1, 6, false);
    setStatus(*f, outside, DeviceStatusFlags(DS_Found | DS_Connected));
    clearCalls(*f);
    devices->sendDeviceInitIfNotDone(outside);
    QCOMPARE(f->can->calls + f->oca->calls, QStringList());
    QVERIFY(status(*f, outside).testFlag(DS_Initialized));
    // Resetting leaves devices outside the project alone.
    devices->resetDeviceInitFlag(0);
    QVERIFY(status(*f, outside).testFlag(DS_Initialized));

    // A new GUID written inside a record write: one init, after the write has finished.
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    clearCalls(*f);
    CDeviceRecord guid;
    guid.setValidMembers(0);
    guid.setGuid(CDeviceGuid(0xA7000807u));
    guid.setName(QStringLiteral("renamed"));
    f->controller->setRecord(id, &guid);
    QVERIFY(!status(*f, id).testFlag(DS_Initialized));
    QCOMPARE(calls(*f, QStringLiteral("setClock")).size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, id).testFlag(DS_Initialized), 2000);
    QCoreApplication::processEvents();
    QCOMPARE(calls(*f, QStringLiteral("setClock")).size(), 1);
}

void TestDeviceLifecycle::goingOnlineInitialisesAgain()
{
    auto f = fixture();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    f->controller->onRequestAppOnlineModeChange(AOOM_Offline);
    f->gui->interfaceScanAnswer = true;
    clearCalls(*f);
    f->controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);
    QCOMPARE(calls(*f, QStringLiteral("setClock")).size(), 1);
    QVERIFY(status(*f, id).testFlag(DS_Initialized));
    f->controller->onRequestAppOnlineModeChange(AOOM_Offline);
}

// --- remote ids, conflicts and timeouts ---

void TestDeviceLifecycle::remIdRules_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("reach");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Kelo") << quint32(DeviceType::Kelo) << 2 << "0.01-7.63" << "can" << QStringList();
    QTest::newRow("Holma") << quint32(DeviceType::Holma) << 2 << "0.01-7.63" << "can" << QStringList();
    QTest::newRow("Tovan") << quint32(DeviceType::Tovan) << 1 << "0.01-99.63" << "can network" << QStringList();
    QTest::newRow("Vantor") << quint32(DeviceType::Vantor) << 1 << "0.01-99.63" << "network" << QStringList();
    QTest::newRow("Lx family code") << quint32(DeviceType::Lx) << 0 << "" << "untouched"
                                    << QStringList({ "remIdRange: Unknown device model Lx" });
    QTest::newRow("unknown type") << quint32(DeviceType::Unknown) << 0 << "" << "untouched" << QStringList();
    QTest::newRow("no type") << 0x12345678u << 0 << "" << "untouched"
                             << QStringList({ "remIdRange: Unknown device model " });
}

void TestDeviceLifecycle::remIdRules()
{
    QFETCH(quint32, type);
    QFETCH(int, mode);
    QFETCH(QString, range);
    QFETCH(QString, reach);
    QFETCH(QStringList, messages);
    const DeviceType deviceType = DeviceType(type);
    QCOMPARE(int(CDeviceManager::remIdMode(deviceType)), mode);
    MessageCapture capture;
    CRemId first(9, 9);
    CRemId last(9, 9);
    QCOMPARE(CDeviceManager::remIdRange(deviceType, first, last), !range.isEmpty());
    QCOMPARE(range.isEmpty() ? QString() : first.toString() + '-' + last.toString(), range.isEmpty() ? QString() : range);
    if (range.isEmpty())
        QVERIFY(first == CRemId(9, 9) && last == CRemId(9, 9));
    QCOMPARE(capture.texts(QtCriticalMsg), messages);
    bool can = true;
    bool network = false;
    const bool answered = CDeviceManager::supportedRemoteModes(deviceType, can, network);
    QString seen = answered ? QStringList({ can ? "can" : "", network ? "network" : "" }).join(' ').trimmed()
                            : QStringLiteral("untouched");
    if (!answered)
        QVERIFY(can && !network);
    QCOMPARE(seen, reach);
}

void TestDeviceLifecycle::unusedRemIds()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    CRemId found;
    QVERIFY(devices->findUnusedRemId(found, DeviceType::Kelo));
    QCOMPARE(found.toString(), QStringLiteral("0.01"));
    addDevice(*f, kTovan, 0, 1, true);
    addDevice(*f, kTovan, 0, 2, false);
    QVERIFY(devices->findUnusedRemId(found, DeviceType::Kelo));
    QCOMPARE(found.toString(), QStringLiteral("0.03"));
    // No numbering: 0.00 would address a whole subnet, so there is no free id.
    found = CRemId(5, 5);
    QVERIFY(!devices->findUnusedRemId(found, CRemId::RemIdMode::None));
    QVERIFY(!devices->findUnusedRemId(found, DeviceType::Lx));
    QCOMPARE(found.toString(), QStringLiteral("5.05"));

    // Every CAN id in use: none left, while the remote-id numbering still has one.
    CProject *project = f->controller->currentProject();
    for (quint8 subnet = 0; subnet <= 7; ++subnet) {
        for (quint8 device = 1; device <= 63; ++device) {
            if (subnet == 0 && device <= 2)
                continue;
            quorvel::RemLib::CDeviceInfo info(QStringLiteral("x"), DeviceType::Kelo);
            info.remId = CRemId(subnet, device);
            QVERIFY(project->dataSet().addDevice(quint16(1000 + subnet * 64 + device), info, f->controller->remLib()));
        }
    }
    QVERIFY(!devices->findUnusedRemId(found, DeviceType::Kelo));
    QVERIFY(devices->findUnusedRemId(found, DeviceType::Tovan));
    QCOMPARE(found.toString(), QStringLiteral("8.01"));
}

void TestDeviceLifecycle::conflictPhaseLowersTheScanInterval()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    CRemLib *remLib = f->controller->remLib();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    for (const int interval : { 5, 1 }) {
        remLib->setDeviceScanInterval(interval);
        f->gui->log.clear();
        QElapsedTimer clock;
        clock.start();
        devices->onDeviceTypeConflict(id, true);
        QVERIFY(devices->isDeviceConflictDialogActive());
        QCOMPARE(remLib->deviceScanInterval(), qMin(interval, 2));
        QCOMPARE(f->gui->lines("gui:addConflictedDevice"), QStringList({ QStringLiteral("gui:addConflictedDevice 2 %1 1").arg(id) }));
        QTRY_VERIFY_WITH_TIMEOUT(!f->gui->lines("gui:showDeviceConflictDialog").isEmpty(), 5000);
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
        // Further conflicts while the phase lasts show nothing new.
        devices->onDeviceFirmwareOutdatedConflict(id, true);
        QTest::qWait(0);
        emit f->gui->deviceConflictDialogClosed();
        QVERIFY(!devices->isDeviceConflictDialogActive());
        QCOMPARE(remLib->deviceScanInterval(), interval);
        QCOMPARE(f->gui->lines("gui:showDeviceConflictDialog").size(), 1);
    }
    // Wink from the dialog: each remote id, with the user's beep and time.
    clearCalls(*f);
    const CUserPreferences *preferences = f->controller->userPreferences();
    devices->onDeviceConflictWinkDevices({ CRemId(1, 5), CRemId(3, 2) });
    const QString tail = QStringLiteral(",%1,%2)").arg(preferences->winkAmplifierBuzz() ? "true" : "false")
                             .arg(preferences->winkTime());
    QCOMPARE(calls(*f, QStringLiteral("deviceWink")),
             QStringList({ "deviceWink(1.05" + tail, "deviceWink(3.02" + tail, "deviceWink(1.05" + tail,
                           "deviceWink(3.02" + tail })); // each module is asked
    // Quit asks the application to quit as the user does: through its close event.
    struct CloseEvents : QObject
    {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen += event->type() == QEvent::Close ? 1 : 0;
            return event->type() == QEvent::Close;
        }
    } closes;
    qApp->installEventFilter(&closes);
    emit f->gui->deviceConflictQuit();
    QTRY_COMPARE_WITH_TIMEOUT(closes.seen, 1, 2000);
    qApp->removeEventFilter(&closes);
}

void TestDeviceLifecycle::typeAndFirmwareRows()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    const quint16 outside = addDevice(*f, kTovan, 1, 6, false);
    const auto rows = [&f] {
        return f->gui->lines("gui:addConflictedDevice") + f->gui->lines("gui:removeConflictedDevice");
    };
    f->gui->log.clear();
    // Reports are resolved once they have been handled.
    devices->onDeviceConflict(CRemId(1, 5), quorvel::RemLib::DeviceConflicts(0x1));
    QVERIFY(rows().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, id).testFlag(DS_ModelNotEqual), 2000);
    devices->onResolveDeviceConflict(id, 0x1);
    devices->onResolveDeviceConflict(id, 0x0);
    devices->onResolveDeviceConflict(id, 0x0);
    QVERIFY(!status(*f, id).testFlag(DS_ModelNotEqual));
    const QString dev = QString::number(id);
    QCOMPARE(rows(), QStringList({ "gui:addConflictedDevice 2 " + dev + " 1", "gui:removeConflictedDevice 2 " + dev + " 1" }));
    // A new version: the GUID is taken from the library and the init follows.
    f->can->answers.insert(QStringLiteral("deviceGUID"), 0xA7000807u);
    f->oca->answers.insert(QStringLiteral("deviceGUID"), 0xA7000807u);
    devices->onResolveDeviceConflict(id, 0x2);
    CDeviceRecord guid(CDeviceRecord::M_Guid);
    guid.setUniqueId(id);
    QVERIFY(f->controller->getRecord(&guid));
    QCOMPARE(quint32(guid.guid()), 0xA7000807u);
    // A type conflict of a device outside the project removes it.
    devices->onResolveDeviceConflict(outside, 0x1);
    QCOMPARE(status(*f, outside), DeviceStatusFlags(0xFFFF));

    // Firmware the application no longer supports, from the status of an in-project device.
    f->gui->log.clear();
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_FirmwareNotSupported));
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_FirmwareNotSupported | DS_Connected));
    setStatus(*f, id, DeviceStatusFlags(DS_Found));
    QCOMPARE(rows(), QStringList({ "gui:addConflictedDevice 3 " + dev + " 1", "gui:removeConflictedDevice 3 " + dev + " 1" }));
}

void TestDeviceLifecycle::addressConflictRows()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 a = addDevice(*f, kTovan, 1, 5, true);
    const quint16 b = addDevice(*f, kTovan, 1, 6, true);
    const auto report = [&f, devices](const QList<QPoint> &conflicts) {
        QVariantList list;
        for (const QPoint &point : conflicts)
            list.append(point);
        f->can->answers.insert(QStringLiteral("addressConflictedDevices.list"), list);
        f->can->answers.insert(QStringLiteral("addressConflictedDevices"), conflicts.size());
        f->gui->log.clear();
        devices->onDeviceAddressConflict(conflicts.size());
        return f->gui->lines("gui:addConflictedDevice") + f->gui->lines("gui:removeConflictedDevice");
    };
    const int remA = CRemId(1, 5).id();
    const int remB = CRemId(1, 6).id();
    const int free1 = CRemId(3, 1).id();
    const int free2 = CRemId(3, 2).id();
    const QString da = QString::number(a);
    const QString db = QString::number(b);
    QCOMPARE(report({ { remA, 3 }, { free1, 2 }, { free2, 4 } }),
             QStringList({ "gui:addConflictedDevice 1 " + da + " 3", "gui:addConflictedDevice 1 0 2",
                           "gui:addConflictedDevice 1 0 4" }));
    // Each conflict outside the project keeps its own count.
    QCOMPARE(report({ { remA, 2 }, { free1, 2 }, { free2, 5 }, { remB, 2 } }),
             QStringList({ "gui:addConflictedDevice 1 0 1", "gui:addConflictedDevice 1 " + db + " 2",
                           "gui:removeConflictedDevice 1 " + da + " 1" }));
    QCOMPARE(report({ { free2, 5 } }).size(), 3);
    QCOMPARE(report({}), QStringList({ "gui:removeConflictedDevice 1 0 5" }));
    // A negative count changes nothing.
    f->gui->log.clear();
    devices->onDeviceAddressConflict(-1);
    QCOMPARE(f->gui->lines("gui:"), QStringList());
}

void TestDeviceLifecycle::scanEnd()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    f->can->answers.insert(QStringLiteral("addressConflictedDevices.list"), QVariantList { QPoint(CRemId(1, 5).id(), 2) });
    f->can->answers.insert(QStringLiteral("addressConflictedDevices"), 1);
    devices->onDeviceAddressConflict(1);
    // The library still reports the conflict: the row stays.
    f->gui->log.clear();
    devices->onScanningDevices(false);
    devices->onScanningDevices(true);
    QCOMPARE(f->gui->log, QStringList({ "gui:deviceScanStarted 0", "gui:deviceScanFinished 0" }));
    // Gone: its rows go with the scan's end.
    f->can->answers.remove(QStringLiteral("addressConflictedDevices.list"));
    f->can->answers.insert(QStringLiteral("addressConflictedDevices"), 0);
    devices->onScanningDevices(true);
    QVERIFY(f->gui->log.contains(QStringLiteral("gui:removeConflictedDevice 1 %1 2").arg(id)));

    // Online without a dialog the scan's end sends the pending inits.
    emit f->gui->deviceConflictDialogClosed();
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected));
    clearCalls(*f);
    appOnlineMode = AOOM_Offline;
    devices->onScanningDevices(true);
    QCOMPARE(calls(*f, QStringLiteral("setClock")).size(), 0);
    appOnlineMode = AOOM_Online;
    devices->onScanningDevices(true);
    QCOMPARE(calls(*f, QStringLiteral("setClock")).size(), 1);
    QVERIFY(status(*f, id).testFlag(DS_Initialized));
    appOnlineMode = AOOM_Offline;
}

void TestDeviceLifecycle::overallConflictGoesOffline()
{
    auto f = fixture();
    appOnlineMode = AOOM_Online;
    emit f->controller->remLib()->overallRemIdConflicts(new QVector<quint32>({ (quint32(CRemId(2, 7).id()) << 16) | 3, 5 }));
    QVERIFY(f->gui->messages.isEmpty()); // queued
    QTRY_COMPARE_WITH_TIMEOUT(f->gui->messages.size(), 1, 2000);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QCOMPARE(f->gui->messages.first(),
             QStringLiteral("Device conflict|<b>More than one device with ID 2.07 detected.</b><br><br>Tesk switched to "
                            "Offline mode.<br> Resolve conflict by changing the ID before switching back to Online "
                            "mode.<br><br>Device may have been connected using both the qvCAN and the OCA "
                            "interfaces."));
    QCOMPARE(f->gui->lines("gui:displayMessage"), QStringList({ "gui:displayMessage Device conflict 4" }));
    // Null or empty: nothing (the empty one is freed all the same).
    emit f->controller->remLib()->overallRemIdConflicts(nullptr);
    emit f->controller->remLib()->overallRemIdConflicts(new QVector<quint32>());
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->messages.size(), 1);
}

void TestDeviceLifecycle::timeoutSweep()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    appOnlineMode = AOOM_Online;
    const quint16 inside = addDevice(*f, kTovan, 1, 5, true);
    const quint16 outside = addDevice(*f, kTovan, 1, 6, false);
    const quint16 back = addDevice(*f, kTovan, 1, 7, false);
    const quint16 file = addDevice(*f, kTovan, 1, 8, false);
    CDeviceRecord fileFlags(CDeviceRecord::M_Flags);
    fileFlags.setUniqueId(file);
    QVERIFY(f->controller->getRecord(&fileFlags));
    fileFlags.setValidMembers(0);
    fileFlags.setFileDevice(true);
    f->controller->setRecord(file, &fileFlags);
    for (const quint16 id : { inside, outside, back, file })
        setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected));

    QElapsedTimer clock;
    clock.start();
    for (const quint16 id : { inside, outside, back, file })
        devices->onDeviceTimeout(id, true, 10);
    QVERIFY(status(*f, outside).testFlag(DS_Timeout));
    QVERIFY(devices->isDeviceTimeoutRemovalTimerRunning());
    // Found again before the sweep: it stays.
    devices->onDeviceTimeout(back, false, 0);
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, outside) == DeviceStatusFlags(0xFFFF), 5000);
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    for (const quint16 id : { inside, back, file })
        QVERIFY(status(*f, id) != DeviceStatusFlags(0xFFFF));
    // One sweep per start: the timer has gone.
    QVERIFY(!devices->isDeviceTimeoutRemovalTimerRunning());

    // A running timer is not postponed by a further start.
    devices->startDeviceTimeoutRemovalTimer();
    QTest::qWait(0);
    clock.restart();
    devices->onDeviceTimeout(back, true, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!devices->isDeviceTimeoutRemovalTimerRunning(), 5000);
    QCOMPARE(status(*f, back), DeviceStatusFlags(0xFFFF));
    appOnlineMode = AOOM_Offline;
}

void TestDeviceLifecycle::offlineClearsTimeoutsAndRemovesAbsentDevices()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    f->gui->interfaceScanAnswer = true;
    f->controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);
    const quint16 inside = addDevice(*f, kTovan, 1, 5, true);
    const quint16 outside = addDevice(*f, kTovan, 1, 6, false);
    setStatus(*f, inside, DeviceStatusFlags(DS_Found | DS_Timeout | DS_ModelNotEqual));
    setStatus(*f, outside, DeviceStatusFlags(DS_Found | DS_Connected));
    devices->onDeviceTypeConflict(inside, true);
    f->controller->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(status(*f, inside), DeviceStatusFlags(DS_Found));
    // The phase and its dialog stay; the tables are empty (a clearing report removes no row).
    QVERIFY(devices->isDeviceConflictDialogActive());
    f->gui->log.clear();
    devices->onDeviceTypeConflict(inside, false);
    QCOMPARE(f->gui->lines("gui:removeConflictedDevice"), QStringList());
    // Offline, the sweep removes every device outside the project.
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, outside) == DeviceStatusFlags(0xFFFF), 5000);
    QVERIFY(status(*f, inside) != DeviceStatusFlags(0xFFFF));

    // Removing the devices of one interface, in the project or not.
    const quint16 other = addDevice(*f, kTovan, 1, 7, false);
    quorvel::RemLib::CRemoteInterface box;
    box.interfaceId = box.name = QStringLiteral("Box A");
    box.type = QStringLiteral("Nesko");
    box.portId = QStringLiteral("COM=/dev/ttyBoxA");
    QVERIFY(f->controller->currentProject()->dataSet().commonData()->addInterface(box));
    for (const quint16 id : { inside, other }) {
        CDeviceRecord record;
        record.setValidMembers(0);
        record.setInterfaceName(QStringLiteral("Box A"));
        f->controller->setRecord(id, &record);
        CDeviceRecord check(CDeviceRecord::M_InterfaceName);
        check.setUniqueId(id);
        QVERIFY(f->controller->getRecord(&check));
        QCOMPARE(check.interfaceName(), QStringLiteral("Box A"));
    }
    devices->removeAllDevicesForInterface(QStringLiteral("box a"));
    QVERIFY(status(*f, inside) != DeviceStatusFlags(0xFFFF));
    devices->removeAllDevicesForInterface(QStringLiteral("Box A"));
    QCOMPARE(status(*f, inside), DeviceStatusFlags(0xFFFF));
    QCOMPARE(status(*f, other), DeviceStatusFlags(0xFFFF));
}

// --- the family's rules ---

quint16 TestDeviceLifecycle::familyDevice(const QString &model, int inputMode)
{
    if (!m_family || m_familyModel != model) {
        m_family.reset();
        m_family = fixture(modelNamed(model));
        m_familyModel = model;
        m_familyId = addDevice(*m_family, modelNamed(model), 1, 5, true);
    }
    AController *c = m_family->controller.get();
    QStringList ids;
    c->listDevicePropertyIds(m_familyId, ids, true);
    for (const QString &id : qAsConst(ids))
        c->currentProject()->dataSet().removeRecord(DG_AmplifierProperty, id);
    CDeviceRecord device;
    device.setValidMembers(0);
    device.setInputMode2(inputMode);
    c->setRecord(m_familyId, &device);
    appOnlineMode = AOOM_Offline;
    return m_familyId;
}

CDevicePropertyKey TestDeviceLifecycle::keyOf(quint16 id, const QString &text)
{
    const QString name = text.section(QRegularExpression(QStringLiteral("[@:]")), 0, 0);
    const int at = text.indexOf('@');
    const int colon = text.indexOf(':');
    const int channel = at < 0 ? 0 : text.mid(at + 1, colon < 0 ? -1 : colon - at - 1).toInt();
    const int record = colon < 0 ? 0 : text.mid(colon + 1).toInt();
    return CDevicePropertyKey(id, channel, name, quint16(record));
}

void TestDeviceLifecycle::store(quint16 id, const QStringList &values)
{
    AController *c = m_family->controller.get();
    CProjectDataSet &dataSet = c->currentProject()->dataSet();
    for (const QString &entry : values) {
        const CDevicePropertyKey key = keyOf(id, entry.section('=', 0, 0));
        const QString text = entry.section('=', 1);
        bool number = false;
        const int value = text.toInt(&number);
        CDevicePropertyRecord record;
        record.setKey(key);
        if (!stored(id, entry.section('=', 0, 0)).isValid()) {
            QVERIFY2(c->initializeDeviceProperty(record, true), qPrintable(entry));
            QVERIFY2(dataSet.addDeviceProperty(&record), qPrintable(entry));
        }
        record.setValue(number ? QVariant(value) : QVariant(text));
        dataSet.setRecord(key.toString(), &record, nullptr, nullptr);
        QVERIFY2(stored(id, entry.section('=', 0, 0)) == record.value(), qPrintable(entry));
    }
}

QVariant TestDeviceLifecycle::stored(quint16 id, const QString &key) const
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
    record.setKey(keyOf(id, key));
    return m_family->controller->getRecord(&record) ? record.value() : QVariant();
}

void TestDeviceLifecycle::fixUps_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("after");
    const auto row = [](const char *name, const char *model, int inputMode, const QStringList &state, const char *rule,
                        const char *property, const QVariant &value, int result, const QVariant &after) {
        QTest::newRow(name) << model << inputMode << state << rule << property << value << result << after;
    };
    // Fallback and override against their modes.
    row("fallback off", "Ulvo", 0, { "Settings_InputFallbackMode=0" }, "fallback", "Status_InputFallbackActive", 1, -14, 0);
    row("fallback off, already 0", "Ulvo", 0, { "Settings_InputFallbackMode=0" }, "fallback", "Status_InputFallbackActive", 0, -14, 0);
    row("fallback on", "Ulvo", 0, { "Settings_InputFallbackMode=1" }, "fallback", "Status_InputFallbackActive", 1, 1, 1);
    row("fallback mode missing", "Ulvo", 0, {}, "fallback", "Status_InputFallbackActive", 1, 1, 1);
    row("fallback mode not a number", "Ulvo", 0, { "Settings_InputFallbackMode=x" }, "fallback", "Status_InputFallbackActive", 1, -1, 1);
    row("fallback, foreign name", "Ulvo", 0, {}, "fallback", "Status_InputOverrideActive", 1, -7, 1);
    row("override mode 1", "Ulvo", 0, { "Settings_InputOverrideMode=1" }, "override", "Status_InputOverrideActive", 1, 1, 1);
    row("override mode 2", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "override", "Status_InputOverrideActive", 1, -14, 0);
    row("override mode 0", "Ulvo", 0, { "Settings_InputOverrideMode=0" }, "override", "Status_InputOverrideActive", 1, -14, 0);
    row("override mode not a number", "Ulvo", 0, { "Settings_InputOverrideMode=x" }, "override", "Status_InputOverrideActive", 1, -1, 1);
    row("override, foreign name", "Ulvo", 0, {}, "override", "Config_InputEnable3@1", 1, -7, 1);
    // Input 3 and the override.
    row("input 3, override configured", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("input 3, override off", "Ulvo", 0, { "Settings_InputOverrideMode=0" }, "enable", "Config_InputEnable3@1", 1, 1, 1);
    row("input 3, override not a number", "Ulvo", 0, { "Settings_InputOverrideMode=x" }, "enable", "Config_InputEnable3@1", 1, -1, 1);
    row("input 4, override configured", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "enable", "Config_InputEnable4@1", 1, 1, 1);
    row("enable without a number", "Ulvo", 0, {}, "enable", "Config_InputEnableX@1", 1, -7, 1);
    // Input enables by input mode (letter+number).
    row("mode 2, D3", "Tovan", 2, {}, "enable", "Config_InputEnable7@1", 1, -14, 0);
    row("mode 2, D1", "Tovan", 2, {}, "enable", "Config_InputEnable5@1", 1, 1, 1);
    row("mode 2, A4", "Tovan", 2, {}, "enable", "Config_InputEnable4@1", 1, 1, 1);
    row("mode 2, A3 under override", "Tovan", 2, { "Settings_InputOverrideMode=1" }, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("mode 1, D1", "Tovan", 1, {}, "enable", "Config_InputEnable5@1", 1, -14, 0);
    row("mode 3, A3", "Tovan", 3, {}, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("mode 4, A1", "Tovan", 4, {}, "enable", "Config_InputEnable1@1", 1, -14, 0);
    row("mode 4, D4", "Tovan", 4, {}, "enable", "Config_InputEnable8@1", 1, 1, 1);
    row("mode 0", "Tovan", 0, {}, "enable", "Config_InputEnable1@1", 1, -7, 1);
    row("mode 7", "Tovan", 7, {}, "enable", "Config_InputEnable1@1", 1, 1, 1);
    // The clock rule between the pairs (family).
    row("clock 1 against 1", "Ulvo", 0, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 1, -14, 2);
    row("clock 2 against 3", "Ulvo", 0, { "Input_Digital_Mode:1=3" }, "clock", "Input_Digital_Mode:3", 2, -14, 1);
    row("clock 2 against 1", "Ulvo", 0, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 2, 0, 2);
    row("clock 2 against 2", "Ulvo", 0, { "Input_Digital_Mode:3=2" }, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("clock 2 against stored 0", "Ulvo", 0, { "Input_Digital_Mode:4=0" }, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("clock 2, other pair missing", "Ulvo", 0, {}, "clock", "Input_Digital_Mode:1", 2, 0, 2);
    row("clock, second record asked", "Ulvo", 0, { "Input_Digital_Mode:2=1" }, "clock", "Input_Digital_Mode:4", 1, -14, 2);
    row("clock, other pair not a number", "Ulvo", 0, { "Input_Digital_Mode:1=x" }, "clock", "Input_Digital_Mode:3", 1, -1, 1);
    row("clock, own value not a number", "Ulvo", 0, {}, "clock", "Input_Digital_Mode:3", "x", -1, "x");
    row("clock, foreign name", "Ulvo", 0, {}, "clock", "Status_InputOverrideActive", 1, -1, 1);
    // Clock settings by input mode (letter+number).
    row("mode 1 clock", "Tovan", 1, {}, "clock", "Input_Digital_Mode:1", 3, -14, 0);
    row("mode 2 clock 2 on D1", "Tovan", 2, {}, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("mode 2 clock on D3", "Tovan", 2, {}, "clock", "Input_Digital_Mode:3", 1, -14, 0);
    row("mode 3 clock 2 on D4", "Tovan", 3, {}, "clock", "Input_Digital_Mode:4", 2, -14, 1);
    row("mode 4 clock 0 on D2", "Tovan", 4, { "Input_Digital_Mode:3=2" }, "clock", "Input_Digital_Mode:2", 0, -14, 1);
    row("mode 4 clock 0 on D3", "Tovan", 4, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 0, 0, 2);
    // Automatic standby.
    row("standby mode missing", "Ulvo", 0, {}, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("standby mode 1", "Ulvo", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("standby mode 0", "Ulvo", 0, { "Settings_AutoStandbyMode=0" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, -14, 0);
    row("standby, foreign name", "Ulvo", 0, {}, "standby", "Config_InputEnable1@1", 1, -7, 1);
    row("number+letter, mode 2, analog", "Ulvo", 0, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("number+letter, mode 2, digital", "Ulvo", 0, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, 1, 1);
    row("number+letter, mode 1, analog", "Ulvo", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("number+letter, mode 0, digital", "Ulvo", 0, { "Settings_AutoStandbyMode=0" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, -14, 0);
    row("input mode 2, digital on 3", "Tovan", 2, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Digital_AutoStandbyEnable:3", 1, -14, 0);
    row("input mode 2, analog on 3", "Tovan", 2, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:3", 1, 1, 1);
    row("input mode 1, digital", "Tovan", 1, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Digital_AutoStandbyEnable:2", 1, -14, 0);
    row("input mode 4, analog", "Tovan", 4, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:2", 1, -14, 0);
    row("input mode 0", "Tovan", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:2", 1, -7, 0);
    row("letter+number, standby mode 2, analog", "Tovan", 1, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("Pessa, standby mode 2, analog", "Pessa", 1, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("Pessa, standby mode 2, digital", "Pessa", 4, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, 1, 1);
}

void TestDeviceLifecycle::fixUps()
{
    QFETCH(QString, model);
    QFETCH(int, inputMode);
    QFETCH(QStringList, state);
    QFETCH(QString, rule);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, result);
    QFETCH(QVariant, after);
    const quint16 id = familyDevice(model, inputMode);
    store(id, state);
    ADevice *device = m_family->controller->deviceObject(id);
    QVERIFY(device);
    CDevicePropertyRecord record;
    record.setKey(keyOf(id, property));
    record.setValue(value);
    int answer = 0;
    if (rule == QLatin1String("fallback"))
        answer = device->fixDeviceFallbackActive(record);
    else if (rule == QLatin1String("override"))
        answer = device->fixDeviceOverrideActive(record, true);
    else if (rule == QLatin1String("enable"))
        answer = device->fixDeviceInputEnable(record, 0);
    else if (rule == QLatin1String("standby"))
        answer = device->fixDeviceAutoStandByInputSelect(record, nullptr, nullptr);
    else
        answer = device->fixDeviceInputClockSource(record);
    QCOMPARE(answer, result);
    QCOMPARE(record.value().toString(), after.toString());
    // A fix-up never writes to the project.
    QCOMPARE(stored(id, property), QVariant());
}

void TestDeviceLifecycle::valueChecks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("after");
    QTest::newRow("fallback 1, mode off") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=0" }
                                          << "Status_InputFallbackActive" << 1 << 6 << 1;
    QTest::newRow("fallback 0, mode off") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=0" }
                                          << "Status_InputFallbackActive" << 0 << 6 << 0;
    QTest::newRow("fallback 1, mode on") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=1" }
                                         << "Status_InputFallbackActive" << 1 << 0 << 1;
    QTest::newRow("input 3, override 2") << "Ulvo" << 0 << QStringList { "Settings_InputOverrideMode=2" }
                                         << "Config_InputEnable3@1" << 1 << 6 << 1;
    QTest::newRow("input 4, override 2") << "Ulvo" << 0 << QStringList { "Settings_InputOverrideMode=2" }
                                         << "Config_InputEnable4@1" << 1 << 0 << 1;
    QTest::newRow("family clock is not checked") << "Ulvo" << 0 << QStringList() << "Input_Digital_Mode:1" << 2 << 0 << 2;
    QTest::newRow("mode 4, 0 on D2") << "Tovan" << 4 << QStringList() << "Input_Digital_Mode:2" << 0 << 6 << 0;
    QTest::newRow("mode 4, 2 on D2") << "Tovan" << 4 << QStringList() << "Input_Digital_Mode:2" << 2 << 0 << 2;
    QTest::newRow("mode 1, 3 on D3") << "Tovan" << 1 << QStringList() << "Input_Digital_Mode:3" << 3 << 1 << 0;
    QTest::newRow("mode 1, 0 on D3") << "Tovan" << 1 << QStringList() << "Input_Digital_Mode:3" << 0 << 0 << 0;
    QTest::newRow("mode 3, 2 on D4") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:4" << 2 << 6 << 2;
    QTest::newRow("mode 3, 3 on D4") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:4" << 3 << 0 << 3;
    QTest::newRow("mode 3, 1 on D1") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:1" << 1 << 1 << 0;
    QTest::newRow("mode 2, 0 on D1") << "Tovan" << 2 << QStringList() << "Input_Digital_Mode:1" << 0 << 6 << 0;
    QTest::newRow("mode 2, 3 on D1") << "Tovan" << 2 << QStringList() << "Input_Digital_Mode:1" << 3 << 0 << 3;
    QTest::newRow("mode 0") << "Tovan" << 0 << QStringList() << "Input_Digital_Mode:1" << 0 << 0 << 0;
    QTest::newRow("mode 2, D3 enable") << "Tovan" << 2 << QStringList() << "Config_InputEnable7@1" << 1 << 6 << 1;
}

void TestDeviceLifecycle::valueChecks()
{
    QFETCH(QString, model);
    QFETCH(int, inputMode);
    QFETCH(QStringList, state);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, answer);
    QFETCH(int, after);
    const quint16 id = familyDevice(model, inputMode);
    store(id, state);
    ADevice *device = m_family->controller->deviceObject(id);
    QVariant checked(value);
    QCOMPARE(device->adjustDeviceProperty(1, keyOf(id, property), checked), answer);
    QCOMPARE(checked.toInt(), after);
}

void TestDeviceLifecycle::validators()
{
    struct Row
    {
        int inputMode;
        const char *property;
        int value;
        bool allowed;
    };
    const Row rows[] = {
        { 1, "Input_Digital_Mode:1", 0, true },       { 1, "Input_Digital_Mode:1", 1, false },
        { 3, "Input_Digital_Mode:1", 1, false },      { 3, "Input_Digital_Mode:3", 1, true },
        { 3, "Input_Digital_Mode:3", 2, false },      { 2, "Input_Digital_Mode:2", 2, false },
        { 4, "Input_Digital_Mode:3", 2, true },       { 0, "Input_Digital_Mode:3", 2, true },
        { 4, "Settings_InputModes", 1, false },       { 2, "Config_InputEnable7@1", 1, false },
        { 2, "Config_InputEnable5@1", 1, true },      { 2, "Config_InputEnable7@1", 0, true },
    };
    for (const Row &row : rows) {
        const quint16 id = familyDevice(QStringLiteral("Tovan"), row.inputMode);
        ADevice *device = m_family->controller->deviceObject(id);
        const CDevicePropertyKey key = keyOf(id, QLatin1String(row.property));
        const bool allowed = key.propertyName().startsWith(QLatin1String("Input_Digital_Mode"))
            ? device->validateInputDigitalMode(key, row.value)
            : device->validateConfigInputEnable(key, row.value != 0);
        QVERIFY2(allowed == row.allowed, qPrintable(QStringLiteral("%1 %2 mode %3").arg(row.property).arg(row.value).arg(row.inputMode)));
    }
    // Other models answer yes.
    std::unique_ptr<ADevice> lx(ADevice::createDevice(m_driver.get(), CDeviceGuid(kLx.guid)));
    QVERIFY(lx->validateInputDigitalMode(CDevicePropertyKey(1, 0, QStringLiteral("Input_Digital_Mode"), 1), 2));
}

void TestDeviceLifecycle::initialValues()
{
    const quint16 id = familyDevice(QStringLiteral("Ulvo"), 0);
    ADevice *device = m_family->controller->deviceObject(id);
    struct Row
    {
        QStringList state;
        const char *property;
        QVariant value;
        bool changed;
        int after;
    };
    const Row rows[] = {
        { { "Input_Digital_Mode:1=3" }, "Input_Digital_Mode:2", 1, true, 3 },
        { { "Input_Digital_Mode:1=3" }, "Input_Digital_Mode:2", 3, false, 3 },
        { {}, "Input_Digital_Mode:2", 0, true, 1 },
        { {}, "Input_Digital_Mode:4", 0, true, 2 },
        { { "Input_Digital_Mode:1=1" }, "Input_Digital_Mode:4", 0, true, 2 },
        { { "Input_Digital_Mode:2=2" }, "Input_Digital_Mode:4", 0, true, 1 },
        { { "Settings_InputOverrideMode=2" }, "Config_InputEnable3@1", 1, true, 0 },
        { { "Settings_InputOverrideMode=2" }, "Config_InputEnable2@1", 1, false, 1 },
        { {}, "Input_Analog_AutoStandbyEnable:1", 1, true, 0 },
        { { "Settings_AutoStandbyMode=1" }, "Input_Analog_AutoStandbyEnable:1", 1, false, 1 },
        { {}, "Settings_OutputMode", 5, false, 5 },
    };
    for (const Row &row : rows) {
        familyDevice(QStringLiteral("Ulvo"), 0);
        store(id, row.state);
        CDevicePropertyRecord record;
        record.setKey(keyOf(id, QLatin1String(row.property)));
        record.setValue(row.value);
        QVERIFY2(device->devicePropertyInit(record) == row.changed, row.property);
        QCOMPARE(record.value().toInt(), row.after);
    }
}

void TestDeviceLifecycle::tarvexDataOfOlderFirmware()
{
    using quorvel::CoreLib::DataTypes::CTarvexData;
    const auto blob = [](quint16 major, quint16 minor) {
        CTarvexData data;
        data.setMajorVersion(major);
        data.setMinorVersion(minor);
        data.setWayCount(2);
        data.setTrimStageCount(2);
        data.setTrimSettingCount(1);
        data.setGain(-3.5f, 1);
        QByteArray bytes;
        return data.toBlob(bytes) ? bytes : QByteArray();
    };
    std::unique_ptr<ADevice> older(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000607u)));
    std::unique_ptr<ADevice> newer(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000707u)));
    const QByteArray v51 = blob(5, 1);
    const QByteArray v42 = blob(4, 2);
    QVERIFY(!v51.isEmpty() && !v42.isEmpty());
    QCOMPARE(newer->tarvexDataLimiting(v51).toByteArray(), v51);
    const QByteArray limited = older->tarvexDataLimiting(v51).toByteArray();
    CTarvexData parsed;
    QVERIFY(parsed.fromBlob(limited));
    quint16 major = 0;
    quint16 minor = 9;
    float gain = 0;
    QVERIFY(parsed.majorVersion(major) && parsed.minorVersion(minor) && parsed.gain(gain, 1));
    QCOMPARE(int(major), 4);
    QCOMPARE(int(minor), 0);
    QCOMPARE(gain, -3.5f);
    QCOMPARE(std::size_t(limited.size()), parsed.size());
    QVERIFY(limited.size() < v51.size());
    QCOMPARE(older->tarvexDataLimiting(v42).toByteArray(), v42);
    // Bytes that do not parse, whole or cut short.
    QVERIFY(!older->tarvexDataLimiting(QByteArray(10, 'x')).isValid());
    QVERIFY(!older->tarvexDataLimiting(v51.left(300)).isValid());
}

// --- offline simulation ---

void TestDeviceLifecycle::simulateTarvexEnable()
{
    for (const ApplicationOnlineOperationMode mode : { AOOM_Offline, AOOM_Online }) {
        const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
        store(id, { "Tarvex_Enable@3:1=1", "Tarvex_Enable@3:2=0", "Tarvex_Enable@3:3=1", "Tarvex_Enable@4:1=1" });
        appOnlineMode = mode;
        QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 1));
        const QString expected = mode == AOOM_Offline ? QStringLiteral("0 1 0 1") : QStringLiteral("1 1 1 1");
        const QStringList values { stored(id, "Tarvex_Enable@3:1").toString(), stored(id, "Tarvex_Enable@3:2").toString(),
                                   stored(id, "Tarvex_Enable@3:3").toString(), stored(id, "Tarvex_Enable@4:1").toString() };
        QCOMPARE(values.join(' '), expected);
    }
    // Switched off: nothing else changes.
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    store(id, { "Tarvex_Enable@3:1=1", "Tarvex_Enable@3:2=1" });
    QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 0));
    QCOMPARE(stored(id, "Tarvex_Enable@3:1"), QVariant(1));
    // A device outside the project is never simulated.
    CDeviceRecord out(CDeviceRecord::M_Flags);
    out.setUniqueId(id);
    QVERIFY(m_family->controller->getRecord(&out));
    out.setValidMembers(0);
    out.setInProject(false);
    m_family->controller->setRecord(id, &out);
    QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 1));
    QCOMPARE(stored(id, "Tarvex_Enable@3:1"), QVariant(1));
    m_family.reset();
}

void TestDeviceLifecycle::simulateDigitalModePairs_data()
{
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("record 1 := 3") << 4 << "1=3" << "1 1 2 2" << "3 3 1 1";
    QTest::newRow("record 4 := 1") << 4 << "4=1" << "1 1 2 2" << "2 2 1 1";
    QTest::newRow("family model, record 1 := 3") << 0 << "1=3" << "1 1 2 2" << "3 3 1 1";
    QTest::newRow("partner missing") << 4 << "3=3" << "1 1 2 -" << "1 1 3 -";
    QTest::newRow("online") << -1 << "1=3" << "1 1 2 2" << "3 1 2 2";
}

void TestDeviceLifecycle::simulateDigitalModePairs()
{
    QFETCH(int, inputMode);
    QFETCH(QString, write);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString model = inputMode == 0 ? QStringLiteral("Ulvo") : QStringLiteral("Tovan");
    const quint16 id = familyDevice(model, qMax(inputMode, 4));
    QStringList state;
    const QStringList values = before.split(' ');
    for (int record = 1; record <= 4; ++record) {
        if (values.at(record - 1) != QLatin1String("-"))
            state.append(QStringLiteral("Input_Digital_Mode:%1=%2").arg(record).arg(values.at(record - 1)));
    }
    store(id, state);
    appOnlineMode = inputMode < 0 ? AOOM_Online : AOOM_Offline;
    m_family->controller->setProperty(keyOf(id, "Input_Digital_Mode:" + write.section('=', 0, 0)),
                                      write.section('=', 1).toInt());
    QStringList seen;
    for (int record = 1; record <= 4; ++record) {
        const QVariant value = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
        seen.append(value.isValid() ? value.toString() : QStringLiteral("-"));
    }
    QCOMPARE(seen.join(' '), after);
    appOnlineMode = AOOM_Offline;
}

void TestDeviceLifecycle::simulateOverrideAndFallback_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("after");
    // Stored before: override mode 0, fallback mode 1, input 3 on two channels and both
    // actives on; after: those four.
    QTest::newRow("override 1") << false << "Settings_InputOverrideMode=1" << "0 0 1 1";
    QTest::newRow("override 2") << false << "Settings_InputOverrideMode=2" << "0 0 0 1";
    QTest::newRow("fallback 0") << false << "Settings_InputFallbackMode=0" << "1 1 1 0";
    QTest::newRow("override 2 online") << true << "Settings_InputOverrideMode=2" << "1 1 1 1";
    QTest::newRow("fallback 0 online") << true << "Settings_InputFallbackMode=0" << "1 1 1 1";
}

void TestDeviceLifecycle::simulateOverrideAndFallback()
{
    QFETCH(bool, online);
    QFETCH(QString, write);
    QFETCH(QString, after);
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    store(id, { "Settings_InputOverrideMode=0", "Settings_InputFallbackMode=1", "Config_InputEnable3@1=1",
                "Config_InputEnable3@2=1", "Status_InputOverrideActive=1", "Status_InputFallbackActive=1" });
    appOnlineMode = online ? AOOM_Online : AOOM_Offline;
    clearCalls(*m_family);
    m_family->controller->setProperty(keyOf(id, write.section('=', 0, 0)), write.section('=', 1).toInt());
    QStringList seen;
    for (const char *key : { "Config_InputEnable3@1", "Config_InputEnable3@2", "Status_InputOverrideActive",
                             "Status_InputFallbackActive" })
        seen.append(stored(id, QLatin1String(key)).toString());
    QCOMPARE(seen.join(' '), after);
    // Online only the setting itself reaches the device.
    if (online)
        QCOMPARE(written(*m_family).size(), 1);
    appOnlineMode = AOOM_Offline;
}

void TestDeviceLifecycle::inputModeChange()
{
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    QStringList state { "Settings_InputModes=1", "Input_Digital_Mode:1=0", "Input_Digital_Mode:2=0",
                        "Input_Digital_Mode:3=0", "Input_Digital_Mode:4=0" };
    for (int input = 1; input <= 8; ++input)
        state.append(QStringLiteral("Config_InputEnable%1@1=1").arg(input));
    store(id, state);
    const auto snapshot = [this, id] {
        QStringList out;
        for (int record = 1; record <= 4; ++record)
            out.append(stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)).toString());
        out.append(QStringLiteral("|"));
        for (int input = 1; input <= 8; ++input)
            out.append(stored(id, QStringLiteral("Config_InputEnable%1@1").arg(input)).toString());
        return out.join(' ');
    };
    AController *c = m_family->controller.get();
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 2));
    QCOMPARE(snapshot(), QStringLiteral("1 1 0 0 | 0 0 1 1 1 1 0 0"));
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 1));
    QCOMPARE(snapshot(), QStringLiteral("0 0 0 0 | 0 0 1 1 0 0 0 0"));
    // Online: no clock setting changes, no enable is written.
    store(id, { "Config_InputEnable5@1=1", "Config_InputEnable6@1=1" });
    appOnlineMode = AOOM_Online;
    clearCalls(*m_family);
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 4));
    QCOMPARE(snapshot(), QStringLiteral("0 0 0 0 | 0 0 1 1 1 1 0 0"));
    QCOMPARE(written(*m_family), QStringList({ "Settings_InputModes@0/0=4" }));
    appOnlineMode = AOOM_Offline;
}

void TestDeviceLifecycle::simulationEndsForEveryDigitalState()
{
    // Every stored state of the four clock records (0 to 3 or missing), input modes 1 to 4 and
    // every write: the chain ends below the guard, and a state the rules accept leads to one
    // they accept.
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    ADevice *device = m_family->controller->deviceObject(id);
    AController *c = m_family->controller.get();
    CProjectDataSet &dataSet = c->currentProject()->dataSet();
    const auto accepted = [&] {
        QList<int> values;
        for (int record = 1; record <= 4; ++record) {
            const QVariant value = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
            values.append(value.isValid() ? value.toInt() : -1);
        }
        // Each pair holds one value, and a further clock fix-up changes nothing.
        for (int pair : { 0, 2 }) {
            if (values[pair] >= 0 && values[pair + 1] >= 0 && values[pair] != values[pair + 1])
                return false;
        }
        for (int record = 1; record <= 4; ++record) {
            if (values[record - 1] < 0)
                continue;
            CDevicePropertyRecord check;
            check.setKey(keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)));
            check.setValue(values[record - 1]);
            device->fixDeviceInputClockSource(check);
            if (check.value().toInt() != values[record - 1])
                return false;
        }
        return true;
    };
    // The records as the first filling makes them, added again where a state has them.
    std::array<CDevicePropertyRecord, 4> templates;
    for (int record = 1; record <= 4; ++record) {
        templates[record - 1].setKey(keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)));
        QVERIFY(c->initializeDeviceProperty(templates[record - 1], true));
    }
    MessageCapture capture;
    int chains = 0;
    for (int inputMode = 1; inputMode <= 4; ++inputMode) {
        familyDevice(QStringLiteral("Tovan"), inputMode);
        for (int code = 0; code < 625; ++code) {
            QList<int> state;
            for (int record = 0, rest = code; record < 4; ++record, rest /= 5)
                state.append(rest % 5 - 1);
            const auto reset = [&] {
                for (int record = 1; record <= 4; ++record) {
                    CDevicePropertyRecord &filled = templates[record - 1];
                    const QString key = filled.constKey().toString();
                    const bool held = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)).isValid();
                    if (state[record - 1] < 0) {
                        if (held)
                            dataSet.removeRecord(DG_AmplifierProperty, key);
                        continue;
                    }
                    if (!held)
                        dataSet.addDeviceProperty(&filled);
                    CDevicePropertyRecord value;
                    value.setKey(filled.constKey());
                    value.setValue(state[record - 1]);
                    dataSet.setRecord(key, &value, nullptr, nullptr);
                }
            };
            reset();
            const bool fromAccepted = accepted();
            for (int record = 1; record <= 4; ++record) {
                if (state[record - 1] < 0)
                    continue; // a write to a missing record stores nothing
                for (int value = 0; value <= 3; ++value) {
                    reset();
                    // A user's write: what the value check refuses is not written, what it
                    // corrects is written corrected.
                    const CDevicePropertyKey key = keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
                    QVariant checked(value);
                    if (device->adjustDeviceProperty(1, key, checked) == 6)
                        continue;
                    c->setProperty(key, checked);
                    clearCalls(*m_family);
                    m_family->gui->log.clear();
                    ++chains;
                    if (fromAccepted && !accepted())
                        QFAIL(qPrintable(QStringLiteral("mode %1, state %2, record %3 := %4")
                                             .arg(inputMode).arg(code).arg(record).arg(value)));
                }
            }
        }
    }
    QVERIFY(chains > 0);
    QCOMPARE(capture.count(QtCriticalMsg, "%s: simulation nested deeper than %d, branch stopped",
                           { "devicePropertySimulate" }),
             0);
}

void TestDeviceLifecycle::simulationNestingIsBounded()
{
    // A rule that never settles: each simulation writes again.
    struct Endless : ADevice
    {
        mutable int depth = 0;
        int channelCount() const override { return 1; }
        int inputCount() const override { return 0; }
        QString inputName(int) const override { return QString(); }
        bool devicePropertySimulate(const ARecord *record, const QVariant &old, bool *modified,
                                    bool emitChanged) const override
        {
            ++depth;
            return simulate(record, old, modified, emitChanged);
        }
    } endless;
    MessageCapture capture;
    CDevicePropertyRecord record;
    QVERIFY(!endless.simulate(&record, QVariant(), nullptr, true));
    QCOMPARE(endless.depth, ADevice::kMaxSimulationDepth);
    QCOMPARE(capture.texts(QtCriticalMsg),
             QStringList({ QStringLiteral("devicePropertySimulate: simulation nested deeper than 16, branch stopped") }));
    // The count is back at the top: a settled rule runs again.
    endless.depth = 0;
    QVERIFY(!endless.simulate(&record, QVariant(), nullptr, true));
    QCOMPARE(endless.depth, ADevice::kMaxSimulationDepth);
}

QTEST_MAIN(TestDeviceLifecycle)
#include "tst_devicelifecycle.moc"
