// The system check and the array verification on the real controller and data model, with
// scripted amplifiers answering on scaled time: building a run, readiness, progress, the start
// watch, timeouts, the summary, abort and close; the RMS matrix and the cabinet order; the
// requirement check, playing and listening over source groups, stacks, weights and the
// verification log.

#include "groupsandtemplates_rig.h"
#include "SystemCheckResponder.h"

#include "Controller/ArrayVerificationLog.h"
#include "Controller/CApplication.h"
#include "Controller/CNeighborDetectionManager.h"
#include "Controller/CProgressHandler.h"
#include "ApplicationTestMain.h"
#include "MessageCapture.h"
#include "Controller/CSystemCheckManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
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
        SystemCheckResponder::connectDevices(source.rig.fixture(), source.rig.devices);
    }
    ~CheckRig() { CSystemCheckTiming::setCurrent(CSystemCheckTiming()); }

    CController &controller() { return source.rig.controller(); }
    CDeviceChannelKey channel(int device, int number) const { return source.channel(device, number); }
    quint16 device(int index) const { return source.rig.devices.at(index); }
    void setStatus(quint16 device, DeviceStatusFlags flags) { DeviceRig::setStatus(source.rig.fixture(), device, flags); }
    void setWays(const CDeviceChannelKey &key, int ways) { SystemCheckResponder::setWays(source.rig.fixture(), key, ways); }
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
    void channelBelowOneIsRefused();
    void twoWayGroupFromItsFirstChannel();
    void everyChannelSkippedFinishesAtOnce();
    void progressOfTheStates_data();
    void progressOfTheStates();
    void powerAndMuteAreRestored();
    void refusedPowerWriteIsNotRetried();
    void startWatch_data();
    void startWatch();
    void timeoutOfOneDeviceLeavesTheOtherRunning();
    void deviceReportWithoutChannel();
    void abortWhileRunningResetsAndRestores();
    void abortWhileWaitingForReadiness();
    void okAfterTheSummaryWritesNothing();
    void channelAlreadyRunningIsAnError();
    void summaryOfBadCalibrationsAndErrors_data();
    void summaryOfBadCalibrationsAndErrors();

    void matrixOrder_data();
    void matrixOrder();
    void matrixThresholdTiesAndWeights();
    void matrixOverlapList();
    void matrixCompressStacks();
    void matrixTextAndSmallMatrices();
    void matrixUnusedOperations();
    void matrixRandomPermutations();

    void requirements_data();
    void requirements();
    void verificationOfTwoGroups();
    void powerDropCutsTheMeasurementShort();
    void stackCountsAndWeights();
    void unknownModeIsStoppedAndReportsWithoutTransmitterAreIgnored();
    void groupWithoutPlayerGetsNoPosition();
    void twoWayCabinetIsVerifiedByItsFirstChannel();
    void otherActionsDoNothing();
    void logFileOnlyWithTheOption();
    void logRestoresTheApplicationsHandler();
    void replacedRunLeavesTheNewerRunsLog();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestSystemCheck::initTestCase()
{
    ControllerFixture::usePrivateHome();
    m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
    // The verification log goes to the default folder, the private home's documents.
    QVERIFY(QDir().mkpath(CApplication::GetDefaultDirectory(QString())));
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

void TestSystemCheck::channelBelowOneIsRefused()
{
    CheckRig r(m_driver.get());
    r.setStatus(r.device(0), DS_Found | DS_Timeout);
    const CDeviceChannelKey offlineZero(r.device(0), 0), onlineZero(r.device(1), 0);
    MessageCapture capture;
    r.start({ offlineZero, r.channel(0, 1), onlineZero, r.channel(1, 1) }, SCA_Calibration);
    QCOMPARE(capture.count(QtWarningMsg, "%s channel %s refused: channel numbers start at 1.",
                           { QStringLiteral("addChannel"), QStringLiteral("%1/0").arg(r.device(0)) }),
             1);
    QCOMPARE(capture.count(QtWarningMsg, "%s channel %s refused: channel numbers start at 1.",
                           { QStringLiteral("addChannel"), QStringLiteral("%1/0").arg(r.device(1)) }),
             1);
    QCOMPARE(r.run()->channelKeys(), QList<CDeviceChannelKey>({ r.channel(0, 1), r.channel(1, 1) }));
    // The device going into timeout walks every channel of the run.
    r.setStatus(r.device(1), DS_Found | DS_Connected | DS_Initialized | DS_Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 0 of 2"
                                                       "\nChannels offline or in timeout (skipped): 2"));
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
    QTest::newRow("system check runs") << int(SCA_SystemCheck) << QVariantList{ seq({ 2 }), QVariant() } << 14 << false;
}

void TestSystemCheck::progressOfTheStates()
{
    QFETCH(int, action);
    QFETCH(QVariantList, sequences);
    QFETCH(int, percent);
    QFETCH(bool, finished);
    CheckRig r(m_driver.get(), 1);
    QList<CDeviceChannelKey> keys;
    int reporting = 0;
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
        reporting += !states.isEmpty();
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
    QTRY_COMPARE_WITH_TIMEOUT(r.responder.sequencesDone, reporting, 5000);
    QCOMPARE(r.progress().currentValue(), percent);
    QCOMPARE(r.progress().acceptButtonState() == BS_Enabled, finished);
    QCOMPARE(r.run()->action() == SCA_None, finished);
    if (percent > 0 && !finished) {
        QCOMPARE(r.progress().statusText(), action == SCA_SystemCheck ? QStringLiteral("Running system check ...")
                                                                      : QStringLiteral("Calibrating ..."));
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

// An amplifier that refuses the check's power switch keeps its value; the check hears no
// change from that and does not write again (it would be refused again, without end).
void TestSystemCheck::refusedPowerWriteIsNotRetried()
{
    CheckRig r(m_driver.get(), 1);
    const quint16 device = r.device(0);
    r.responder.setValue(CDeviceChannelKey(device, 0), QStringLiteral("Status_PwrOk"), 0);
    r.responder.setValue(CDeviceChannelKey(device, 0), QStringLiteral("Settings_PwrOn"), 0);
    r.responder.setPowerStuck(device);
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(!r.writesOf(QStringLiteral("Settings_PwrOn")).isEmpty(), 5000);
    const int written = r.writesOf(QStringLiteral("Settings_PwrOn")).size();
    quorvel::RemLib::RemoteDriver::CDeviceProperty refused;
    refused.setKey(CDevicePropertyKey(device, 0, QStringLiteral("Settings_PwrOn"), 0));
    refused.setValue(0);
    for (int i = 0; i < 3; ++i)
        r.controller().onDevicePropertyWriteFailed(refused, 2);
    QCoreApplication::processEvents();
    QCOMPARE(r.writesOf(QStringLiteral("Settings_PwrOn")).size(), written);
    QPointer<CSystemCheckManager> run = r.run();
    r.controller().progressAbort();
    QTRY_VERIFY(!run);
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
        // The log and the dialog name what the device lacks.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^onTimerTimeout channel .* is not ready: "
                                                                             "power OK is 0\\.$")));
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
                            "Please wait or cancel and verify the device.\nNot ready on channel 1: power OK is 0.")
                 .arg(device.remId().toString()));
    QCOMPARE(r.progress().abortButtonState(), BS_Enabled);
}

