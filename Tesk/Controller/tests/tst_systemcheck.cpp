// The system check on the real controller and data model, with scripted amplifiers answering
// on scaled time: building a run, readiness, progress, the start watch, timeouts, the summary,
// abort and close.

#include "groupsandtemplates_rig.h"
#include "SystemCheckResponder.h"

#include "Controller/CProgressHandler.h"
#include "Controller/CSystemCheckManager.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSpeakerClass.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

constexpr int kStepMs = 5;

// The system check's rig: amplifiers with the real managers, the scripted amplifier, the
// timing table scaled down.
struct CheckRig
{
    explicit CheckRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int devices = 2,
                      int startWatchMs = 2000)
        : source(driver, devices)
        , responder(source.rig.fixture(), source.rig.devices, kStepMs)
    {
        CSystemCheckTiming timing;
        timing.startWatchMs = startWatchMs;
        timing.measurementMs = 40;
        timing.measurementAfterPowerDropMs = 120;
        CSystemCheckTiming::setCurrent(timing);
        for (quint16 device : source.rig.devices) {
            setStatus(device, DS_Found | DS_Connected | DS_Initialized);
            for (int channel = 1; channel <= 4; ++channel)
                setWays(CDeviceChannelKey(device, channel), 1);
        }
    }
    ~CheckRig() { CSystemCheckTiming::setCurrent(CSystemCheckTiming()); }

    CController &controller() { return source.rig.controller(); }
    CDeviceChannelKey channel(int device, int number) const { return source.channel(device, number); }
    quint16 device(int index) const { return source.rig.devices.at(index); }
    void setStatus(quint16 device, DeviceStatusFlags flags) { DeviceRig::setStatus(source.rig.fixture(), device, flags); }
    // Gives the channel a loudspeaker setup of that many ways (0: a setup without a class).
    void setWays(const CDeviceChannelKey &key, int ways)
    {
        quorvel::CoreLib::DataTypes::CSpeakerClass speakerClass;
        speakerClass.m_classNumber = ways > 0 ? 1 : 255;
        speakerClass.m_ways = quint8(ways > 1 ? 3 : ways);
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup(quint16(ways > 1 ? 2 : 1), QStringLiteral("Setup"),
                                                              QStringLiteral("S"), speakerClass);
        setup.setWayCount(ways < 1 ? 1 : ways);
        // The project reader sets the setups this way; no controller call changes them alone.
        auto *entry = const_cast<CDeviceChannel *>(
            controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(entry);
        entry->setSpeakerSetup(&setup);
    }
    void start(const QList<CDeviceChannelKey> &keys, SystemCheckAction action)
    {
        QVariantList ids;
        for (const CDeviceChannelKey &key : keys)
            ids << key.toString();
        controller().startSystemCheck(ids, action);
    }
    CSystemCheckManager *run() const { return CSystemCheckManager::getInstance(); }
    CProgressInformation progress()
    {
        CProgressInformation info;
        controller().progressInformation(info);
        return info;
    }
    bool stored(const CDeviceChannelKey &key, const QString &name)
    {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
        record.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), name, 0));
        return controller().getRecord(&record);
    }
    QStringList writesOf(const QString &name) const
    {
        QStringList out;
        for (const QString &w : responder.writes) {
            if (w.contains(QLatin1Char(' ') + name + QLatin1Char('=')))
                out << w;
        }
        return out;
    }

    SourceRig source;
    SystemCheckResponder responder;
};

} // namespace

class TestSystemCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildsNoRunWithoutActionOrChannels();
    void channelGivenTwiceIsInTheRunOnce();
    void twoWayGroupFromItsFirstChannel();
    void everyChannelSkippedFinishesAtOnce();
    void progressOfTheStates_data();
    void progressOfTheStates();
    void powerAndMuteAreRestored();
    void startWatch_data();
    void startWatch();
    void timeoutOfOneDeviceLeavesTheOtherRunning();
    void abortWhileRunningResetsAndRestores();
    void okAfterTheSummaryWritesNothing();
    void channelAlreadyRunningIsAnError();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestSystemCheck::initTestCase()
{
    ControllerFixture::usePrivateHome();
    m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
}

