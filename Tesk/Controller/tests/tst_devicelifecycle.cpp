// The life of a device in the project: its initialisation and monitoring, remote ids,
// conflicts and timeouts; on the real data model with the shipping driver database beside
// the program.
#include "BoundedWait.h"
#include "DeviceRig.h"

#include "MessageCapture.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/userPreferences.h"

#include <QElapsedTimer>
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
using namespace DeviceRig;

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
    void initLooksUpNamesAfterSpeakerWrites();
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
    void overallConflictEmptiesAnOpenDialog();
    void timeoutSweep();
    void timeoutSweepGoesBehindWaitingWork();
    void connectFailureInTheRecord();
    void offlineClearsTimeoutsAndRemovesAbsentDevices();

private:
    // A fresh controller whose scripted modules answer as the model.
    std::unique_ptr<ControllerFixture> fixture(const Model &model = kTovan)
    {
        return DeviceRig::fixture(m_driver.get(), model);
    }
    // A connected Tovan whose channels 1 and 2 run a 2-way setup and 3 and 4 single ones, as
    // the amplifier already runs them; its calls cleared. Its id.
    static quint16 addMixedSetupTovan(ControllerFixture &f);

    std::unique_ptr<CRemoteDriver> m_driver;
};

void TestDeviceLifecycle::initTestCase()
{
    m_driver = driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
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
                           "Settings_InputModes", "Settings_InputMode" }));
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
    QVERIFY(DeviceRig::status(*f, id).testFlag(DS_Initialized));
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

quint16 TestDeviceLifecycle::addMixedSetupTovan(ControllerFixture &f)
{
    const quint16 id = addDevice(f, kTovan, 1, 5, true);
    AController *c = f.controller.get();
    for (int channel = 1; channel <= 4; ++channel)
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
    // Channels 1 and 2 two-way, as the amplifier already runs them.
    CDeviceRecord twoWay;
    twoWay.setValidMembers(0);
    twoWay.setOutputMode(ADevice::OutputMode(2));
    c->setRecord(id, &twoWay);
    f.can->answers.insert(QStringLiteral("deviceProperty"), 2);
    f.oca->answers.insert(QStringLiteral("deviceProperty"), 2);
    // A 2-way setup on channels 1 and 2, single ones on 3 and 4.
    const bool written = c->setProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_SpeakerId")), 11)
                         && c->setProperty(CDevicePropertyKey(id, 3, QStringLiteral("Config_SpeakerId")), 68)
                         && c->setProperty(CDevicePropertyKey(id, 4, QStringLiteral("Config_SpeakerId")), 68);
    // This model's channels carry the device's name.
    setStatus(f, id, DeviceStatusFlags(DS_Found | DS_Connected));
    clearCalls(f);
    return written ? id : 0;
}

void TestDeviceLifecycle::initWritesChannelsOfEachGroupOnce()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addMixedSetupTovan(*f);
    QVERIFY(id != 0);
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
    f->controller->setRecord(QStringLiteral("%1/4").arg(id), &foreign);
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