void TestSystemCheck::timeoutOfOneDeviceLeavesTheOtherRunning()
{
    CheckRig r(m_driver.get());
    r.responder.setTimeoutOnStart(r.device(0));
    QList<int> slow = { 1, 2 };
    for (int i = 0; i < 80; ++i) // far longer than the wait below polls
        slow << 3;
    r.responder.setSequence(r.channel(1, 1), slow << 4);
    r.start({ r.channel(0, 1), r.channel(1, 1) }, SCA_Calibration);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->channelData(r.channel(0, 1))->state(), -3, 5000);
    QCOMPARE(r.run()->action(), SCA_Calibration);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QCOMPARE(r.run()->channelData(r.channel(1, 1))->state(), 4);
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 1 of 2"
                                                       "\nChannels offline or in timeout (skipped): 1"));
}

void TestSystemCheck::deviceReportWithoutChannel()
{
    // A device-level report may carry no channel at all (-1) instead of 0: the run takes it as
    // the device's, as the array verification does.
    CheckRig r(m_driver.get(), 1);
    const CDeviceChannelKey power(r.device(0), 0);
    r.responder.setValue(power, QStringLiteral("Status_PwrOk"), 0);
    r.responder.setPowerStuck(r.device(0));
    r.start({ r.channel(0, 1) }, SCA_Calibration);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->deviceData(r.channel(0, 1))->powerStatus(), 0, 5000);
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(CDevicePropertyKey(r.device(0), -1, QStringLiteral("Status_PwrOk"), 0));
    QCOMPARE(reported.deviceChannel(), -1);
    reported.setValue(1);
    r.controller().processDevicePropertyChanged(reported);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->deviceData(r.channel(0, 1))->powerStatus(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QCOMPARE(r.progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 1 of 1"));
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

void TestSystemCheck::abortWhileWaitingForReadiness()
{
    // Device 0's power never comes up, so the run waits; device 1 is switched on and unmuted.
    CheckRig r(m_driver.get(), 2, 100);
    const CDeviceChannelKey power0(r.device(0), 0), power1(r.device(1), 0);
    r.responder.setValue(power0, QStringLiteral("Status_PwrOk"), 0);
    r.responder.setPowerStuck(r.device(0));
    r.responder.setValue(power1, QStringLiteral("Status_PwrOk"), 0);
    r.responder.setValue(power1, QStringLiteral("Settings_PwrOn"), 0);
    r.responder.setValue(r.channel(1, 1), QStringLiteral("Config_Mute"), 1);
    // Channels 0/3 and 0/4 are one two-way setup; 1/2 has no loudspeaker class (skipped).
    r.setWays(r.channel(0, 3), 2);
    r.setWays(r.channel(0, 4), 2);
    r.setWays(r.channel(1, 2), 0);
    // A start property left at 1: reset on a first channel in the run, never on the second way
    // or a skipped channel; 0/3's is 0 and is left alone.
    for (const CDeviceChannelKey &key : { r.channel(0, 1), r.channel(0, 4), r.channel(1, 1), r.channel(1, 2) })
        r.responder.setValue(key, QStringLiteral("En_En_LoadCheck"), 1);
    r.start({ r.channel(0, 1), r.channel(0, 3), r.channel(1, 1), r.channel(1, 2) }, SCA_Calibration);
    QCOMPARE(r.run()->channelKeys(), QList<CDeviceChannelKey>({ r.channel(0, 1), r.channel(0, 3), r.channel(0, 4),
                                                                r.channel(1, 1), r.channel(1, 2) }));
    QPointer<QTimer> watch = r.run()->findChild<QTimer *>();
    QVERIFY(watch);
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 5000);
    QVERIFY2(r.progress().statusText().startsWith(QStringLiteral("Waiting ...\n\nAt least one selected device")),
             qPrintable(r.progress().statusText()));
    QTRY_COMPARE_WITH_TIMEOUT(r.responder.value(power1, QStringLiteral("Status_PwrOk")).toInt(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->channelData(r.channel(1, 1))->muteStatus(), 0, 5000);
    QVERIFY(r.writesOf(QStringLiteral("En_En_Calibrate")).isEmpty()); // nothing started
    QPointer<CSystemCheckManager> run = r.run();
    r.responder.writes.clear();
    r.controller().progressAbort();
    QCOMPARE(r.responder.writes, QStringList({ QStringLiteral("%1/1 En_En_LoadCheck=0").arg(r.device(0)),
                                               QStringLiteral("%1/1 En_En_LoadCheck=0").arg(r.device(1)),
                                               QStringLiteral("%1/0 Settings_PwrOn=0").arg(r.device(1)),
                                               QStringLiteral("%1/1 Config_Mute=1").arg(r.device(1)) }));
    QCOMPARE(r.controller().progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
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


void TestSystemCheck::summaryOfBadCalibrationsAndErrors_data()
{
    // A load check over 0/1 + 0/2 (one two-way setup) and 0/3. A calibration state stored for
    // way "way" of the two-way setup: "loaded" when a device reported it.
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<int>>("sequence"); // 0/3's load-check states
    QTest::addColumn<QString>("summary");
    const QString done = QStringLiteral("System check completed.\nChannels checked successfully: ");
    QTest::newRow("failed calibration on the second way") << 1 << 6 << true << QList<int>{ 7 }
                                                          << done + "1 of 3\nChannels skipped due to bad calibration: 2";
    QTest::newRow("calibration still running") << 0 << 2 << true << QList<int>{ 7 }
                                               << done + "1 of 3\nChannels skipped due to bad calibration: 2";
    QTest::newRow("calibrated") << 0 << 4 << true << QList<int>{ 7 } << done + "3 of 3";
    QTest::newRow("failed but never reported") << 0 << 6 << false << QList<int>{ 7 } << done + "3 of 3";
    QTest::newRow("load check ends in an error") << 0 << 4 << true << QList<int>{ 3, 9 }
                                                 << done + "2 of 3\nChannels producing errors: 1";
}

void TestSystemCheck::summaryOfBadCalibrationsAndErrors()
{
    QFETCH(int, way);
    QFETCH(int, stored);
    QFETCH(bool, loaded);
    QFETCH(QList<int>, sequence);
    QFETCH(QString, summary);
    CheckRig r(m_driver.get(), 1);
    r.setWays(r.channel(0, 1), 2);
    r.setWays(r.channel(0, 2), 2);
    r.responder.setTwoWay(r.channel(0, 1));
    r.responder.setSequence(r.channel(0, 3), sequence);
    const CDevicePropertyKey state(r.device(0), 1 + way, QStringLiteral("En_En_CalibrateState"), 0);
    QVERIFY(r.source.rig.storeValue(state, stored));
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(state);
    reported.setValue(stored);
    r.controller().processDevicePropertyChanged(reported);
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    record.setKey(state);
    QVERIFY(r.controller().getRecord(&record));
    QCOMPARE(record.value().toInt(), stored);
    if (!loaded) {
        CDevicePropertyRecord change;
        change.setKey(state);
        change.setValidMembers(0);
        change.setFlags(record.flags() & ~DevicePropertyFlags(DPF_Loaded));
        r.controller().setRecord(state.toString(), &change);
    }
    QVERIFY(r.controller().getRecord(&record));
    QCOMPARE(record.flags().testFlag(DPF_Loaded), loaded);
    r.start({ r.channel(0, 1), r.channel(0, 3) }, SCA_SystemCheck);
    QTRY_VERIFY_WITH_TIMEOUT(r.progress().acceptButtonState() == BS_Enabled, 5000);
    QCOMPARE(r.progress().statusText(), summary);
}

// --- the RMS matrix ---

namespace {

using Matrix = CNeighborDetectionManager::CRMSMatrix;

// Cabinets hung in the order physical (physical[place] = cabinet), coupling by distance.
Matrix hungMatrix(const QList<int> &physical)
{
    const int n = int(physical.size());
    Matrix m(n);
    for (int t = 0; t < n; ++t) {
        for (int r = 0; r < n; ++r) {
            if (t != r)
                m.setRms(t, r, SystemCheckResponder::coupling(std::abs(int(physical.indexOf(t) - physical.indexOf(r)))));
        }
    }
    return m;
}

QString joined(const QList<int> &list)
{
    QStringList parts;
    for (int v : list)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

} // namespace

void TestSystemCheck::matrixOrder_data()
{
    QTest::addColumn<QList<int>>("physical");
    QTest::addColumn<int>("silent");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("planned") << QList<int>{ 0, 1, 2, 3, 4, 5 } << -1 << QList<int>{ 0, 1, 2, 3, 4, 5 };
    QTest::newRow("hung the other way") << QList<int>{ 5, 4, 3, 2, 1, 0 } << -1 << QList<int>{ 0, 1, 2, 3, 4, 5 };
    QTest::newRow("1 and 2 swapped") << QList<int>{ 0, 2, 1, 3, 4 } << -1 << QList<int>{ 0, 2, 1, 3, 4 };
    QTest::newRow("silent cabinet") << QList<int>{ 0, 1, 2, 3 } << 2 << QList<int>{ -2, -2, -3, -2 };
    QTest::newRow("two cabinets") << QList<int>{ 0, 1 } << -1 << QList<int>{ 0, 1 };
}

void TestSystemCheck::matrixOrder()
{
    QFETCH(QList<int>, physical);
    QFETCH(int, silent);
    QFETCH(QList<int>, order);
    Matrix m = hungMatrix(physical);
    for (int i = 0; silent >= 0 && i < m.cabinetCount(); ++i) {
        m.setRms(silent, i, 0.0019);
        m.setRms(i, silent, 0.0);
    }
    QCOMPARE(m.findOrder(), order);
}

void TestSystemCheck::matrixThresholdTiesAndWeights()
{
    Matrix m(3);
    m.setRms(1, 0, 0.05);
    m.setRms(1, 2, 0.05);
    m.setRms(0, 1, 0.0019);
    m.setRms(0, 2, 0.004);
    double ratio = 1.0;
    QCOMPARE(m.maxima(1, ratio), QList<int>({ 0, 2 })); // a tie: the smaller index first
    QCOMPARE(ratio, 0.0);
    ratio = 1.0;
    QCOMPARE(m.maxima(0, ratio), QList<int>({ 2 })); // 1.9 mA counts as nothing
    QCOMPARE(ratio, 1.0);
    QCOMPARE(m.rms(0, 1, true), 0.0);
    QCOMPARE(m.rms(0, 1, false), 0.0019);
    m.applyScaling({ 30.0f, 30.0f }); // one weight short: unchanged
    QCOMPARE(m.rms(0, 2, false), 0.004);
    m.applyScaling({ 2.0f, 30.0f, 3.0f });
    QCOMPARE(m.rms(0, 1, false), 0.0);
    QCOMPARE(m.rms(0, 2, false), 0.012);
    QCOMPARE(m.rms(1, 0, false), 0.1);
    QCOMPARE(m.rms(1, 1, false), 0.0); // the diagonal stays 0
}

void TestSystemCheck::matrixOverlapList()
{
    struct Row { QList<int> chain, other, result; bool merged; };
    const QList<Row> rows = {
        { { 1, 2, 3 }, { 4, 3 }, { 1, 2, 3, 4 }, true },
        { { 1, 2 }, { 5, 6 }, { 1, 2 }, false },
        { { 2, 3 }, { 0, 1, 2 }, { 0, 1, 2, 3 }, true },
        { { 1, 2, 3 }, { 3, 2, 1 }, { 1, 2, 3 }, true },
        { { 7 }, {}, { 7 }, false },
    };
    for (const Row &row : rows) {
        QList<int> chain = row.chain;
        QCOMPARE(Matrix::overlapList(chain, row.other), row.merged);
        QCOMPARE(chain, row.result);
    }
    QCOMPARE(Matrix::reverseList({ 1, 2, 3 }), QList<int>({ 3, 2, 1 }));
}

void TestSystemCheck::matrixCompressStacks()
{
    for (int second : { 2, 7 }) { // the stacks come from the first entry of each stack alone
        Matrix m = hungMatrix({ 0, 1, 2, 3 });
        m.setRms(1, 3, 0.3); // cabinet 1 hears cabinet 3 best: out of its stack's reach
        const QList<int> bad = m.checkAndCompressStacks({ 2, second, 1, 1 });
        QCOMPARE(m.cabinetCount(), 3);
        QCOMPARE(m.rms(0, 0, false), 0.2); // the pair's own cells fill the diagonal
        QCOMPARE(m.rms(0, 1, false), 0.2);  // max of (0,2) 0.1 and (1,2) 0.2
        QCOMPARE(m.rms(0, 2, false), 0.3);
        QCOMPARE(m.rms(2, 0, false), 0.1);
        QCOMPARE(bad, second == 2 ? QList<int>({ 1 }) : QList<int>()); // the stack check reads every entry
    }
}

void TestSystemCheck::matrixTextAndSmallMatrices()
{
    Matrix m(2);
    m.setRms(0, 1, 0.0123);
    m.setRms(1, 0, 0.0045);
    QCOMPARE(m.toString(), QStringLiteral("0:\t----\t12.3000\t\n1:\t4.5000\t----\t\n"));
    double ratio = 0.0;
    QCOMPARE(m.maxima(0, ratio), QList<int>({ 1 }));
    QCOMPARE(m.findOrder(), QList<int>({ 0, 1 }));
    m.setRms(2, 0, 1.0); // outside: not stored
    QCOMPARE(m.rms(2, 0, false), 0.0);
    QCOMPARE(Matrix().findOrder(), QList<int>());
    QCOMPARE(Matrix(1).findOrder(), QList<int>({ -3 }));
    QVERIFY(Matrix(3).isZeroMatrix(-1));
    QVERIFY(!hungMatrix({ 0, 1, 2 }).isZeroMatrix(-1));
}

void TestSystemCheck::matrixUnusedOperations()
{
    Matrix m(3);
    m.setRms(0, 1, 0.010);
    m.setRms(1, 0, 0.030);
    m.setRms(0, 2, 0.001); // below the threshold
    m.setRms(2, 0, 0.020);
    m.setRms(1, 2, 0.040);
    QCOMPARE(m.actualDetectionCurve(), QList<double>({ (0.010 + 0.0) / 2, 0.040 }));
    QCOMPARE(m.referenceDetectionCurve(), QList<double>({ 1.5 / 2, 1.0 }));
    QCOMPARE(Matrix(6).referenceDetectionCurve(), QList<double>({ 1.6 / 5, 1.6 / 4, 1.6 / 3, 1.5 / 2, 1.0 }));
    m.foldAlongDiagonal();
    QCOMPARE(m.rms(0, 1, false), 0.040);
    QCOMPARE(m.rms(1, 0, false), 0.040);
    QCOMPARE(m.rms(0, 2, false), 0.020);
    QCOMPARE(m.rms(2, 1, false), 0.040);
    m.normalize();
    QCOMPARE(m.rms(0, 1, false), 1.0);
    QCOMPARE(m.rms(0, 2, false), 0.5);
    Matrix zero(2);
    zero.normalize(); // nothing to divide by
    QCOMPARE(zero.rms(0, 1, false), 0.0);
}

void TestSystemCheck::matrixRandomPermutations()
{
    std::mt19937 random(7742);
    for (int round = 0; round < 200; ++round) {
        const int n = 3 + int(random() % 22);
        QList<int> physical;
        for (int i = 0; i < n; ++i)
            physical << i;
        std::shuffle(physical.begin(), physical.end(), random);
        Matrix m = hungMatrix(physical);
        const bool noisy = round % 2 == 1; // every other round: up to 1 mA more in every cell
        std::uniform_real_distribution<double> noise(0.0, 0.001);
        for (int t = 0; noisy && t < n; ++t) {
            for (int r = 0; r < n; ++r) {
                if (t != r)
                    m.setRms(t, r, m.rms(t, r, false) + noise(random));
            }
        }
        const QList<int> order = m.findOrder();
        const QString where = QStringLiteral("physical %1 gave %2%3").arg(joined(physical), joined(order),
                                                                          noisy ? QStringLiteral(" (noisy)") : QString());
        QVERIFY2(order.size() == n, qPrintable(where));
        // Read in one direction or the other; a place the chains leave open is -2.
        int forward = 0, backward = 0;
        for (int k = 0; k < n; ++k) {
            QVERIFY2(order.at(k) == -2 || order.at(k) == physical.at(k) || order.at(k) == physical.at(n - 1 - k),
                     qPrintable(where));
            forward += order.at(k) == physical.at(k);
            backward += order.at(k) == physical.at(n - 1 - k);
        }
        const int known = int(order.size() - order.count(-2));
        QVERIFY2(forward == known || backward == known, qPrintable(where));
        // Of the two directions, the one that puts more cabinets at their planned place.
        int planned = 0, plannedReversed = 0;
        for (int k = 0; k < n; ++k) {
            planned += order.at(k) == k;
            plannedReversed += order.at(n - 1 - k) == k;
        }
        QVERIFY2(planned >= plannedReversed, qPrintable(where));
    }
}

// --- the array verification ---

namespace {

// A verification rig: three amplifiers, source groups of loudspeakers on their channels, the
// scripted amplifier playing and listening in a physical order.
struct ArrayRig : CheckRig
{
    explicit ArrayRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int measurementMs = 40)
        : CheckRig(driver, 3)
    {
        CSystemCheckTiming timing;
        timing.startWatchMs = 5000;
        timing.measurementMs = measurementMs;
        timing.measurementAfterPowerDropMs = measurementMs * 5;
        CSystemCheckTiming::setCurrent(timing);
    }
    // A group of loudspeakers at positions 1, 2, ... on the channels; their ids from firstId.
    quint64 group(quint64 id, const QList<CDeviceChannelKey> &channels, quint64 firstId,
                  CSourceGroupRecord::SourceGroupType type = CSourceGroupRecord::SGT_Array)
    {
        source.group(id);
        setType(id, type);
        for (int i = 0; i < channels.size(); ++i)
            source.speaker(firstId + quint64(i), id, channels.at(i), i + 1);
        return id;
    }
    void setType(quint64 id, CSourceGroupRecord::SourceGroupType type)
    {
        CSourceGroupRecord record;
        record.setValidMembers(0);
        record.setType(type);
        controller().setRecord(QVariant::fromValue(id), &record);
    }
    void startGroups(const QList<quint64> &ids)
    {
        QVariantList list;
        for (quint64 id : ids)
            list << QVariant::fromValue(id);
        controller().startSystemCheck(list, SCA_ArrayVerification);
    }
    CNeighborDetectionManager *verification() const { return qobject_cast<CNeighborDetectionManager *>(run()); }
    bool store(const CDeviceChannelKey &key, const QString &name, const QVariant &value, int record = 0)
    {
        return source.rig.storeValue(CDevicePropertyKey(key.deviceId(), key.channelNumber(), name, quint16(record)), value);
    }
    QList<CDeviceChannelKey> channels(const QList<QPair<int, int>> &list) const
    {
        QList<CDeviceChannelKey> out;
        for (const auto &c : list)
            out << channel(c.first, c.second);
        return out;
    }
    bool finished() { return progress().acceptButtonState() == BS_Enabled; }
};

} // namespace

void TestSystemCheck::requirements_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::newRow("three calibrated cabinets") << "positions 1 2 3" << 0;
    QTest::newRow("positions 1 and 2 only") << "positions 1 2" << 0x0100;
    QTest::newRow("point source") << "point source" << 0x4000;
    QTest::newRow("linked set of three") << "linked three" << 0x8000;
    QTest::newRow("unreadable before the linked set") << "unassigned first" << 0x0080;
    QTest::newRow("no stored calibration state") << "no state" << 0;
    QTest::newRow("calibration failed") << "state 6" << 0x2000;
    QTest::newRow("no group") << "id 0" << 0x0040;
}

void TestSystemCheck::requirements()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    ArrayRig r(m_driver.get());
    const QList<CDeviceChannelKey> keys = r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } });
    if (setup == QLatin1String("unassigned first"))
        r.source.speaker(9, 1, CDeviceChannelKey(), 1);
    r.group(1, setup == QLatin1String("positions 1 2") ? keys.mid(0, 2) : keys, 10,
            setup == QLatin1String("point source") ? CSourceGroupRecord::SGT_PointSource : CSourceGroupRecord::SGT_Array);
    if (setup == QLatin1String("linked three") || setup == QLatin1String("unassigned first")) {
        r.source.speaker(20, 1, r.channel(1, 1), 4);
        r.source.speaker(21, 1, r.channel(1, 1), 4, 0, 20);
        r.source.speaker(22, 1, r.channel(1, 1), 4, 0, 20);
    }
    for (const CDeviceChannelKey &key : keys) {
        if (setup != QLatin1String("no state"))
            QVERIFY(r.store(key, QStringLiteral("En_En_CalibrateState"), setup == QLatin1String("state 6") ? 6 : 4));
    }
    QCOMPARE(CNeighborDetectionManager::checkArrayVerificationRequirements(CSourceGroupKey(setup == "id 0" ? 0 : 1)), code);
}