void TestSystemCheck::buildsNoRunWithoutActionOrChannels()
{
    CheckRig r(m_driver.get());
    for (SystemCheckAction action : { SCA_None, SCA_Calibration }) {
        r.start(action == SCA_None ? QList<CDeviceChannelKey>{ r.channel(0, 1) } : QList<CDeviceChannelKey>{}, action);
        QVERIFY(r.run());
        QVERIFY(r.run()->channelKeys().isEmpty());
        QCOMPARE(r.run()->action(), SCA_None);
        QVERIFY(r.run()->findChildren<QTimer *>().isEmpty());
        QCOMPARE(r.controller().progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
    }
}

void TestSystemCheck::channelGivenTwiceIsInTheRunOnce()
{
    CheckRig r(m_driver.get());
    r.start({ r.channel(0, 1), r.channel(0, 1), r.channel(1, 2) }, SCA_Calibration);
    QCOMPARE(r.run()->channelKeys(), QList<CDeviceChannelKey>({ r.channel(0, 1), r.channel(1, 2) }));
    QCOMPARE(r.progress().title(), QStringLiteral("System calibration"));
    QCOMPARE(r.progress().statusText(), QStringLiteral("Initializing system calibration ..."));
}

void TestSystemCheck::twoWayGroupFromItsFirstChannel()
{
    CheckRig r(m_driver.get(), 1);
    r.setWays(r.channel(0, 1), 2);
    r.setWays(r.channel(0, 2), 2);
    r.responder.setTwoWay(r.channel(0, 1));
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QCOMPARE(r.run()->channelKeys(), QList<CDeviceChannelKey>({ r.channel(0, 1), r.channel(0, 2) }));
    QVERIFY(r.run()->isFirstChannel(r.channel(0, 1)));
    QVERIFY(!r.run()->isFirstChannel(r.channel(0, 2)));
    // Monitoring covers both ways.
    QVERIFY(r.stored(r.channel(0, 2), QStringLiteral("Config_Mute")));
    QVERIFY(!r.stored(r.channel(0, 3), QStringLiteral("Config_Mute")));
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    // Only the first way is started; the finish resets it (the device clears it a step later).
    QCOMPARE(r.writesOf(QStringLiteral("En_En_Calibrate")),
             QStringList({ QStringLiteral("%1/1 En_En_Calibrate=1").arg(r.device(0)),
                           QStringLiteral("%1/1 En_En_Calibrate=0").arg(r.device(0)) }));
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 2 of 2"));
}

void TestSystemCheck::everyChannelSkippedFinishesAtOnce()
{
    CheckRig r(m_driver.get());
    r.setStatus(r.device(0), DS_Found | DS_Timeout);
    r.setWays(r.channel(1, 1), 0);
    r.start({ r.channel(0, 1), r.channel(0, 2), r.channel(1, 1) }, SCA_SystemCheck);
    const CProgressInformation info = r.progress();
    QCOMPARE(info.currentValue(), 100);
    QCOMPARE(info.acceptButtonState(), BS_Enabled);
    QCOMPARE(info.abortButtonState(), BS_Disabled);
    QCOMPARE(info.title(), QStringLiteral("System check"));
    QCOMPARE(info.statusText(), QStringLiteral("System check completed.\nChannels checked successfully: 0 of 3"
                                               "\nChannels offline or in timeout (skipped): 2"
                                               "\nChannels not supporting system check (skipped): 1"));
    QVERIFY(r.run()->findChildren<QTimer *>().isEmpty());
}

void TestSystemCheck::progressOfTheStates_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QVariantList>("sequences"); // per channel of the first device; empty: silent
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("finished");
    auto seq = [](std::initializer_list<int> states) { QVariantList l; for (int s : states) l << s; return QVariant(l); };
    QTest::newRow("calibration 2, 4, 6") << int(SCA_Calibration)
                                         << QVariantList{ seq({ 2 }), seq({ 4 }), seq({ 6 }) } << 83 << false;
    QTest::newRow("calibration 1, 1") << int(SCA_Calibration) << QVariantList{ seq({ 1 }), seq({ 1 }) } << 0 << false;
    QTest::newRow("first report 9 counts as 0") << int(SCA_Calibration) << QVariantList{ seq({ 0 }) } << 0 << false;
    QTest::newRow("system check all at 7") << int(SCA_SystemCheck) << QVariantList{ seq({ 3, 7 }), seq({ 7 }) } << 100
                                           << true;
    QTest::newRow("never lower") << int(SCA_Calibration) << QVariantList{ seq({ 3, 1 }), QVariant() } << 37 << false;
}