void TestDeviceLifecycle::initLooksUpNamesAfterSpeakerWrites()
{
    // Whether the device takes a name is asked with channel 1's loudspeaker, which a written
    // output mode or speaker id may change: each such question comes after those writes.
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addMixedSetupTovan(*f);
    QVERIFY(id != 0);
    devices->sendDeviceInitIfNotDone(id);
    QVERIFY(status(*f, id).testFlag(DS_Initialized));

    // The questions and the writes in their order, as "?name" and "!name@channel".
    const QRegularExpression asked(QStringLiteral("^isDevicePropertySupported\\(.*,([^,]+)\\)$"));
    const QStringList writes = written(*f);
    QStringList steps;
    int write = 0;
    for (const QString &call : f->can->calls + f->oca->calls) {
        const QRegularExpressionMatch match = asked.match(call);
        if (match.hasMatch())
            steps.append(QLatin1Char('?') + match.captured(1));
        else if (call.startsWith(QLatin1String("setDeviceProperty(")))
            steps.append(QLatin1Char('!') + writes.at(write++).section('/', 0, 0));
    }
    const QString trace = steps.join(' ');
    const int outputMode = steps.indexOf(QStringLiteral("!Settings_OutputMode@0"));
    QVERIFY2(outputMode >= 0, qPrintable(trace));
    for (const char *name : { "Settings_InputModes", "Settings_DataLinkPreset", "Settings_DeviceName",
                              "Config_SpeakerId", "Config_ChannelName" }) {
        const int first = steps.indexOf(QLatin1Char('?') + QLatin1String(name));
        QVERIFY2(first > outputMode, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), trace)));
    }
    // After each channel's speaker id, the question for its name and for the next speaker id.
    int from = 0;
    for (int channel = 1; channel <= 4; ++channel) {
        const int speaker = steps.indexOf(QStringLiteral("!Config_SpeakerId@%1").arg(channel), from);
        if (speaker < 0)
            continue;
        const int name = steps.indexOf(QStringLiteral("!Config_ChannelName@%1").arg(channel), speaker);
        QVERIFY2(name > speaker, qPrintable(trace));
        const int askedName = steps.lastIndexOf(QStringLiteral("?Config_ChannelName"), name);
        QVERIFY2(askedName > speaker, qPrintable(trace));
        const int nextSpeaker = steps.indexOf(QRegularExpression(QStringLiteral("^!Config_SpeakerId@")), speaker + 1);
        if (nextSpeaker > 0)
            QVERIFY2(steps.lastIndexOf(QStringLiteral("?Config_SpeakerId"), nextSpeaker) > speaker, qPrintable(trace));
        from = speaker + 1;
    }
    QVERIFY2(steps.contains(QStringLiteral("!Config_SpeakerId@1")), qPrintable(trace));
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
    // One interface marked to open; the module takes it.
    quorvel::RemLib::CRemoteInterface box;
    box.name = box.interfaceId = QStringLiteral("CAN1");
    box.type = QStringLiteral("Nesko");
    box.portId = QStringLiteral("COM=/dev/ttyCAN1");
    box.state = 1;
    box.busType = quorvel::RemLib::RIBT_CAN;
    f->can->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(box));
    emit f->can->interfaceAdded(box.name);
    QStringList interfaces;
    QVERIFY(f->controller->listValueRecordIdentifiers(DG_Interface, interfaces) && interfaces.size() == 1);
    f->controller->onRequestInterfaceOpenChange(interfaces.first(), true);
    f->controller->onRequestAppOnlineModeChange(AOOM_Offline);
    clearCalls(*f);
    // The device's flag as the interface opens.
    int initialisedAtOpen = -1;
    const auto opened = connect(f->gui.get(), &AGuiInterface::dataChanged, f->gui.get(),
                                [&](DataType type, QVariant, qulonglong, QVariant) {
                                    if (type == DT_Interface && initialisedAtOpen < 0
                                        && !calls(*f, QStringLiteral("openInterface")).isEmpty())
                                        initialisedAtOpen = status(*f, id).testFlag(DS_Initialized) ? 1 : 0;
                                });
    f->controller->onRequestAppOnlineModeChange(AOOM_Online);
    disconnect(opened);
    QCOMPARE(appOnlineMode, AOOM_Online);
    QCOMPARE(initialisedAtOpen, 0);
    // Once online the init is sent, once.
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
    // The same remote id on both networks also starts the conflict phase; offline, its dialog
    // never comes up over the message (the phase just ends).
    CDeviceManager *devices = f->controller->deviceManager();
    devices->onDeviceTypeConflict(addDevice(*f, kTovan, 2, 7, true), true);
    QVERIFY(devices->isDeviceConflictDialogActive());
    emit f->controller->remLib()->overallRemIdConflicts(new QVector<quint32>({ (quint32(CRemId(2, 7).id()) << 16) | 3, 5 }));
    QVERIFY(f->gui->messages.isEmpty()); // queued
    QTRY_COMPARE_WITH_TIMEOUT(f->gui->messages.size(), 1, 2000);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QTRY_VERIFY_WITH_TIMEOUT(!devices->isDeviceConflictDialogActive(), 2000);
    QVERIFY(f->gui->lines("gui:showDeviceConflictDialog").isEmpty());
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
    // A report still pending when its manager goes is freed with it (LSan).
    f.reset();
    auto gone = fixture();
    emit gone->controller->remLib()->overallRemIdConflicts(new QVector<quint32>({ 1u << 16 }));
    gone.reset();
    QCoreApplication::processEvents();
}