void TestSystemCheck::verificationOfTwoGroups()
{
    ArrayRig r(m_driver.get());
    const QList<CDeviceChannelKey> a = r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } });
    const QList<CDeviceChannelKey> b = r.channels({ { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 2, 1 }, { 2, 2 } });
    r.group(1, a, 10);
    r.group(2, b, 20);
    // Group 2 hangs as 0, 2, 1, 3, 5, 4 of its planned order.
    const QList<int> hung = { 0, 2, 1, 3, 5, 4 };
    QList<CDeviceChannelKey> physical = a;
    for (int i : hung)
        physical << b.at(i);
    r.responder.setPhysicalOrder(physical);
    QStringList texts; // the dialog's text as each cabinet starts
    r.responder.onPlay = [&](const CDeviceChannelKey &) { texts << r.progress().statusText(); };
    r.startGroups({ 1, 2 });
    QCOMPARE(r.progress().statusText(), QStringLiteral("Initializing array verification ..."));
    QTRY_VERIFY_WITH_TIMEOUT(r.finished(), 10000);
    QCOMPARE(texts, QStringList(QVector<QString>(10, QStringLiteral("Running array verification ...")).toList()));

    // Armed in mode 1, group by group; the last one armed starts the first transmitter.
    const QStringList modes = r.writesOf(QStringLiteral("En_En_ModeAV"));
    auto mode = [](const CDeviceChannelKey &k, int v) { return QStringLiteral("%1/%2 En_En_ModeAV=%3").arg(k.deviceId()).arg(k.channelNumber()).arg(v); };
    QStringList armingA;
    for (const CDeviceChannelKey &k : a)
        armingA << mode(k, 1);
    QCOMPARE(modes.mid(0, 5), armingA + QStringList{ mode(a.at(0), 2) });
    // Each cabinet played once, in the planned order, for one measurement each.
    QCOMPARE(r.responder.plays.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(r.responder.plays.at(i).first, (a + b).at(i));
    for (int i = 0; i + 1 < 4; ++i)
        QVERIFY(r.responder.plays.at(i + 1).second - r.responder.plays.at(i).second >= 35); // 40, seen from the device
    // Each group's end: mode 0, a time stamp, and the order found.
    const QRegularExpression stamp(QStringLiteral("^\\d+/\\d En_En_TimeStampAV=\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY(!r.writesOf(QStringLiteral("En_En_TimeStampAV")).isEmpty());
    for (const QString &w : r.writesOf(QStringLiteral("En_En_TimeStampAV")))
        QVERIFY2(stamp.match(w).hasMatch(), qPrintable(w));
    QStringList positions;
    for (int i = 0; i < 4; ++i)
        positions << QStringLiteral("%1/%2 En_En_PositionAV=%3").arg(a.at(i).deviceId()).arg(a.at(i).channelNumber()).arg(i);
    for (int i = 0; i < 6; ++i)
        positions << QStringLiteral("%1/%2 En_En_PositionAV=%3").arg(b.at(i).deviceId()).arg(b.at(i).channelNumber()).arg(hung.at(i));
    QCOMPARE(r.writesOf(QStringLiteral("En_En_PositionAV")), positions);
    for (const CDeviceChannelKey &k : a + b)
        QCOMPARE(r.responder.value(k, QStringLiteral("En_En_ModeAV")).toInt(), 0);
    const int endOfA = int(r.responder.writes.indexOf(positions.at(3)));
    QVERIFY(r.responder.writes.mid(0, endOfA).contains(mode(a.at(3), 0)));
    QVERIFY(!r.responder.writes.mid(0, endOfA).contains(mode(b.at(0), 1)));
    QCOMPARE(r.progress().statusText(),
             QStringLiteral("Array verification completed.\nPlease view the results on the Array verification table."));
    QCOMPARE(r.progress().title(), QStringLiteral("Array verification"));
}

void TestSystemCheck::powerDropCutsTheMeasurementShort()
{
    // The first cabinet's measurement would outlast every wait of this test: only the power
    // drop can end it. The measurement after the drop has a wait of its own; the test shortens
    // the plain one once the second cabinet plays, so the third and fourth show it again.
    constexpr int kNever = 600000, kAfterDrop = 60, kPlain = 20;
    ArrayRig r(m_driver.get(), kNever);
    CSystemCheckTiming timing = CSystemCheckTiming::current();
    timing.measurementAfterPowerDropMs = kAfterDrop;
    CSystemCheckTiming::setCurrent(timing);
    const QList<CDeviceChannelKey> a = r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } });
    r.group(1, a, 10);
    r.responder.setPhysicalOrder(a);
    r.responder.dropPowerOnNextPlay();
    QList<int> waits; // the measurement wait as each cabinet starts; -1 when it does not run
    r.responder.onPlay = [&](const CDeviceChannelKey &) {
        const QTimer *timer = r.verification()->measurementTimer();
        waits << (timer->isActive() ? timer->interval() : -1);
        if (waits.size() == 2) {
            timing.measurementMs = kPlain;
            CSystemCheckTiming::setCurrent(timing);
        }
    };
    r.startGroups({ 1 });
    QTRY_VERIFY_WITH_TIMEOUT(r.finished(), 10000);
    QCOMPARE(r.responder.plays.size(), 4);
    QCOMPARE(waits, QList<int>({ kNever, kAfterDrop, kPlain, kPlain }));
    // The first cabinet's partial row still gives the planned order.
    QCOMPARE(r.writesOf(QStringLiteral("En_En_PositionAV")).size(), 4);
}