void TestSystemCheck::progressOfTheStates()
{
    QFETCH(int, action);
    QFETCH(QVariantList, sequences);
    QFETCH(int, percent);
    QFETCH(bool, finished);
    CheckRig r(m_driver.get(), 1);
    QList<CDeviceChannelKey> keys;
    for (int i = 0; i < sequences.size(); ++i) {
        const CDeviceChannelKey key = r.channel(0, i + 1);
        keys << key;
        QList<int> states;
        for (const QVariant &s : sequences.at(i).toList())
            states << s.toInt();
        if (states.isEmpty())
            r.responder.setSilent(key);
        else
            r.responder.setSequence(key, states);
    }
    const QString stateName = action == SCA_SystemCheck ? QStringLiteral("En_En_LoadCheckState")
                                                        : QStringLiteral("En_En_CalibrateState");
    if (QByteArray(QTest::currentDataTag()) == "first report 9 counts as 0")
        r.responder.setValue(keys.first(), stateName, 9);
    r.start(keys, SystemCheckAction(action));
    if (QByteArray(QTest::currentDataTag()) == "first report 9 counts as 0") {
        QTRY_VERIFY_WITH_TIMEOUT(!r.writesOf(QStringLiteral("En_En_Calibrate")).isEmpty(), 5000);
        QCOMPARE(r.run()->channelData(keys.first())->state(), 0);
    }
    // Each sequence ends by clearing the start property.
    QTRY_COMPARE_WITH_TIMEOUT(r.responder.sequencesDone, int(keys.size() - (percent == 37 ? 1 : 0)), 5000);
    QCOMPARE(r.progress().currentValue(), percent);
    QCOMPARE(r.progress().acceptButtonState() == BS_Enabled, finished);
    QCOMPARE(r.run()->action() == SCA_None, finished);
    if (percent > 0 && !finished) {
        QCOMPARE(r.progress().statusText(), QStringLiteral("Calibrating ..."));
        QCOMPARE(r.progress().abortButtonState(), BS_Enabled);
    }
}

void TestSystemCheck::powerAndMuteAreRestored()
{
    CheckRig r(m_driver.get(), 1);
    const quint16 device = r.device(0);
    r.responder.setValue(CDeviceChannelKey(device, 0), QStringLiteral("Status_PwrOk"), 0);
    r.responder.setValue(CDeviceChannelKey(device, 0), QStringLiteral("Settings_PwrOn"), 0);
    r.responder.setValue(r.channel(0, 1), QStringLiteral("Config_Mute"), 1);
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    // Switched on for "Settings_PwrOn" 0 and again for "Status_PwrOk" 0; off at the end.
    QCOMPARE(r.writesOf(QStringLiteral("Settings_PwrOn")),
             QStringList({ QStringLiteral("%1/0 Settings_PwrOn=1").arg(device), QStringLiteral("%1/0 Settings_PwrOn=1").arg(device),
                           QStringLiteral("%1/0 Settings_PwrOn=0").arg(device) }));
    QCOMPARE(r.writesOf(QStringLiteral("Config_Mute")),
             QStringList({ QStringLiteral("%1/1 Config_Mute=0").arg(device), QStringLiteral("%1/1 Config_Mute=1").arg(device) }));
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 1 of 1"));
}

void TestSystemCheck::startWatch_data()
{
    QTest::addColumn<bool>("progressFirst");
    QTest::newRow("after progress") << true;
    QTest::newRow("before progress") << false;
}