// The other order: the conflict dialog is already up when the same remote id is seen on both
// networks. Going offline takes every row out of the dialog (which then closes itself) before
// the message is shown, so the message is never left under it.
void TestDeviceLifecycle::overallConflictEmptiesAnOpenDialog()
{
    auto f = fixture();
    appOnlineMode = AOOM_Online;
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 typed = addDevice(*f, kTovan, 2, 7, true);
    devices->onDeviceTypeConflict(typed, true);
    QTRY_COMPARE_WITH_TIMEOUT(f->gui->lines("gui:showDeviceConflictDialog").size(), 1, 2000);
    f->gui->log.clear();
    const quint32 conflict = (quint32(CRemId(2, 7).id()) << 16) | 3;
    emit f->controller->remLib()->overallRemIdConflicts(new QVector<quint32>({ conflict }));
    QTRY_COMPARE_WITH_TIMEOUT(f->gui->messages.size(), 1, 2000);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    const QStringList dialogLines =
        f->gui->lines("gui:removeConflictedDevice") + f->gui->lines("gui:displayMessage");
    QCOMPARE(dialogLines, QStringList({ QStringLiteral("gui:removeConflictedDevice 2 %1 1").arg(typed),
                                        QStringLiteral("gui:displayMessage Device conflict 4") }));
    QVERIFY(f->gui->log.indexOf(dialogLines.first()) < f->gui->log.indexOf(dialogLines.last()));
    QVERIFY(f->gui->lines("gui:showDeviceConflictDialog").isEmpty());
}

// The remote library's reason why a found device is not connected lands in the device's
// record and is cleared when it connects; an unknown device is passed over.
void TestDeviceLifecycle::connectFailureInTheRecord()
{
    using namespace quorvel::RemLib;
    auto f = fixture();
    const quint16 id = addDevice(*f, kTovan, 1, 5, false);
    setStatus(*f, id, DeviceStatusFlags(DS_Found));
    const auto reason = [&] {
        CDeviceRecord record(CDeviceRecord::M_ConnectFailure | CDeviceRecord::M_Status);
        record.setUniqueId(id);
        return f->controller->getRecord(&record) ? record.connectFailure() : DeviceConnectFailure(-1);
    };
    QCOMPARE(reason(), DCF_None);
    for (const DeviceConnectFailure failure : { DCF_SessionLimit, DCF_DescriptorLimit, DCF_None }) {
        emit f->controller->remLib()->deviceConnectFailure(id, failure);
        QCOMPARE(reason(), failure);
    }
    emit f->controller->remLib()->deviceConnectFailure(quint16(4321), DCF_Refused);
    QCOMPARE(reason(), DCF_None);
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
    markFileDevice(*f, file);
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

    // A running timer is not postponed by a further start: the sweep comes 250 ms after the
    // first start (a postponed one would come 250 ms after the second).
    clock.restart();
    devices->startDeviceTimeoutRemovalTimer();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 180, 2000);
    QVERIFY(devices->isDeviceTimeoutRemovalTimerRunning());
    QElapsedTimer second;
    qint64 sweptAfter = -1;
    const auto swept = connect(f->gui.get(), &AGuiInterface::dataRemoved, f->gui.get(),
                               [&](DataType type, QVariant id, QVariant) {
                                   if (type == DT_Device && id.toUInt() == back)
                                       sweptAfter = second.elapsed();
                               });
    second.start();
    devices->onDeviceTimeout(back, true, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!devices->isDeviceTimeoutRemovalTimerRunning(), 5000);
    disconnect(swept);
    QVERIFY2(sweptAfter >= 0 && sweptAfter < 220, qPrintable(QString::number(sweptAfter)));
    QCOMPARE(status(*f, back), DeviceStatusFlags(0xFFFF));
    // Stopped before its tick, the timer goes; a later start makes a new one.
    const quint16 late = addDevice(*f, kTovan, 1, 9, false);
    setStatus(*f, late, DeviceStatusFlags(DS_Found | DS_Timeout));
    devices->startDeviceTimeoutRemovalTimer();
    devices->stopDeviceTimeoutRemovalTimer();
    QVERIFY(!devices->isDeviceTimeoutRemovalTimerRunning());
    QCoreApplication::processEvents();
    QVERIFY(status(*f, late) != DeviceStatusFlags(0xFFFF));
    devices->startDeviceTimeoutRemovalTimer();
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, late) == DeviceStatusFlags(0xFFFF), 5000);
    appOnlineMode = AOOM_Offline;
}