void TestSystemCheck::stackCountsAndWeights()
{
    ArrayRig r(m_driver.get());
    // Position 2 holds three loudspeakers: one alone, and a linked pair on one channel.
    r.source.group(1);
    r.setType(1, CSourceGroupRecord::SGT_SubArray);
    r.source.speaker(10, 1, r.channel(0, 1), 1);
    r.source.speaker(11, 1, r.channel(0, 2), 2, 0);
    r.source.speaker(12, 1, r.channel(0, 3), 2, 1);
    r.source.speaker(13, 1, r.channel(0, 3), 2, 2, 12);
    r.source.speaker(14, 1, r.channel(0, 4), 3);
    // Impedances 0.5, 45 and 8 on the first three channels; the fourth has none.
    QVERIFY(r.store(r.channel(0, 1), QStringLiteral("En_ZCalibrate"), 0.5, 1));
    QVERIFY(r.store(r.channel(0, 2), QStringLiteral("En_ZCalibrate"), 45.0, 1));
    QVERIFY(r.store(r.channel(0, 3), QStringLiteral("En_ZCalibrate"), 8.0, 1));
    r.responder.setSilent(r.channel(0, 1)); // nothing is physically hung: no currents
    r.startGroups({ 1 });
    QTRY_VERIFY_WITH_TIMEOUT(!r.responder.plays.isEmpty(), 5000);
    QCOMPARE(r.verification()->loudspeakersPerStack(), QList<int>({ 1, 2, 2, 1 }));
    // In matrix order: position 2's higher stack order index first.
    QCOMPARE(r.verification()->rxWeightFactors(), QList<float>({ 1.0f, 8.0f, 30.0f }));
    QCOMPARE(r.verification()->matrixChannels().size(), 4);

    // No stack above one: evaluated plainly.
    ArrayRig plain(m_driver.get());
    plain.group(1, plain.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } }), 10, CSourceGroupRecord::SGT_SubArray);
    plain.startGroups({ 1 });
    QTRY_VERIFY_WITH_TIMEOUT(!plain.responder.plays.isEmpty(), 5000);
    QCOMPARE(plain.verification()->loudspeakersPerStack(), QList<int>());
}