void TestSystemCheck::startWatch()
{
    QFETCH(bool, progressFirst);
    CheckRig r(m_driver.get(), 1, 100);
    if (progressFirst) {
        r.responder.setSequence(r.channel(0, 1), { 2 });
    } else {
        r.responder.setValue(CDeviceChannelKey(r.device(0), 0), QStringLiteral("Status_PwrOk"), 0);
        r.responder.setPowerStuck(r.device(0));
    }
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QPointer<QTimer> watch = r.run()->findChild<QTimer *>();
    QVERIFY(watch);
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 5000);
    if (progressFirst) {
        QCOMPARE(r.progress().statusText(), QStringLiteral("Calibrating ..."));
        return;
    }
    CDeviceRecord device(CDeviceRecord::M_RemId);
    device.setDeviceId(r.device(0));
    QVERIFY(r.controller().getRecord(&device));
    QCOMPARE(r.progress().statusText(),
             QStringLiteral("Waiting ...\n\nAt least one selected device (ID %1) is not ready for calibration.\n"
                            "Please wait or cancel and verify the device.")
                 .arg(device.remId().toString()));
    QCOMPARE(r.progress().abortButtonState(), BS_Enabled);
}

void TestSystemCheck::timeoutOfOneDeviceLeavesTheOtherRunning()
{
    CheckRig r(m_driver.get());
    r.responder.setTimeoutOnStart(r.device(0));
    r.responder.setSequence(r.channel(1, 1), { 1, 2, 3, 3, 3, 3, 3, 3, 4 });
    r.start({ r.channel(0, 1), r.channel(1, 1) }, SCA_Calibration);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->channelData(r.channel(0, 1))->state(), -3, 5000);
    QCOMPARE(r.run()->action(), SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QCOMPARE(r.run()->channelData(r.channel(1, 1))->state(), 4);
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 1 of 2"
                                                       "\nChannels offline or in timeout (skipped): 1"));
}

void TestSystemCheck::abortWhileRunningResetsAndRestores()
{
    CheckRig r(m_driver.get(), 1);
    r.responder.setValue(r.channel(0, 1), QStringLiteral("Config_Mute"), 1);
    r.responder.setSilent(r.channel(0, 1));
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(!r.writesOf(QStringLiteral("En_En_Calibrate")).isEmpty(), 5000);
    QPointer<CSystemCheckManager> run = r.run();
    r.responder.writes.clear();
    r.controller().progressAbort();
    QCOMPARE(r.responder.writes, QStringList({ QStringLiteral("%1/1 En_En_Calibrate=0").arg(r.device(0)),
                                               QStringLiteral("%1/1 Config_Mute=1").arg(r.device(0)) }));
    QCOMPARE(r.controller().progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
    QVERIFY(!r.stored(r.channel(0, 1), QStringLiteral("En_En_Calibrate")));
    QVERIFY(!r.controller().systemCheckManager());
    QTRY_VERIFY(!run);
}

void TestSystemCheck::okAfterTheSummaryWritesNothing()
{
    CheckRig r(m_driver.get(), 1);
    r.start({ r.channel(0, 1), r.channel(0, 2) }, SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QVERIFY(r.stored(r.channel(0, 1), QStringLiteral("En_En_ModeAV")));
    QPointer<CSystemCheckManager> run = r.run();
    r.responder.writes.clear();
    r.controller().progressAccept();
    QCOMPARE(r.responder.writes, QStringList());
    QVERIFY(!r.stored(r.channel(0, 1), QStringLiteral("En_En_ModeAV")));
    QVERIFY(!r.stored(CDeviceChannelKey(r.device(0), 0), QStringLiteral("Status_PwrOk")));
    QTRY_VERIFY(!run);
}

void TestSystemCheck::channelAlreadyRunningIsAnError()
{
    CheckRig r(m_driver.get(), 1);
    r.responder.setValue(r.channel(0, 1), QStringLiteral("En_En_Calibrate"), 1);
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    // The reset comes at once; the state report 0 that follows lifts the error and the run starts.
    QTRY_COMPARE_WITH_TIMEOUT(r.writesOf(QStringLiteral("En_En_Calibrate")),
                              QStringList({ QStringLiteral("%1/1 En_En_Calibrate=0").arg(r.device(0)),
                                            QStringLiteral("%1/1 En_En_Calibrate=1").arg(r.device(0)) }),
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
}

QTEST_MAIN(TestSystemCheck)
#include "tst_systemcheck.moc"