// The sweep comes while a large rig's reports still wait in the device work: it takes its turn
// behind them, and they keep running in slices instead of all in the sweep's turn.
void TestDeviceLifecycle::timeoutSweepGoesBehindWaitingWork()
{
    auto f = fixture();
    CDeviceManager *devices = f->controller->deviceManager();
    CSlicedWorkQueue &work = f->controller->deviceWork();
    appOnlineMode = AOOM_Online;
    const quint16 gone = addDevice(*f, kTovan, 1, 6, false);
    setStatus(*f, gone, DeviceStatusFlags(DS_Found | DS_Timeout));

    // The loop's turns, counted by a zero timer; each waiting job notes the turn it ran in and
    // takes a millisecond, so that the jobs outlast the sweep's period several times.
    int turn = 0;
    QTimer turns;
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, [&turn] { ++turn; });
    turns.start();
    constexpr int kJobs = 1200;
    QVector<int> ranIn;
    bool goneBeforeLast = false;
    QElapsedTimer clock;
    clock.start();
    // Inside a running loop: only there does the work go in slices.
    QVERIFY(runLoopUntil(
        [&] {
            for (int i = 0; i < kJobs; ++i) {
                work.queue([&, i] {
                    ranIn.append(turn);
                    if (i == kJobs - 1)
                        goneBeforeLast = status(*f, gone) == DeviceStatusFlags(0xFFFF);
                    QElapsedTimer busy;
                    busy.start();
                    while (busy.elapsed() < 1) { }
                });
            }
            devices->startDeviceTimeoutRemovalTimer();
        },
        [&] { return ranIn.size() == kJobs && status(*f, gone) == DeviceStatusFlags(0xFFFF); }, 60000));
    turns.stop();
    // Worth checking only when the sweep came while jobs waited.
    QVERIFY2(clock.elapsed() > 600, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!goneBeforeLast);
    int most = 0;
    for (int first = 0; first < ranIn.size();) {
        int last = first;
        while (last < ranIn.size() && ranIn.at(last) == ranIn.at(first))
            ++last;
        most = qMax(most, last - first);
        first = last;
    }
    // A slice's budget holds a few of them; the old sweep worked every waiting one in its turn.
    QVERIFY2(most <= 100, qPrintable(QStringLiteral("%1 jobs in one turn").arg(most)));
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
    const quint16 file = addDevice(*f, kTovan, 1, 8, false);
    markFileDevice(*f, file);
    setStatus(*f, inside, DeviceStatusFlags(DS_Found | DS_Timeout | DS_ModelNotEqual));
    setStatus(*f, outside, DeviceStatusFlags(DS_Found | DS_Connected));
    setStatus(*f, file, DeviceStatusFlags(DS_Found | DS_Timeout));
    devices->onDeviceTypeConflict(inside, true);
    f->controller->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(status(*f, inside), DeviceStatusFlags(DS_Found));
    // The phase and its dialog stay; the tables are empty (a clearing report removes no row).
    QVERIFY(devices->isDeviceConflictDialogActive());
    f->gui->log.clear();
    devices->onDeviceTypeConflict(inside, false);
    QCOMPARE(f->gui->lines("gui:removeConflictedDevice"), QStringList());
    // Offline, the sweep removes every device outside the project but the file's.
    QTRY_VERIFY_WITH_TIMEOUT(status(*f, outside) == DeviceStatusFlags(0xFFFF), 5000);
    QVERIFY(status(*f, inside) != DeviceStatusFlags(0xFFFF));
    QCOMPARE(status(*f, file), DeviceStatusFlags(DS_Found));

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

QTEST_MAIN(TestDeviceLifecycle)
#include "tst_devicelifecycle.moc"