void TestSystemCheck::unknownModeIsStoppedAndReportsWithoutTransmitterAreIgnored()
{
    ArrayRig r(m_driver.get(), 600000); // the first cabinet plays throughout
    {
        // A measurement's end with no transmitter stops nothing and says so.
        CNeighborDetectionManager idle(&r.controller());
        MessageCapture capture;
        QVERIFY(QMetaObject::invokeMethod(&idle, "onMeasurementsForTxFinished"));
        QCOMPARE(capture.count(QtWarningMsg, "%s no transmitter plays: nothing to stop.",
                               { QStringLiteral("onMeasurementsForTxFinished") }),
                 1);
        QVERIFY(r.responder.writes.isEmpty());
    }
    const QList<CDeviceChannelKey> a = r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } });
    r.group(1, a, 10);
    r.group(2, r.channels({ { 1, 1 }, { 1, 2 }, { 1, 3 } }), 20);
    r.responder.setPhysicalOrder(a);
    r.startGroups({ 1, 2 });
    // Before the first report of its mode, a channel reports playing: it is stopped.
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(CDevicePropertyKey(a.at(1).deviceId(), 2, QStringLiteral("En_En_ModeAV"), 0));
    reported.setValue(2);
    r.controller().processDevicePropertyChanged(reported);
    QCOMPARE(r.writesOf(QStringLiteral("En_En_ModeAV")), QStringList({ QStringLiteral("%1/2 En_En_ModeAV=0").arg(a.at(1).deviceId()) }));
    // A current while the playing channel is none of the group's is not stored.
    QTRY_VERIFY_WITH_TIMEOUT(r.verification()->rmsMatrix(), 5000);
    const QString before = r.verification()->rmsMatrix()->toString();
    // Record 0, the transmitter itself, and a channel of the next group: none is stored.
    const QList<QPair<CDevicePropertyKey, double>> ignored = {
        { CDevicePropertyKey(a.at(2).deviceId(), 3, QStringLiteral("En_IRMS"), 0), 0.7 },
        { CDevicePropertyKey(a.at(0).deviceId(), 1, QStringLiteral("En_IRMS"), 1), 0.7 },
        { CDevicePropertyKey(r.device(1), 2, QStringLiteral("En_IRMS"), 1), 0.7 },
    };
    for (const auto &report : ignored) {
        reported.setKey(report.first);
        reported.setValue(report.second);
        r.controller().processDevicePropertyChanged(reported);
    }
    QCOMPARE(r.verification()->rmsMatrix()->toString(), before);
    QCOMPARE(r.verification()->rmsMatrix()->rms(0, 0, false), 0.0);
    // The first cabinet plays: a listener of the group is heard only in mode 1.
    CSystemCheckManager::CSystemCheckChannelData *listener = r.run()->channelData(a.at(2));
    const double heard = r.verification()->rmsMatrix()->rms(0, 2, false);
    for (int mode : { 0, 2, 1 }) {
        listener->setCalibMode(mode);
        reported.setKey(CDevicePropertyKey(a.at(2).deviceId(), 3, QStringLiteral("En_IRMS"), 1));
        reported.setValue(0.03 + 0.001 * mode);
        r.controller().processDevicePropertyChanged(reported);
        QVERIFY2(qAbs(r.verification()->rmsMatrix()->rms(0, 2, false) - (mode == 1 ? 0.031 : heard)) < 1e-9,
                 qPrintable(QStringLiteral("mode %1").arg(mode)));
    }
    const QString heardAll = r.verification()->rmsMatrix()->toString();
    reported.setKey(CDevicePropertyKey(r.device(1), 1, QStringLiteral("En_En_ModeAV"), 0));
    reported.setValue(2);
    r.controller().processDevicePropertyChanged(reported); // plays, but names no matrix row
    reported.setKey(CDevicePropertyKey(a.at(2).deviceId(), 3, QStringLiteral("En_IRMS"), 1));
    reported.setValue(0.5);
    r.controller().processDevicePropertyChanged(reported);
    QCOMPARE(r.verification()->rmsMatrix()->toString(), heardAll);
    r.controller().progressAbort();
}

void TestSystemCheck::groupWithoutPlayerGetsNoPosition()
{
    ArrayRig r(m_driver.get());
    r.source.group(1);
    r.source.speaker(10, 1, CDeviceChannelKey(), 1); // no channel: the first place has no player
    r.source.speaker(11, 1, r.channel(0, 2), 2);
    r.source.speaker(12, 1, r.channel(0, 3), 3);
    r.startGroups({ 1 });
    QTRY_COMPARE_WITH_TIMEOUT(r.writesOf("En_En_ModeAV").size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(r.run()->channelData(r.channel(0, 3))->calibMode(), 1, 5000);
    QCOMPARE(r.writesOf(QStringLiteral("En_En_PositionAV")), QStringList());
    QCOMPARE(r.writesOf(QStringLiteral("En_En_ModeAV")),
             QStringList({ QStringLiteral("%1/2 En_En_ModeAV=1").arg(r.device(0)), QStringLiteral("%1/3 En_En_ModeAV=1").arg(r.device(0)) }));
    r.controller().progressAbort();
    QCOMPARE(r.writesOf(QStringLiteral("En_En_ModeAV")).mid(2),
             QStringList({ QStringLiteral("%1/2 En_En_ModeAV=0").arg(r.device(0)), QStringLiteral("%1/3 En_En_ModeAV=0").arg(r.device(0)) }));
}

void TestSystemCheck::twoWayCabinetIsVerifiedByItsFirstChannel()
{
    ArrayRig r(m_driver.get());
    r.setWays(r.channel(0, 1), 2);
    r.setWays(r.channel(0, 2), 2);
    const QList<CDeviceChannelKey> a = r.channels({ { 0, 1 }, { 0, 3 }, { 0, 4 } });
    r.group(1, a, 10);
    r.responder.setPhysicalOrder(a);
    r.startGroups({ 1 });
    // The second way takes no part in playing or listening: it counts as out of the mode.
    QCOMPARE(r.run()->channelKeys().size(), 4);
    QCOMPARE(r.run()->channelData(r.channel(0, 2))->calibMode(), 0);
    QCOMPARE(r.run()->channelData(r.channel(0, 1))->calibMode(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(r.finished(), 10000);
    QCOMPARE(r.responder.plays.size(), 3);
    QCOMPARE(r.writesOf(QStringLiteral("En_En_PositionAV")).size(), 3);
    QVERIFY(r.writesOf(QStringLiteral("En_En_ModeAV")).filter(QStringLiteral("/2 ")).isEmpty());
}

void TestSystemCheck::otherActionsDoNothing()
{
    ArrayRig r(m_driver.get());
    r.group(1, r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } }), 10);
    for (SystemCheckAction action : { SCA_Calibration, SCA_SystemCheck, SCA_ArrayVerification }) {
        CNeighborDetectionManager run(&r.controller());
        run.startSystemCheck(action == SCA_ArrayVerification ? QVariantList{} : QVariantList{ 1 }, action);
        QVERIFY(run.channelKeys().isEmpty());
        QCOMPARE(r.controller().progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
    }
    QVERIFY(r.responder.writes.isEmpty());
}

namespace {
QStringList verificationLogs()
{
    return QDir(CApplication::GetDefaultDirectory(QString()))
        .entryList({ QStringLiteral("ArrayVerificationLog_*.txt") }, QDir::Files, QDir::Name);
}
} // namespace

void TestSystemCheck::logFileOnlyWithTheOption()
{
    const QStringList before = verificationLogs();
    const QRegularExpression name(QStringLiteral("^ArrayVerificationLog_\\d{4}\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d\\.txt$"));
    for (int run = 0; run < 2; ++run) {
        ArrayRig r(m_driver.get());
        const QList<CDeviceChannelKey> a = r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } });
        r.group(1, a, 10);
        r.responder.setPhysicalOrder(a);
        // The file's name carries the second: each run starts in a second no file has yet.
        auto nameNow = [] {
            return QStringLiteral("ArrayVerificationLog_%1.txt")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss")));
        };
        QTRY_VERIFY_WITH_TIMEOUT(!verificationLogs().contains(nameNow()), 2000);
        r.startGroups({ 1 });
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), 10000);
    }
    QStringList added = verificationLogs();
    for (const QString &file : before)
        added.removeAll(file);
    if (!CNeighborDetectionManager::logOptionSet()) {
        QCOMPARE(added, QStringList());
        return;
    }
    QCOMPARE(added.size(), 2);
    for (const QString &file : added) {
        QVERIFY2(name.match(file).hasMatch(), qPrintable(file));
        QFile log(QDir(CApplication::GetDefaultDirectory(QString())).filePath(file));
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.startsWith(QStringLiteral("\n ==== Array Verification Data Log, ")), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("queueNextSourceGroup --- Starting SourceGrp 1 now. ---")));
        QVERIFY(text.contains(QStringLiteral("--- Matrix ---")));
    }
}

void TestSystemCheck::logRestoresTheApplicationsHandler()
{
    if (!CNeighborDetectionManager::logOptionSet()) {
        // No logged run: the handler is never replaced.
        MessageCapture capture;
        {
            ArrayRig r(m_driver.get());
            r.group(1, r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } }), 10);
            r.startGroups({ 1 });
            QTRY_VERIFY_WITH_TIMEOUT(!r.responder.plays.isEmpty(), 5000);
            qWarning("during the run");
        }
        QVERIFY(capture.texts().contains(QStringLiteral("during the run")));
        return;
    }
    MessageCapture capture;
    QString file;
    {
        ArrayRig r(m_driver.get());
        r.group(1, r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } }), 10);
        r.startGroups({ 1 });
        file = CNeighborDetectionManager::m_logFileName;
        QVERIFY(!file.isEmpty());
        // Two threads logging at once give whole lines.
        auto logger = [](const char *name) {
            return QThread::create([name] {
                for (int i = 0; i < 200; ++i)
                    qWarning("%s line %d of the thread", name, i);
            });
        };
        std::unique_ptr<QThread> one(logger("one")), two(logger("two"));
        one->start();
        two->start();
        QVERIFY(one->wait(10000));
        QVERIFY(two->wait(10000));
        QVERIFY(!capture.texts().contains(QStringLiteral("one line 0 of the thread")));
        r.controller().progressAbort();
        QTRY_VERIFY(!r.run());
    }
    qWarning("after the run");
    QVERIFY(capture.texts().contains(QStringLiteral("after the run")));
    QFile log(file);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    const QRegularExpression whole(QStringLiteral("^(one|two) line \\d+ of the thread$"));
    int threadLines = 0;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("of the thread"))) {
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
            ++threadLines;
        }
    }
    QCOMPARE(threadLines, 400);
    QVERIFY(!lines.contains(QStringLiteral("after the run")));
}

void TestSystemCheck::replacedRunLeavesTheNewerRunsLog()
{
    if (!CNeighborDetectionManager::logOptionSet())
        QSKIP("needs the verification log's option");
    MessageCapture capture;
    {
        ArrayRig r(m_driver.get());
        r.group(1, r.channels({ { 0, 1 }, { 0, 2 }, { 0, 3 } }), 10);
        // Both runs start in one second, so their log files share a name.
        QTRY_VERIFY_WITH_TIMEOUT(QTime::currentTime().msec() < 100, 2000);
        r.startGroups({ 1 });
        const QString file = CNeighborDetectionManager::m_logFileName;
        QPointer<CSystemCheckManager> first = r.run();
        r.startGroups({ 1 }); // ends the first run; it goes when the event loop runs
        QCOMPARE(CNeighborDetectionManager::m_logFileName, file);
        QVERIFY(first != r.run());
        QTRY_VERIFY(!first);
        qWarning("while the second run logs");
        QVERIFY(!capture.texts().contains(QStringLiteral("while the second run logs")));
        QCOMPARE(arrayVerificationLogFileName(), file);
        r.controller().progressAbort();
        QTRY_VERIFY(!r.run());
    }
    qWarning("after the second run");
    QVERIFY(capture.texts().contains(QStringLiteral("after the second run")));
    QVERIFY(arrayVerificationLogFileName().isEmpty());
}

int main(int argc, char **argv)
{
    // The suite runs once with the verification log's option; its log case runs once more
    // without it (the test's environment names that run).
    const bool noLog = qEnvironmentVariableIsSet("TESK_TEST_WITHOUT_LOG_OPTION");
    return runUnderApplication(argc, argv, noLog ? "-NoLock" : "-LogArrayVerification", [&] {
        TestSystemCheck test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_systemcheck.moc"
