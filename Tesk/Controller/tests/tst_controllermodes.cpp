// The controller's modes and interfaces on a real working project: refusals of a mode
// request, nesting of monitoring off, Show asking for Online, the online switch opening and
// closing interfaces, the bus-load timer, the last session's selection, and the password
// and access rules.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/AWebUpdateSettings.h"
#include "Controller/CPropertyFilter.h"
#include "CanLib/CCanRemote.h"
#include "Controller/CRemLib.h"
#include "CAppSettings.h"
#include "CSettingsChanges.h"
#include "CSettingsWriter.h"
#include "HeldDiskSync.h"
#include "HeldSettingsSync.h"
#include "ISettingsFileSync.h"
#include "Controller/CProjectManager.h"
#include "DataModel/deviceProperty.h"
#include "DriverFixture.h"
#include "ProjectFileBuilder.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/remoteControl.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "MessageCapture.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWaitCondition>
#include <QGuiApplication>
#include <QMutex>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <utility>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::RemLib::CRemoteInterface;
using Buttons = P7742::GUI::CMessageBoxButtons;
using quorvel::RemLib::CDeviceInfo;

namespace {

// Makes a module report an interface; the library and the controller take it in.
QString addInterface(FakeRemoteModule *module, const QString &name, const QString &type, int state = 1)
{
    CRemoteInterface info;
    info.name = name;
    info.interfaceId = name;
    info.type = type;
    info.portId = QStringLiteral("COM=/dev/tty%1").arg(name);
    info.state = state;
    info.busType = quorvel::RemLib::RIBT_CAN;
    module->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
    emit module->interfaceAdded(name);
    return name;
}

// A CAN and a network interface without a busload, both marked for opening, and online.
QStringList goOnlineWithTwoInterfaces(ControllerFixture &f)
{
    const QStringList names { addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko")),
                              addInterface(f.oca, QStringLiteral("NET1"), QStringLiteral("Net")) };
    f.oca->answers.insert(QStringLiteral("interfaceBusload"), -1);
    for (const QString &id : names)
        f.controller->onRequestInterfaceOpenChange(id, true);
    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    return names;
}

CInterfaceRecord interfaceRecord(AController &c, const QString &id)
{
    CInterfaceRecord record(VM_Status | VM_Name | CInterfaceRecord::VM_Busload | VM_Data);
    record.setUniqueId(id);
    c.getRecord(&record);
    return record;
}

void setPassword(AController &c, const QString &password)
{
    // As a project file brings it: straight into the data set.
    CProjectInfoRecord info;
    info.setPasswordClearText(password);
    QVERIFY(c.currentProject()->dataSet().setRecord(info.uniqueId(), &info));
}

} // namespace

namespace {

CRemoteInterface ostra(const QString &id, const QString &host, const QString &address, int state = 1)
{
    CRemoteInterface info;
    info.interfaceId = id;
    info.name = host;
    info.type = QStringLiteral("Ostra");
    info.portId = QStringLiteral("IP=%1:10001:UDP").arg(address);
    info.state = state;
    info.busType = quorvel::RemLib::RIBT_CAN;
    return info;
}

// A settings format that records which thread writes the file and what it writes.
struct RecordedWrite
{
    QThread *thread = nullptr;
    QSettings::SettingsMap values;
};
QMutex recordedWritesMutex;
QList<RecordedWrite> recordedWrites;

QList<RecordedWrite> takeRecordedWrites()
{
    const QMutexLocker lock(&recordedWritesMutex);
    return std::exchange(recordedWrites, {});
}

bool readRecordedFormat(QIODevice &device, QSettings::SettingsMap &values)
{
    if (device.bytesAvailable() == 0)
        return true;
    QDataStream in(&device);
    in >> values;
    return in.status() == QDataStream::Ok;
}

bool writeRecordedFormat(QIODevice &device, const QSettings::SettingsMap &values)
{
    {
        const QMutexLocker lock(&recordedWritesMutex);
        recordedWrites.append({ QThread::currentThread(), values });
    }
    QDataStream out(&device);
    out << values;
    return out.status() == QDataStream::Ok;
}

// The USB box "CAN1" as a scan reports it.
CRemoteInterface nesko()
{
    CRemoteInterface info;
    info.name = QStringLiteral("CAN1");
    info.interfaceId = QStringLiteral("n1");
    info.type = QStringLiteral("Nesko");
    info.portId = QStringLiteral("COM=/dev/ttyCAN1");
    info.state = 1;
    info.busType = quorvel::RemLib::RIBT_CAN;
    return info;
}

// A scan that finds the USB box "CAN1"; the interface ids the project has then.
QStringList scanOneBox(ControllerFixture &f)
{
    CRemoteInterface taken = nesko();
    taken.name = AController::createUniqueInterfaceName(taken);
    f.can->answers.insert(QStringLiteral("addInterface"), true);
    f.can->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(taken));
    f.controller->onScanningInterfaces(true, { nesko() });
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    return ids;
}

// Adds a box to the project as the scan of an earlier session left it.
void addToProject(AController &c, CRemoteInterface info)
{
    info.name = AController::createUniqueInterfaceName(info);
    QVERIFY(c.currentProject()->dataSet().commonData()->addInterface(info));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestControllerModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    // Every case starts from empty settings (the preferences write theirs when they go).
    void cleanup() { QSettings().clear(); }

    void opModeRefusals_data();
    void opModeRefusals();
    void monitoringOffNests();
    void showOfflineAsksForOnline();
    void onlineOpensAndOfflineCloses();
    void offlineClosesInStepsBetweenTurns_data();
    void offlineClosesInStepsBetweenTurns();
    void offlineModeChangeAfterASpentTurn_data();
    void offlineModeChangeAfterASpentTurn();
    void onlineRollsBackOnFailure();
    void failedCloseKeepsTheInterface();
    void busLoadFollowsTheInterface();
    void interfaceRemoved();
    void lastSessionSelection();
    void lastSessionSurvivesRestart_data();
    void lastSessionSurvivesRestart();
    void lastSessionWrittenOffTheCallersThread();
    void settingsGoOnWhileTheWriterSyncs();
    void settingsWritesWaitForNoDisk();
    void settingsWriteSyncsTheFileAndItsFolder();
    void settingsWriteRefusedByTheDisk();
    void settingsWriteSeenWithinTheFileTick();
    void interfaceErrorAnswers();

    void scanStartChangesNoRecord();
    void scanRenamesAndMovesBoxes();
    void scanMissesInterfaces();
    void addressConflicts();
    void ownScanTimer();

    void passwordAndAccessLevel();
    void viewBlockingByMode_data();
    void viewBlockingByMode();
    void userWriteAccess();
    void delayedModeChange();
    void propertyFilters();
    void driverPropertyQueries();
    void canMessageLoggingSwitch();
    void accessLevelByPreferences();
    void preferencesInOrder();
    void firmwareFolderFollowsPreferences();
    void mainWindowShowStartsTheHub();
    void reportedPropertyReachesRecord();
};

void TestControllerModes::opModeRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<unsigned int>>("answers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("password active") << "password" << int(AOM_Rehearse) << QList<unsigned int>() << "gui:displayPasswordRequest";
    QTest::newRow("conflicted item") << "conflict" << int(AOM_Show) << QList<unsigned int>() << "gui:displayRemoteItemConflict 1";
    QTest::newRow("unsaved, Abort") << "modified" << int(AOM_Show) << QList<unsigned int>({ Buttons::Abort })
                                    << "gui:displayMessage Warning 4";
    QTest::newRow("unsaved, Save fails") << "modified" << int(AOM_Show) << QList<unsigned int>({ Buttons::Save })
                                         << "gui:displayMessage Warning 4";
    QTest::newRow("offline, Abort") << "" << int(AOM_ShowNLock) << QList<unsigned int>({ Buttons::Abort })
                                    << "gui:displayMessage Warning 3";
}

void TestControllerModes::opModeRefusals()
{
    QFETCH(QString, setup);
    QFETCH(int, mode);
    ControllerFixture f({ true });
    f.controller->createUserViews();
    f.controller->onRequestAppOpModeChange(AOM_Edit);
    f.controller->setProjectModified(setup == QLatin1String("modified"));
    if (setup == QLatin1String("password"))
        setPassword(*f.controller, QStringLiteral("secret"));
    if (setup == QLatin1String("conflict")) {
        const QList<quint64> views = f.controller->currentProject()->dataSet().listUserViews(0);
        QVERIFY(!views.isEmpty());
        CRemoteControlRecord item;
        item.setUniqueId(quint64(77));
        item.setViewId(views.first());
        item.setControlType(quorvel::Gui::RCT_Fader);
        item.setControlFlags(quorvel::Gui::ControlFlags(quorvel::Gui::CF_Conflicted));
        QVERIFY(f.controller->currentProject()->dataSet().addRemoteItem(item));
    }
    QFETCH(QList<unsigned int>, answers);
    f.gui->messageAnswers = answers;
    f.gui->log.clear();
    f.log.clear();

    f.controller->onRequestAppOpModeChange(ApplicationOperationMode(mode));
    QCOMPARE(appOpMode, AOM_Edit);
    QVERIFY2(f.logLines({ "device:op" }).isEmpty(), qPrintable(f.log.join(',')));
    QVERIFY(f.gui->lines("gui:appOpModeChanged").isEmpty());
    QFETCH(QString, shown);
    QVERIFY2(f.gui->log.contains(shown), qPrintable(f.gui->log.join(',')));
}

void TestControllerModes::monitoringOffNests()
{
    ControllerFixture f;
    f.controller->onRequestAppOpModeChange(AOM_Rehearse);
    f.controller->onRequestAppOpModeChange(AOM_MonitoringOff);
    f.controller->onRequestAppOpModeChange(AOM_MonitoringOff);
    QCOMPARE(appOpMode, AOM_MonitoringOff);
    QCOMPARE(f.controller->monitoringOffCount(), 2);
    f.controller->onRequestAppOpModeChange(AOM_Rehearse);
    QCOMPARE(appOpMode, AOM_MonitoringOff);
    f.controller->onRequestAppOpModeChange(AOM_Rehearse);
    QCOMPARE(appOpMode, AOM_Rehearse);
    QCOMPARE(f.controller->monitoringOffCount(), 0);
    QCOMPARE(f.gui->lines("gui:appOpModeChanged"),
             QStringList({ "gui:appOpModeChanged -1 2", "gui:appOpModeChanged 2 0", "gui:appOpModeChanged 0 2" }));
}

void TestControllerModes::showOfflineAsksForOnline()
{
    ControllerFixture f;
    f.controller->onRequestAppOpModeChange(AOM_Edit);
    f.controller->setProjectModified(false);
    f.gui->messageAnswers = { Buttons::Ok };
    f.controller->onRequestAppOpModeChange(AOM_Show);
    QCOMPARE(appOpMode, AOM_Show);
    // Online follows on its own; no interface is marked, so the facade is asked to wait for
    // one, and its "no" sends the application back to Configuration, Offline.
    QVERIFY(waitUntil([&] { return !f.gui->lines("gui:showIntefaceScanDialog").isEmpty(); }, 1000));
    QCOMPARE(appOpMode, AOM_Edit);
    QCOMPARE(appOnlineMode, AOOM_Offline);
}

void TestControllerModes::onlineOpensAndOfflineCloses()
{
    ControllerFixture f;
    const QString can = addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko"));
    const QString net = addInterface(f.oca, QStringLiteral("NET1"), QStringLiteral("Net"));
    f.oca->answers.insert(QStringLiteral("interfaceBusload"), -1);
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    f.oca->answers.insert(QStringLiteral("closeInterface"), true);
    QStringList ids;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_Interface, ids));
    QCOMPARE(ids.size(), 2);
    QCOMPARE(f.controller->checkForValidInterface(), -6);
    for (const QString &id : ids)
        f.controller->onRequestInterfaceOpenChange(id, true);
    QCOMPARE(f.controller->checkForValidInterface(), 0);

    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);
    for (const QString &id : ids)
        QVERIFY(interfaceRecord(*f.controller, id).isOpen());
    QCOMPARE(f.controller->remLib()->deviceScanInterval(), 20);
    QVERIFY(f.controller->remLib()->isDeviceAutoScanning());
    // Only the CAN interface reports a bus load: one count, one timer.
    QVERIFY(f.controller->isBusloadTimerRunning());
    QVERIFY(f.can->calls.contains(QStringLiteral("startPolling()")) || f.oca->calls.contains(QStringLiteral("startPolling()")));

    f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    for (const QString &id : ids)
        QVERIFY(!interfaceRecord(*f.controller, id).isOpen());
    QVERIFY(!f.controller->isBusloadTimerRunning());
    QVERIFY(!f.controller->remLib()->isDeviceAutoScanning());
    Q_UNUSED(can)
    Q_UNUSED(net)
}

void TestControllerModes::offlineClosesInStepsBetweenTurns_data()
{
    // What the user or the application does right after Offline, while its closes still run.
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing") << QString();
    QTest::newRow("Online") << QStringLiteral("Online");
    QTest::newRow("Offline again") << QStringLiteral("Offline");
    QTest::newRow("reset") << QStringLiteral("reset");
    QTest::newRow("the controller's end") << QStringLiteral("end");
}

void TestControllerModes::offlineClosesInStepsBetweenTurns()
{
    QFETCH(QString, then);
    ControllerFixture f;
    const QStringList names = goOnlineWithTwoInterfaces(f);
    QCOMPARE(appOnlineMode, AOOM_Online);
    QVERIFY(f.controller->isBusloadTimerRunning());

    // Each interface has devices for three steps; a step a slice.
    constexpr int kStepsEach = 3;
    QHash<QString, int> left { { names.at(0), kStepsEach }, { names.at(1), kStepsEach } };
    QStringList steps;
    const auto step = [&](const QString &name, int maxDevices) {
        steps << name;
        return maxDevices > 0 && --left[name] > 0 ? 1 : 0;
    };
    f.can->onCloseStep = step;
    f.oca->onCloseStep = step;
    f.controller->setSliceBudgetMs(0);
    f.gui->log.clear();

    int stepsAtReturn = -1;
    ApplicationOnlineOperationMode modeAtReturn = AOOM_Undefined;
    QList<int> seenByTurns;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] { seenByTurns << steps.size(); });
    // In a running event loop (the slices are its turns), bounded.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        turns.start(0);
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
        stepsAtReturn = steps.size();
        modeAtReturn = appOnlineMode;
        if (then == QLatin1String("Online"))
            f.controller->onRequestAppOnlineModeChange(AOOM_Online);
        else if (then == QLatin1String("Offline"))
            f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
        else if (then == QLatin1String("reset"))
            f.controller->reset(0, 100);
        else if (then == QLatin1String("end"))
            f.controller.reset();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stepsAtReturn >= 0 && (!f.controller || (!f.controller->isOfflinePending() && !f.controller->isDeviceWorkPending())))
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (then == QLatin1String("end")) {
        // Its end finished the closes, while what they report to still lived.
        QCOMPARE(steps.size(), 2 * kStepsEach);
        QCOMPARE(f.gui->lines("gui:appOnlineModeChanged").size(), 1);
        return;
    }
    QVERIFY(!f.controller->isOfflinePending());
    turns.stop();

    // The call took one step and returned with the mode unchanged; left alone, the rest ran
    // in later turns, another timer's turns seeing it part done.
    QCOMPARE(stepsAtReturn, 1);
    QCOMPARE(modeAtReturn, AOOM_Online);
    // Every step ran, once, one interface after the other, whatever followed.
    QCOMPARE(steps.size(), 2 * kStepsEach);
    QCOMPARE(steps.mid(0, kStepsEach).filter(steps.first()).size(), kStepsEach);
    QCOMPARE(steps.mid(kStepsEach).filter(steps.last()).size(), kStepsEach);
    QVERIFY(steps.first() != steps.last());
    const QStringList modeChanges = f.gui->lines("gui:appOnlineModeChanged");
    if (then == QLatin1String("Online")) {
        QCOMPARE(appOnlineMode, AOOM_Online);
        QCOMPARE(modeChanges, QStringList({ QStringLiteral("gui:appOnlineModeChanged %1 %2").arg(AOOM_Online).arg(AOOM_Offline),
                                            QStringLiteral("gui:appOnlineModeChanged %1 %2").arg(AOOM_Offline).arg(AOOM_Online) }));
        for (const QString &id : names)
            QVERIFY(interfaceRecord(*f.controller, id).isOpen());
        // Opened again only after its close ended.
        const QStringList canCalls = f.can->calls.filter(QRegularExpression(QStringLiteral("^(closeInterfaceStep|openInterface)")));
        QCOMPARE(canCalls.last().left(13), QStringLiteral("openInterface"));
        QCOMPARE(canCalls.filter(QStringLiteral("closeInterfaceStep")).size(), kStepsEach);
        return;
    }
    if (then.isEmpty())
        QVERIFY2(std::any_of(seenByTurns.cbegin(), seenByTurns.cend(), [](int n) { return n > 1 && n < 2 * kStepsEach; }),
                 qPrintable(QStringLiteral("turns seen: %1").arg(seenByTurns.size())));
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QCOMPARE(modeChanges, QStringList({ QStringLiteral("gui:appOnlineModeChanged %1 %2").arg(AOOM_Online).arg(AOOM_Offline) }));
    if (then != QLatin1String("reset")) {
        for (const QString &id : names)
            QVERIFY(!interfaceRecord(*f.controller, id).isOpen());
    }
    QVERIFY(!f.controller->isBusloadTimerRunning());
    QVERIFY(!f.controller->remLib()->isDeviceAutoScanning());
}

void TestControllerModes::offlineModeChangeAfterASpentTurn_data()
{
    QTest::addColumn<int>("budgetMs");
    QTest::addColumn<bool>("ownTurn");
    // The closes use up the turn: the mode's change waits for a turn of its own.
    QTest::newRow("spent") << 0 << true;
    // Budget left after the closes: the mode changes with the last close, as a small rig's does.
    QTest::newRow("budget left") << 60000 << false;
}

void TestControllerModes::offlineModeChangeAfterASpentTurn()
{
    QFETCH(int, budgetMs);
    QFETCH(bool, ownTurn);
    ControllerFixture f;
    const QStringList names = goOnlineWithTwoInterfaces(f);
    QCOMPARE(appOnlineMode, AOOM_Online);
    constexpr int kStepsEach = 2;
    QHash<QString, int> left { { names.at(0), kStepsEach }, { names.at(1), kStepsEach } };
    int steps = 0;
    const auto step = [&](const QString &name, int maxDevices) {
        ++steps;
        return maxDevices > 0 && --left[name] > 0 ? 1 : 0;
    };
    f.can->onCloseStep = step;
    f.oca->onCloseStep = step;
    f.controller->setSliceBudgetMs(budgetMs);
    f.gui->log.clear();

    // What each turn of the loop finds: every close done while the mode is still Online means
    // the loop got its turn between the last close and the mode's change.
    bool closedStillOnline = false;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (steps == 2 * kStepsEach && appOnlineMode == AOOM_Online)
            closedStillOnline = true;
    });
    QEventLoop loop;
    bool asked = false;
    QTimer::singleShot(0, &loop, [&] {
        turns.start(0);
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
        asked = true;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (asked && !f.controller->isOfflinePending() && !f.controller->isDeviceWorkPending())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    turns.stop();

    QVERIFY(!f.controller->isOfflinePending());
    QCOMPARE(steps, 2 * kStepsEach);
    QCOMPARE(closedStillOnline, ownTurn);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QCOMPARE(f.gui->lines("gui:appOnlineModeChanged"),
             QStringList { QStringLiteral("gui:appOnlineModeChanged %1 %2").arg(AOOM_Online).arg(AOOM_Offline) });
    for (const QString &id : names)
        QVERIFY(!interfaceRecord(*f.controller, id).isOpen());
}

void TestControllerModes::onlineRollsBackOnFailure()
{
    ControllerFixture f;
    addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko"));
    addInterface(f.oca, QStringLiteral("NET1"), QStringLiteral("Net"));
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    f.oca->answers.insert(QStringLiteral("openInterface"), 5);
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    for (const QString &id : qAsConst(ids))
        f.controller->onRequestInterfaceOpenChange(id, true);
    f.controller->onRequestAppOnlineModeChange(AOOM_Offline);

    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    for (const QString &id : qAsConst(ids))
        QVERIFY(!interfaceRecord(*f.controller, id).isOpen());
    QCOMPARE(f.gui->messages.size(), 1);
    QVERIFY2(f.gui->messages.first().startsWith(QStringLiteral("Error|<p>Error opening interface NET1:")),
             qPrintable(f.gui->messages.first()));
    QVERIFY(!f.controller->isBusloadTimerRunning());
}

void TestControllerModes::failedCloseKeepsTheInterface()
{
    ControllerFixture f;
    addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko"));
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QVERIFY(f.controller->activateInterface(ids.first(), true, false));
    MessageCapture capture;
    QVERIFY(!f.controller->activateInterface(ids.first(), false, false)); // the module refuses
    QCOMPARE(capture.count(QtWarningMsg, "AController::activateInterface: closing %s failed", { "CAN1" }), 1);
    QVERIFY(interfaceRecord(*f.controller, ids.first()).isOpen());
    // Opening an open interface asks nobody.
    const int calls = f.can->calls.size();
    QVERIFY(f.controller->activateInterface(ids.first(), true, false));
    QCOMPARE(f.can->calls.mid(calls).filter(QStringLiteral("openInterface")).size(), 0);
}

void TestControllerModes::busLoadFollowsTheInterface()
{
    ControllerFixture f;
    addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko"));
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    f.can->answers.insert(QStringLiteral("interfaceBusload"), 12);
    QVERIFY(f.controller->activateInterface(ids.first(), true, false));
    QVERIFY(f.controller->isBusloadTimerRunning());
    f.gui->log.clear();
    f.controller->onUpdateBusload();
    QCOMPARE(interfaceRecord(*f.controller, ids.first()).busload(), 12);
    QCOMPARE(f.gui->lines("gui:dataChanged 3"), QStringList({ QStringLiteral("gui:dataChanged 3 %1 0x1000000").arg(ids.first()) }));
    // A negative load leaves the value; an unconnected interface shows 0.
    f.can->answers.insert(QStringLiteral("interfaceBusload"), -1);
    f.controller->onUpdateBusload();
    QCOMPARE(interfaceRecord(*f.controller, ids.first()).busload(), 12);
    CInterfaceRecord lost(VM_Status);
    lost.setUniqueId(ids.first());
    QVERIFY(f.controller->getRecord(&lost));
    lost.setValidMembers(VM_Status);
    lost.setConnected(false);
    f.controller->setRecord(ids.first(), &lost);
    QVERIFY2(!interfaceRecord(*f.controller, ids.first()).isConnected(), "still connected");
    f.controller->onUpdateBusload();
    QCOMPARE(interfaceRecord(*f.controller, ids.first()).busload(), 0);
    // The timer goes with the last interface that reports a load.
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    QVERIFY(f.controller->activateInterface(ids.first(), false, false));
    QVERIFY(!f.controller->isBusloadTimerRunning());
}

void TestControllerModes::interfaceRemoved()
{
    ControllerFixture f;
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-1-0"), QStringLiteral("198.51.100.5")));
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-2-0"), QStringLiteral("198.51.100.5")));
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QCOMPARE(ids.size(), 1); // one box, two sockets
    CRemoteInterface first = ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-1-0"), QStringLiteral("198.51.100.5"));
    first.name = AController::createUniqueInterfaceName(first);
    f.controller->onInterfaceRemoved(first);
    QCOMPARE(interfaceRecord(*f.controller, ids.first()).infos().size(), 1);
    CRemoteInterface second = ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-2-0"), QStringLiteral("198.51.100.5"));
    second.name = AController::createUniqueInterfaceName(second);
    f.controller->onInterfaceRemoved(second);
    ids.clear();
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QVERIFY(ids.isEmpty());
    QCOMPARE(f.gui->lines("gui:dataRemoved 3").size(), 1);
}

void TestControllerModes::lastSessionSelection()
{
    {
        QSettings settings;
        settings.beginWriteArray(QStringLiteral("InterfaceSelection"));
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("Bus"), 1);
        settings.setValue(QStringLiteral("Type"), QStringLiteral("FILE"));
        settings.setValue(QStringLiteral("Name"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("Port"), QStringLiteral("FILE=x"));
        settings.setValue(QStringLiteral("Id"), QStringLiteral("f"));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("Bus"), 1);
        settings.setValue(QStringLiteral("Type"), QStringLiteral("Nesko"));
        settings.setValue(QStringLiteral("Name"), QStringLiteral("CAN1"));
        settings.setValue(QStringLiteral("Port"), QStringLiteral("COM=/dev/ttyCAN1"));
        settings.setValue(QStringLiteral("Id"), QStringLiteral("n1"));
        settings.endArray();
    }
    ControllerFixture f;
    f.controller->loadLastSessionInterfaces();
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QCOMPARE(ids.size(), 1);
    CInterfaceRecord placeholder = interfaceRecord(*f.controller, ids.first());
    QVERIFY(placeholder.isMarkedForOpen() && placeholder.isFromLastSession());
    QCOMPARE(placeholder.infos().size(), 1);
    QCOMPARE(placeholder.infos().first().interfaceId, QStringLiteral("LAST_SESSION_1"));
    QCOMPARE(placeholder.infos().first().firmwareVersion, QStringLiteral("-1"));

    // The box found by a scan takes the placeholder's place and its mark.
    const CRemoteInterface found = nesko();
    f.can->answers.insert(QStringLiteral("addInterface"), true);
    f.can->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(found));
    connect(f.can, &FakeRemoteModule::scanningInterfaces, f.can, [&] {}, Qt::UniqueConnection);
    f.controller->onScanningInterfaces(true, { found });
    ids.clear();
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QCOMPARE(ids.size(), 1);
    const CInterfaceRecord record = interfaceRecord(*f.controller, ids.first());
    QVERIFY(!record.isFromLastSession());
    QVERIFY(record.isMarkedForOpen());

    // The selection is written back with the five keys, in the file once the writer is done.
    f.controller->saveLastSessionInterfaces();
    QVERIFY(waitUntil([] { return QSettings().value(QStringLiteral("InterfaceSelection/size")).toInt() == 1; }, 5000));
    QSettings settings;
    QCOMPARE(settings.beginReadArray(QStringLiteral("InterfaceSelection")), 1);
    settings.setArrayIndex(0);
    QCOMPARE(settings.value(QStringLiteral("Port")).toString(), QStringLiteral("COM=/dev/ttyCAN1"));
    QCOMPARE(settings.value(QStringLiteral("Type")).toString(), QStringLiteral("Nesko"));
    settings.endArray();
}

void TestControllerModes::lastSessionSurvivesRestart_data()
{
    // As the CAN road reports boxes: a unique name, no description.
    QTest::addColumn<CRemoteInterface>("box");
    QTest::addColumn<bool>("announcedLater");
    QTest::newRow("USB box") << nesko() << false;
    QTest::newRow("Ethernet box") << ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-1-0"), QStringLiteral("198.51.100.5"))
                                  << false;
    // The OCA network's one interface, announced from the library's thread: after the scan.
    CRemoteInterface network;
    network.name = QStringLiteral("OCA");
    network.type = QStringLiteral("OCA");
    network.state = 1;
    network.busType = quorvel::RemLib::RIBT_OCA;
    QTest::newRow("OCA network") << network << true;
}

void TestControllerModes::lastSessionSurvivesRestart()
{
    QFETCH(CRemoteInterface, box);
    QFETCH(bool, announcedLater);
    CRemoteInterface taken = box;
    taken.name = AController::createUniqueInterfaceName(box);
    const auto scan = [&](ControllerFixture &f) {
        FakeRemoteModule *module = box.busType == quorvel::RemLib::RIBT_OCA ? f.oca : f.can;
        module->answers.insert(QStringLiteral("addInterface"), true);
        module->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(taken));
        {
            const QSignalBlocker later(announcedLater ? module : nullptr);
            f.controller->onScanningInterfaces(true, { box });
        }
        if (announcedLater)
            emit module->interfaceAdded(taken.name);
        QStringList ids;
        f.controller->listValueRecordIdentifiers(DG_Interface, ids);
        return ids;
    };
    {
        // The user ticks the scanned box; the selection goes to the settings file.
        ControllerFixture f;
        const QStringList ids = scan(f);
        QCOMPARE(ids.size(), 1);
        f.controller->onRequestInterfaceOpenChange(ids.first(), true);
        QCOMPARE(f.controller->checkForValidInterface(), 0);
    }
    QSettings().sync();
    QVERIFY(QFile::exists(QSettings().fileName()));

    // The next start: the placeholder from the file, then the scan finds the same box.
    ControllerFixture f;
    f.controller->loadLastSessionInterfaces();
    const QStringList ids = scan(f);
    QCOMPARE(ids.size(), 1); // the placeholder gave way to the box
    const CInterfaceRecord record = interfaceRecord(*f.controller, ids.first());
    QVERIFY(!record.isFromLastSession());
    QVERIFY(record.isMarkedForOpen());
    QCOMPARE(record.infos().first().name, taken.name);
    QCOMPARE(f.controller->checkForValidInterface(), 0);
    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);
    QVERIFY(interfaceRecord(*f.controller, ids.first()).isOpen());
    QVERIFY(f.gui->messages.isEmpty());
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
}

void TestControllerModes::lastSessionWrittenOffTheCallersThread()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QSettings::Format previous = QSettings::defaultFormat();
    const QSettings::Format recorded = QSettings::registerFormat(QStringLiteral("recorded"), readRecordedFormat,
                                                                 writeRecordedFormat);
    QSettings::setPath(recorded, QSettings::UserScope, folder.path());
    QSettings::setDefaultFormat(recorded);
    const auto restore = qScopeGuard([&] {
        QSettings::setDefaultFormat(previous);
        takeRecordedWrites();
    });
    const QString fileName = QSettings().fileName();
    QVERIFY(fileName.startsWith(folder.path()));

    QList<RecordedWrite> writes;
    {
        ControllerFixture f;
        const QStringList ids = scanOneBox(f);
        QCOMPARE(ids.size(), 1);

        // Ticked: the file is written by another thread, and the settings read it once written.
        takeRecordedWrites();
        f.controller->onRequestInterfaceOpenChange(ids.first(), true);
        QVERIFY(waitUntil([&] {
            writes.append(takeRecordedWrites());
            return !writes.isEmpty() && QSettings().value(QStringLiteral("InterfaceSelection/size")).toInt() == 1;
        }, 5000));
        for (const RecordedWrite &write : qAsConst(writes))
            QVERIFY(write.thread != QThread::currentThread());
        QCOMPARE(writes.first().values.value(QStringLiteral("InterfaceSelection/1/Port")).toString(),
                 QStringLiteral("COM=/dev/ttyCAN1"));

        // Ticked off and on and off again at once: the file ends with the last list, also once
        // the controller has gone.
        f.controller->onRequestInterfaceOpenChange(ids.first(), false);
        f.controller->onRequestInterfaceOpenChange(ids.first(), true);
        f.controller->onRequestInterfaceOpenChange(ids.first(), false);
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QSettings::SettingsMap stored;
    QVERIFY(readRecordedFormat(file, stored));
    QVERIFY(!stored.contains(QStringLiteral("InterfaceSelection/1/Port")));
}

void TestControllerModes::settingsGoOnWhileTheWriterSyncs()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Kept/Key"), QStringLiteral("before"));
    }
    HeldSettingsSync *held = nullptr;
    CSettingsWriter *writer = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&](AController::Setup &setup) {
        setup.settingsWriter = [&] {
            auto sync = std::make_unique<HeldSettingsSync>();
            held = sync.get();
            auto made = std::make_unique<CSettingsWriter>(std::move(sync));
            writer = made.get();
            return made;
        };
    };
    {
        ControllerFixture f(options);
        QVERIFY(held && writer);
        const QStringList ids = scanOneBox(f);
        QCOMPARE(ids.size(), 1);

        // The first tick's write is in the sync, held for a second.
        f.controller->onRequestInterfaceOpenChange(ids.first(), true);
        QVERIFY(held->waitUntilBegun(1, 5000));
        QElapsedTimer clock; // monotonic
        clock.start();
        f.controller->onRequestInterfaceOpenChange(ids.first(), false);
        const qint64 tickMs = clock.restart();
        {
            CSettingsChanges changes;
            changes.setValue(QStringLiteral("Written/Key"), 1);
            writer->write(std::move(changes));
        }
        const qint64 writeMs = clock.restart();
        const QString kept = QSettings().value(QStringLiteral("Kept/Key")).toString();
        const qint64 readMs = clock.elapsed();
        QVERIFY2(tickMs < 50 && writeMs < 50 && readMs < 50,
                 qPrintable(QStringLiteral("tick %1 ms, write %2 ms, read %3 ms").arg(tickMs).arg(writeMs).arg(readMs)));
        QCOMPARE(kept, QStringLiteral("before"));
        // Written by this thread meanwhile, as other settings code does: not lost by the copy.
        QSettings().setValue(QStringLiteral("Kept/Other"), 2);
        held->release();
    }
    // The controller's end waits for its writes: the last list, and every change kept.
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("InterfaceSelection/size"), -1).toInt(), 0);
    QCOMPARE(settings.value(QStringLiteral("Written/Key")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("Kept/Key")).toString(), QStringLiteral("before"));
    QCOMPARE(settings.value(QStringLiteral("Kept/Other")).toInt(), 2);
}

void TestControllerModes::settingsWritesWaitForNoDisk()
{
    ProjectFileBuilder project(QStringLiteral("recent.teskp"));
    QVERIFY(project.create(ProjectFileBuilder::Versions {}));
    project.close();
    HeldSettingsSync *held = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&](AController::Setup &setup) {
        setup.settingsWriter = [&] {
            auto sync = std::make_unique<HeldSettingsSync>();
            held = sync.get();
            return std::make_unique<CSettingsWriter>(std::move(sync));
        };
    };
    {
        ControllerFixture f(options);
        QVERIFY(held);
        CProjectManager *projects = f.controller->projectManager();
        DataModel::CUserPreferences *preferences = f.controller->userPreferences();
        QVERIFY(projects && preferences);

        // The writer is in a sync held for a second, and so is every other sync of the disk.
        HeldDiskSync disk;
        {
            CAppSettings settings;
            settings.setValue(QStringLiteral("Kept/Key"), QStringLiteral("first"));
        }
        QVERIFY(held->waitUntilBegun(1, 5000));
        projects->addToMRUProjects(project.path());
        QElapsedTimer clock; // monotonic
        clock.start();
        projects->saveMRUProjects();
        const qint64 recentMs = clock.restart();
        preferences->setWinkTime(7);
        preferences->write();
        const qint64 preferencesMs = clock.restart();
        QVERIFY2(recentMs < 50 && preferencesMs < 50,
                 qPrintable(QStringLiteral("recent files %1 ms, preferences %2 ms, %3 disk syncs held")
                                .arg(recentMs).arg(preferencesMs).arg(disk.held())));

        // Read at once, as the application reads them: the new values, not yet in the file.
        DataModel::CUserPreferences read;
        read.read();
        QCOMPARE(read.winkTime(), 7);
        CAppSettings settings;
        QCOMPARE(settings.beginReadArray(QStringLiteral("ProjectFile")), 1);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value(QStringLiteral("Path")).toString(), project.path());
        settings.endArray();
        QCOMPARE(settings.value(QStringLiteral("Kept/Key")).toString(), QStringLiteral("first"));
        // A value removed again reads as gone.
        {
            CAppSettings removing;
            removing.remove(QStringLiteral("Kept"));
        }
        QVERIFY(!settings.contains(QStringLiteral("Kept/Key")));
        QVERIFY(QSettings().value(QStringLiteral("UserPreferences/WinkTime")).toInt() != 7);
        disk.release();
        // The quit comes with the writer's sync still held: the controller's end waits for it.
    }
    QSettings file;
    QCOMPARE(file.value(QStringLiteral("UserPreferences/WinkTime")).toInt(), 7);
    QCOMPARE(file.value(QStringLiteral("ProjectFile/size")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("ProjectFile/1/Path")).toString(), project.path());
    QVERIFY(!file.contains(QStringLiteral("Kept/Key")));
}

// On a disk whose every sync takes 1.5 s, a write of the settings syncs the file and its folder
// and nothing else there (the lock files, the copy made in memory).
void TestControllerModes::settingsWriteSyncsTheFileAndItsFolder()
{
    const QString folder = QFileInfo(QSettings().fileName()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    {
        QSettings before;
        before.setValue(QStringLiteral("Kept/Before"), 1);
    }
    HeldDiskSync disk(1500, folder);
    CSettingsWriter writer;
    CSettingsChanges changes;
    changes.setValue(QStringLiteral("Kept/Key"), QStringLiteral("written"));
    writer.write(std::move(changes));
    QVERIFY(writer.waitForWrites(30000));
    QVERIFY2(disk.held() <= 2, qPrintable(QStringLiteral("%1 syncs of the settings' disk").arg(disk.held())));
    QSettings file;
    QCOMPARE(file.value(QStringLiteral("Kept/Key")).toString(), QStringLiteral("written"));
    QCOMPARE(file.value(QStringLiteral("Kept/Before")).toInt(), 1);
    QVERIFY(!QFile::exists(file.fileName() + QStringLiteral(".lock")));
}

namespace {
// A disk that refuses every write of the copy.
class RefusedSettingsSync : public ISettingsFileSync
{
public:
    bool sync(QSettings &) override { return false; }
};
} // namespace

// A write the disk refuses is said in the log, with what is lost, and the end does not wait for
// it again.
void TestControllerModes::settingsWriteRefusedByTheDisk()
{
    MessageCapture capture;
    const QString fileName = QSettings().fileName();
    {
        CSettingsWriter writer(std::make_unique<RefusedSettingsSync>());
        CSettingsChanges changes;
        changes.setValue(QStringLiteral("Refused/Key"), 1);
        writer.write(std::move(changes));
        QVERIFY(writer.waitForWrites(5000));
    }
    QCOMPARE(capture.texts(QtWarningMsg),
             QStringList({ QStringLiteral("Writing the settings file %1 failed (its copy cannot be written): the "
                                          "changes not written are lost")
                               .arg(fileName) }));
    QVERIFY(!QSettings().contains(QStringLiteral("Refused/Key")));
}

// A change of the same size written within the file's last tick of the file system's clock: a
// reader that keeps the file by its time and size (QSettings) still sees it.
void TestControllerModes::settingsWriteSeenWithinTheFileTick()
{
    CSettingsWriter writer;
    for (int round = 0; round < 40; ++round) {
        const QString direct = round % 2 ? QStringLiteral("aa") : QStringLiteral("bb");
        const QString written = round % 2 ? QStringLiteral("bb") : QStringLiteral("aa");
        QSettings().setValue(QStringLiteral("Tick/Key"), direct);
        QCOMPARE(QSettings().value(QStringLiteral("Tick/Key")).toString(), direct);
        CSettingsChanges changes;
        changes.setValue(QStringLiteral("Tick/Key"), written);
        writer.write(std::move(changes));
        QVERIFY(writer.waitForWrites(5000));
        QVERIFY2(QSettings().value(QStringLiteral("Tick/Key")).toString() == written,
                 qPrintable(QStringLiteral("round %1: the reader still sees %2").arg(round).arg(direct)));
    }
}

void TestControllerModes::interfaceErrorAnswers()
{
    ControllerFixture f;
    addInterface(f.can, QStringLiteral("CAN1"), QStringLiteral("Nesko"));
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    f.controller->onRequestInterfaceOpenChange(ids.first(), true);
    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);

    // OK: the interface is reset and rescanned, its flags restored.
    f.gui->interfaceErrorAnswer = AGuiInterface::IEDB_Ok;
    emit f.can->interfaceError(QStringLiteral("CAN1"), 3, QStringLiteral("gone"));
    QCOMPARE(f.gui->lines("gui:displayInterfaceError"), QStringList({ "gui:displayInterfaceError CAN1|gone" }));
    QVERIFY(f.can->calls.contains(QStringLiteral("resetInterface(CAN1)")));
    QVERIFY(interfaceRecord(*f.controller, ids.first()).isConnected());
    QCOMPARE(appOnlineMode, AOOM_Online);

    // Offline: the application goes offline, the flags stay timed out.
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    f.gui->interfaceErrorAnswer = AGuiInterface::IEDB_Offline;
    emit f.can->interfaceError(QStringLiteral("CAN1"), 3, QStringLiteral("gone"));
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QVERIFY(!interfaceRecord(*f.controller, ids.first()).isConnected());
}


void TestControllerModes::scanStartChangesNoRecord()
{
    ControllerFixture f;
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1"), QStringLiteral("198.51.100.5")));
    f.gui->log.clear();
    f.controller->onScanningInterfaces(false, {});
    QVERIFY(f.controller->isScanningInterfaces());
    QCOMPARE(f.gui->log, QStringList({ "gui:interfaceScanStarted" }));
    f.controller->onScanningInterfaces(true, {});
    QVERIFY(!f.controller->isScanningInterfaces());
    QVERIFY(f.gui->log.contains(QStringLiteral("gui:interfaceScanFinished")));
}

void TestControllerModes::scanRenamesAndMovesBoxes()
{
    ControllerFixture f;
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-1-0"), QStringLiteral("198.51.100.5")));
    addToProject(*f.controller, ostra(QStringLiteral("B2"), QStringLiteral("box2-CAN-1-0"), QStringLiteral("198.51.100.6")));
    CDeviceInfo info(QStringLiteral("Amp"), quorvel::CoreLib::DeviceType::Mirra);
    info.interfaceName = QStringLiteral("B1?box1-CAN-1-0");
    QVERIFY(f.controller->currentProject()->dataSet().commonData()->addDevice(3, info, DeviceReport()));

    QString text;
    CRemoteInterface same = ostra(QStringLiteral("B1"), QStringLiteral("box1-CAN-1-0"), QStringLiteral("198.51.100.5"));
    same.name = AController::createUniqueInterfaceName(same);
    QCOMPARE(f.controller->checkForInterfaceUpdate(&same, text), 0);
    CRemoteInterface renamed = ostra(QStringLiteral("B1"), QStringLiteral("box9-CAN-1-0"), QStringLiteral("198.51.100.5"));
    renamed.name = AController::createUniqueInterfaceName(renamed);
    QCOMPARE(f.controller->checkForInterfaceUpdate(&renamed, text), 4);
    QCOMPARE(text, QStringLiteral("B1?box1-CAN-1-0"));
    CRemoteInterface moved = ostra(QStringLiteral("B2"), QStringLiteral("box2-CAN-1-0"), QStringLiteral("198.51.100.7"));
    moved.name = AController::createUniqueInterfaceName(moved);
    QCOMPARE(f.controller->checkForInterfaceUpdate(&moved, text), 8);
    QCOMPARE(text, QStringLiteral("198.51.100.7"));
    CRemoteInterface unknown = ostra(QStringLiteral("B3"), QStringLiteral("box3-CAN-1-0"), QStringLiteral("198.51.100.8"));
    QCOMPARE(f.controller->checkForInterfaceUpdate(&unknown, text), 1);

    // The result is taken in under the wait cursor, which is gone again afterwards.
    QList<int> cursors;
    QObject::connect(f.gui.get(), &AGuiInterface::dataChanged, f.gui.get(), [&cursors](DataType, QVariant, quint64, QVariant) {
        cursors.append(QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
    });
    f.controller->onScanningInterfaces(true, { ostra(QStringLiteral("B1"), QStringLiteral("box9-CAN-1-0"), QStringLiteral("198.51.100.5")),
                                               ostra(QStringLiteral("B2"), QStringLiteral("box2-CAN-1-0"), QStringLiteral("198.51.100.7")) });
    QVERIFY(!cursors.isEmpty());
    QCOMPARE(cursors, QVector<int>(cursors.size(), int(Qt::WaitCursor)).toList());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // The renamed box keeps its record under the new name, and its device follows.
    CInterfaceRecord record(VM_Data | VM_Status);
    CRemoteInterface match = renamed;
    QVERIFY(f.controller->getRecord(&record, &match));
    QCOMPARE(record.infos().first().name, QStringLiteral("B1?box9-CAN-1-0"));
    CDeviceRecord device(CDeviceRecord::M_InterfaceId);
    device.setUniqueId(3);
    QVERIFY(f.controller->getRecord(&device));
    QCOMPARE(device.interfaceId(), QStringLiteral("B1?box9-CAN-1-0"));
    // The moved box has the new address.
    CInterfaceRecord movedRecord(VM_Data | VM_Status);
    match = moved;
    QVERIFY(f.controller->getRecord(&movedRecord, &match));
    QVERIFY(movedRecord.infos().first().portId.startsWith(QStringLiteral("IP=198.51.100.7")));
}

void TestControllerModes::scanMissesInterfaces()
{
    ControllerFixture f;
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1"), QStringLiteral("198.51.100.5")));
    CRemoteInterface file;
    file.name = QStringLiteral("file1");
    file.interfaceId = QStringLiteral("file1");
    file.type = QStringLiteral("FILE");
    file.portId = QStringLiteral("FILE=/tmp/x");
    file.state = 1;
    addToProject(*f.controller, file);
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    QCOMPARE(ids.size(), 2);
    for (const QString &id : qAsConst(ids)) {
        CInterfaceRecord connected;
        connected.setUniqueId(id);
        connected.setConnected(true);
        connected.setTimeout(false);
        f.controller->setRecord(id, &connected);
    }
    f.controller->onScanningInterfaces(true, {});
    for (const QString &id : qAsConst(ids)) {
        const CInterfaceRecord record = interfaceRecord(*f.controller, id);
        const bool isFile = record.infos().first().type == QLatin1String("FILE");
        QCOMPARE(record.isTimeout(), !isFile);
        QCOMPARE(record.isConnected(), isFile);
    }
}

void TestControllerModes::addressConflicts()
{
    ControllerFixture f;
    addToProject(*f.controller, ostra(QStringLiteral("B1"), QStringLiteral("box1"), QStringLiteral("198.51.100.5")));
    addToProject(*f.controller, ostra(QStringLiteral("B2"), QStringLiteral("box2"), QStringLiteral("198.51.100.5")));
    QStringList ids;
    f.controller->listValueRecordIdentifiers(DG_Interface, ids);
    for (const QString &id : qAsConst(ids)) {
        CInterfaceRecord connected;
        connected.setUniqueId(id);
        connected.setConnected(true);
        f.controller->setRecord(id, &connected);
    }
    f.controller->checkForInterfaceConflicts(nullptr);
    for (const QString &id : qAsConst(ids))
        QVERIFY(interfaceRecord(*f.controller, id).isIPConflict());
    f.controller->onRequestInterfaceOpenChange(ids.first(), true);
    QCOMPARE(f.controller->checkForValidInterface(), -7);

    f.controller->currentProject()->dataSet().commonData()->setInterfaceIp(ids.last(), QStringLiteral("198.51.100.6"));
    f.controller->checkForInterfaceConflicts(nullptr);
    for (const QString &id : qAsConst(ids))
        QVERIFY(!interfaceRecord(*f.controller, id).isIPConflict());
    QCOMPARE(f.controller->checkForValidInterface(), 0);
}

void TestControllerModes::ownScanTimer()
{
    ControllerFixture f;
    CRemLib *lib = f.controller->remLib();
    lib->setInterfaceScanInterval(30);
    lib->setInterfaceAutoScanning(false);
    // A scan now, in every module; the merged result once both have finished.
    f.can->calls.clear();
    f.oca->calls.clear();
    QSignalSpy results(lib, &quorvel::RemLib::ARemoteModule::scanningInterfaces);
    lib->scanInterfaces();
    QVERIFY(f.can->calls.contains(QStringLiteral("scanInterfaces()")));
    QVERIFY(f.oca->calls.contains(QStringLiteral("scanInterfaces()")));
    emit f.can->scanningInterfaces(false, {});
    emit f.oca->scanningInterfaces(false, {});
    emit f.can->scanningInterfaces(true, { ostra(QStringLiteral("B1"), QStringLiteral("box1"), QStringLiteral("198.51.100.5")) });
    QCOMPARE(results.count(), 1); // the start only
    lib->setInterfaceAutoScanning(true);
    emit f.oca->scanningInterfaces(true, {});
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.last().at(1).value<QList<CRemoteInterface>>().size(), 1);
    // With auto scanning, the next scan waits its interval.
    QVERIFY(lib->isNextInterfaceScanPending());
    lib->setInterfaceAutoScanning(false);
    QVERIFY(!lib->isNextInterfaceScanPending());
}

void TestControllerModes::passwordAndAccessLevel()
{
    ControllerFixture f;
    // No project information at all would count as protected; a fresh project has none set.
    QVERIFY(!f.controller->isPasswordProtectionActive(false, QVariant()));
    setPassword(*f.controller, QStringLiteral("secret"));
    QVERIFY(f.controller->isPasswordProtectionActive(false, QVariant()));
    QVERIFY(!f.controller->isPasswordProtectionActive(false, quint64(1))); // Home is never protected

    // The access level does not change while the password protects the project, and the
    // user is told why; asking for the level it has already asks nothing.
    MessageCapture capture;
    f.controller->setAccessLevelSelected(AController::EAccessLevel::Service);
    QCOMPARE(int(f.controller->accessLevelSelected()), 1);
    QCOMPARE(capture.texts(QtWarningMsg).size(), 1);
    QCOMPARE(f.gui->log.count(QStringLiteral("gui:displayPasswordRequest")), 1);
    QCOMPARE(f.gui->messages, QStringList({ "Warning|The access level was not changed: the project's password "
                                            "protection is active.\n\nEnter the project's password to change the "
                                            "access level." }));
    f.controller->setAccessLevelSelected(AController::EAccessLevel::Standard);
    QCOMPARE(f.gui->log.count(QStringLiteral("gui:displayPasswordRequest")), 1);
    QCOMPARE(f.gui->messages.size(), 1);

    // The prompt unlocks: the check asks once and answers again without asking.
    f.gui->onPasswordRequest = [&f] { f.controller->unlockPassword(QStringLiteral("secret")); };
    f.controller->setAccessLevelSelected(AController::EAccessLevel::Service);
    QCOMPARE(int(f.controller->accessLevelSelected()), 5);
    QVERIFY(f.gui->log.contains(QStringLiteral("gui:accessServiceMode 1")));
    QVERIFY(capture.texts(QtInfoMsg).contains(QStringLiteral("Access level changed to 5")));
    QVERIFY(!capture.allText().contains(QLatin1String("secret")));

    // A wrong password locks again.
    QVERIFY(!f.controller->unlockPassword(QStringLiteral("wrong")));
    QVERIFY(f.gui->log.contains(QStringLiteral("gui:passwordStateChanged 1 0")));
    QVERIFY(f.controller->isPasswordProtectionActive(false, QVariant()));
}

void TestControllerModes::viewBlockingByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("blocked"); // view ids 1, 2, 3, 4, 12, 13, 14, then the remote view
    QTest::newRow("unset") << int(AOM_Undefined) << QList<int>({ 0, 0, 0, 1, 1, 1, 1, 0 });
    QTest::newRow("monitoring off") << int(AOM_MonitoringOff) << QList<int>({ 0, 0, 0, 1, 1, 1, 1, 0 });
    QTest::newRow("configuration") << int(AOM_Edit) << QList<int>({ 0, 0, 0, 0, 1, 1, 1, 0 });
    QTest::newRow("tuning") << int(AOM_Rehearse) << QList<int>({ 0, 0, 0, 1, 0, 0, 0, 0 });
    QTest::newRow("show") << int(AOM_Show) << QList<int>({ 0, 1, 1, 1, 1, 1, 1, 0 });
    QTest::newRow("show locked") << int(AOM_ShowNLock) << QList<int>({ 0, 1, 1, 1, 1, 1, 1, 0 });
}

void TestControllerModes::viewBlockingByMode()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, blocked);
    ControllerFixture f;
    f.controller->createUserViews();
    QList<quint64> views = { 1, 2, 3, 4, 12, 13, 14 };
    views.append(f.controller->currentProject()->dataSet().listUserViews(0).first());
    appOpMode = ApplicationOperationMode(mode);
    for (int i = 0; i < views.size(); ++i)
        QVERIFY2(f.controller->isViewBlockedByApplicationOperationMode(views.at(i)) == bool(blocked.at(i)),
                 qPrintable(QString::number(views.at(i))));
    QVERIFY(f.controller->isViewBlockedByApplicationOperationMode(4242)); // no such view
}

void TestControllerModes::userWriteAccess()
{
    ControllerFixture f;
    f.controller->createUserViews();
    appOpMode = AOM_Edit;
    QVERIFY(f.controller->checkUserWriteAccess(QVariant()));
    QVERIFY(f.controller->checkUserWriteAccess(quint64(2)));
    appOpMode = AOM_Show;
    QVERIFY(!f.controller->checkUserWriteAccess(QVariant())); // tables
    QVERIFY(!f.controller->checkUserWriteAccess(quint64(2)));
    QVERIFY(f.controller->checkUserWriteAccess(quint64(1)));
    appOpMode = AOM_Edit;
    setPassword(*f.controller, QStringLiteral("secret"));
    QVERIFY(!f.controller->checkUserWriteAccess(QVariant()));
    QVERIFY(f.controller->checkUserWriteAccess(quint64(1)));
}

void TestControllerModes::delayedModeChange()
{
    ControllerFixture f;
    f.controller->onConfigDelayedAppOpModeChange(-1, 2);
    f.controller->onConfigDelayedAppOpModeChange(0, 5);
    f.controller->onConfigDelayedAppOpModeChangeTrigger();
    QCOMPARE(appOpMode, AOM_Undefined);
    f.controller->onConfigDelayedAppOpModeChange(0, 2);
    f.controller->onConfigDelayedAppOpModeChangeTrigger();
    f.controller->onConfigDelayedAppOpModeChangeTrigger();
    QCOMPARE(appOpMode, AOM_Rehearse);
    QCOMPARE(f.gui->lines("gui:appOpModeChanged").size(), 1);
    f.controller->onConfigDelayedAppOpModeChange(5, 1);
    f.controller->onConfigDelayedAppOpModeChangeTrigger();
    QVERIFY(waitUntil([] { return appOpMode == AOM_Edit; }, 1000));
}

void TestControllerModes::propertyFilters()
{
    QVERIFY(DriverFixture::install());
    auto driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    ControllerFixture::Options options;
    options.driver = driver.get();
    ControllerFixture f(options);
    f.controller->initFilterList();
    const QStringList database = f.controller->ampPropertyFilterList(APFT_Database);
    QVERIFY2(database.contains(QStringLiteral("Channel")), qPrintable(database.join(',')));
    QVERIFY(!database.contains(QStringLiteral("Service"))); // above the user's level
    QVERIFY(!f.controller->propertiesFilter(QStringLiteral("All")));

    const QStringList channel = f.controller->propertiesFilter(QStringLiteral("Channel"))->properties();
    QVERIFY(!f.controller->addAmpPropertyFilter(QStringLiteral("Channel"), { QStringLiteral("x") }));
    QCOMPARE(f.controller->propertiesFilter(QStringLiteral("Channel"))->properties().size(), channel.size());

    QVERIFY(f.controller->addAmpPropertyFilter(QStringLiteral("Mine"), { "a", "b", "a" }));
    CPropertyFilter *mine = f.controller->propertiesFilter(QStringLiteral("Mine"));
    QCOMPARE(mine->properties().size(), 2);
    QCOMPARE(f.controller->ampPropertyFilterList(APFT_UserDefined), QStringList({ "Mine" }));
    QCOMPARE(f.controller->removeAmpPropertyFilter(QStringLiteral("Mine"), QLatin1String("")), 1);
    QCOMPARE(mine->properties().size(), 2);
    QCOMPARE(f.controller->removeAmpPropertyFilter(QStringLiteral("Mine"), QStringLiteral("a")), 1);
    QVERIFY(!mine->filterProperty(QStringLiteral("a")) && mine->filterProperty(QStringLiteral("b")));
    QCOMPARE(f.controller->removeAmpPropertyFilter(QStringLiteral("Mine"), QString()), 2);
    QVERIFY(!f.controller->propertiesFilter(QStringLiteral("Mine")));
    QCOMPARE(f.controller->removeAmpPropertyFilter(QStringLiteral("Mine"), QString()), 0);
    f.controller.reset(); // before the driver it reads
    DriverFixture::uninstall();
}

void TestControllerModes::driverPropertyQueries()
{
    QVERIFY(DriverFixture::install());
    auto driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    ControllerFixture::Options options;
    options.driver = driver.get();
    ControllerFixture f(options);
    driver->setDeviceAccessLevel(1);
    CRemLib *lib = f.controller->remLib();
    f.can->answers.insert(QStringLiteral("addDevice.id"), 1);
    f.can->answers.insert(QStringLiteral("containsDevice"), true);
    f.can->answers.insert(QStringLiteral("deviceGUID"), 0xA7000009u);
    f.can->answers.insert(QStringLiteral("deviceChannelCount"), 4);
    CDeviceInfo info(QStringLiteral("Amp"), quorvel::CoreLib::DeviceType::Pessa);
    quint16 id = 0;
    QCOMPARE(lib->addDevice(quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(2)), info, id,
                            QStringLiteral("CCanRemote")), 0);
    QVERIFY(id != 0);
    // Delegated to the scripted module, which answers every support question with its answer.
    f.can->answers.insert(QStringLiteral("isDevicePropertySupported"), true);

    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(id, 2, QStringLiteral("Config_Mute"), 0));
    QVERIFY(lib->devicePropertyInfo(property));
    QCOMPARE(property.deviceId(), id);
    quorvel::RemLib::RemoteDriver::CDeviceProperty unknown;
    unknown.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(id, 2, QStringLiteral("No_Such"), 0));
    QVERIFY(!lib->devicePropertyInfo(unknown));
    quorvel::RemLib::RemoteDriver::CDeviceProperty otherDevice(property);
    otherDevice.setDeviceId(quint16(id + 40));
    f.can->answers.insert(QStringLiteral("containsDevice"), false);
    QVERIFY(!lib->devicePropertyInfo(otherDevice));
    f.can->answers.insert(QStringLiteral("containsDevice"), true);

    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> list;
    lib->createDevicePropertiesList({ QStringLiteral("Settings_DeviceName"), QStringLiteral("Config_Mute"),
                                      QStringLiteral("No_Such") },
                                    id, list);
    QStringList made;
    for (const auto &p : qAsConst(list))
        made.append(QStringLiteral("%1/%2").arg(p.uniquePropertyName()).arg(p.deviceChannel()));
    QCOMPARE(made.count(QStringLiteral("Settings_DeviceName/0")), 1);
    QCOMPARE(made.filter(QStringLiteral("Config_Mute/")).size(), 4);
    QVERIFY(made.filter(QStringLiteral("No_Such")).isEmpty());

    // What items of a type can show on chosen channels: asked once per model and loudspeaker
    // setup, each property once, names the driver does not describe left out, the list
    // cleared first.
    f.can->answers.insert(QStringLiteral("listPropertiesForControls.list"),
                          QStringList({ "Config_Mute", "No_Such", "Config_Mute" }));
    f.can->answers.insert(QStringLiteral("speakerId"), 3);
    f.can->answers.insert(QStringLiteral("companyCode"), 0xA7);
    f.can->calls.clear();
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> shown({ property });
    const QList<quorvel::RemLib::CDeviceChannelSpeaker> channels = { { 3, id, 1 }, { 3, id, 2 } };
    lib->listPropertiesForControlsOfDevices(quorvel::Gui::RCT_Fader, shown, &channels);
    QStringList names;
    for (const auto &p : qAsConst(shown))
        names.append(p.uniquePropertyName());
    QCOMPARE(names, QStringList({ "Config_Mute" }));
    QCOMPARE(f.can->calls.filter(QStringLiteral("listPropertiesForControls")).size(), 1);
    const QList<quorvel::RemLib::CDeviceChannelSpeaker> none;
    lib->listPropertiesForControlsOfDevices(quorvel::Gui::RCT_Fader, shown, &none);
    QVERIFY(shown.isEmpty());

    // A new access level gives the stored properties the driver's control type.
    // The device manager has put the reported device into the project data.
    CDeviceRecord added(CDeviceRecord::M_ChannelCount);
    added.setUniqueId(id);
    QVERIFY(f.controller->getRecord(&added));
    QCOMPARE(added.channelCount(), 4);
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey muteKey(id, 2, QStringLiteral("Config_Mute"), 0);
    CDevicePropertyRecord mute;
    mute.setKey(muteKey);
    mute.setPropertyType(CDevicePropertyRecord::PT_Property);
    mute.setControlType(quorvel::RemLib::RemoteDriver::SimpleControlNone);
    QVERIFY(f.controller->currentProject()->dataSet().addDeviceProperty(&mute));
    bool changeable = false;
    const auto expected = driver->determineSimpleControlType(0xA7000009u, 1, QStringLiteral("Config_Mute"), changeable);
    QVERIFY(expected != quorvel::RemLib::RemoteDriver::SimpleControlNone);
    f.controller->setAccessLevelSelected(AController::EAccessLevel::Service);
    CDevicePropertyRecord read(CDevicePropertyRecord::M_ControlType);
    read.setKey(muteKey);
    QVERIFY(f.controller->getRecord(&read));
    QCOMPARE(int(read.controlType()), int(expected));

    // The driver's data of a property only for a property the project holds, whatever the
    // driver knows of the name.
    f.can->answers.insert(QStringLiteral("devicePropertyEx"), true);
    int flags = 0;
    int address = 0;
    QString unit;
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey unstored(id, 3, QStringLiteral("Config_Mute"), 0);
    f.can->calls.clear();
    QVERIFY(!f.controller->devicePropertyEx(id, unstored.toString(), flags, address, unit));
    QVERIFY(!f.controller->devicePropertyEx(id, QStringLiteral("Config_Mute"), flags, address, unit));
    QVERIFY(f.can->calls.filter(QStringLiteral("devicePropertyEx")).isEmpty());
    QVERIFY(f.controller->devicePropertyEx(id, muteKey.toString(), flags, address, unit));
    QCOMPARE(f.can->calls.filter(QStringLiteral("devicePropertyEx")).size(), 1);
    f.controller.reset();
    DriverFixture::uninstall();
}

void TestControllerModes::canMessageLoggingSwitch()
{
    QVERIFY(DriverFixture::install());
    auto driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    QTemporaryDir noPlugins;
    auto *can = new quorvel::RemLib::CanLib::CCanRemote(driver.get(), noPlugins.path());
    {
        CRemLib lib(driver.get(), { can });
        quorvel::Carnit::CCanTxMessage sent;
        sent.canId = quorvel::CoreLib::DataTypes::CCanId(0x245);
        const unsigned char bytes[] = { 0x10, 0xab, 0x00 };
        sent.setData(0, 3, bytes);
        const quorvel::Carnit::CCanRxMessage read(sent, quorvel::Carnit::IfcChannel(2));

        MessageCapture capture;
        emit can->canMessageSent(sent, quorvel::Carnit::IfcChannel(1));
        QVERIFY(!lib.isCanMessageLogging());
        QVERIFY(lib.setCanMessageLogging(true));
        QVERIFY(lib.setCanMessageLogging(true)); // once connected, logged once
        QVERIFY(lib.isCanMessageLogging() && can->canMessageLoggingEnabled());
        emit can->canMessageSent(sent, quorvel::Carnit::IfcChannel(1));
        emit can->canMessageRead(read);
        QVERIFY(lib.setCanMessageLogging(false));
        emit can->canMessageRead(read);
        QCOMPARE(capture.texts(QtInfoMsg),
                 QStringList({ "CAN sent on 1: 245 [3] 10 ab 00", "CAN read on 2: 245 [3] 10 ab 00" }));
        QVERIFY(!can->canMessageLoggingEnabled());
    }
    // Without a CAN module there is nothing to switch.
    CRemLib scripted(nullptr, { new AnnouncingModule(QStringLiteral("COcaRemote")) });
    QVERIFY(!scripted.setCanMessageLogging(true));
    QVERIFY(!scripted.isCanMessageLogging());
    DriverFixture::uninstall();
}

void TestControllerModes::accessLevelByPreferences()
{
    ControllerFixture f;
    CUserPreferences wanted(*f.controller->userPreferences());
    wanted.setAccessLevelSelected(AController::EAccessLevel::Developer);
    setPassword(*f.controller, QStringLiteral("secret"));
    f.controller->updateUserPreferences(&wanted);
    QCOMPARE(int(f.controller->accessLevelSelected()), 1);

    f.gui->onPasswordRequest = [&f] { f.controller->unlockPassword(QStringLiteral("secret")); };
    f.controller->updateUserPreferences(&wanted);
    QCOMPARE(int(f.controller->accessLevelSelected()), 7);
    // Developer brings the Developer view.
    CViewPropertiesRecord developer(VM_Type);
    developer.setUniqueId(quint64(999));
    QVERIFY(f.controller->getRecord(&developer));
}

namespace {

// A web-update hub that logs what the controller hands it; it logs the project state when
// it is started and the operation mode when it hears the remote library's version.
class FakeWebUpdate : public QObject, public P7742::Controller::AWebUpdateSettings
{
public:
    FakeWebUpdate(QStringList *log, CController *controller = nullptr)
        : m_log(log)
        , m_controller(controller)
    {
    }
    void init() override
    {
        if (!pathAfterInit.isEmpty())
            path = pathAfterInit; // as read from the settings
        if (!m_controller)
            return;
        CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
        m_controller->getRecord(&info);
        m_log->append(QStringLiteral("hub:init state %1").arg(int(info.GetProjectState())));
    }
    void localFirmwareSearch() override { m_log->append(QStringLiteral("hub:localFirmwareSearch")); }
    void setRemLibCurrentVersion(const QString &version) override
    {
        m_log->append(QStringLiteral("hub:version %1 mode %2").arg(version).arg(int(appOpMode)));
    }
    bool webSearchRequired() const override { return required; }
    void webSearch(P7742::Controller::WebUpdate::WebSearchMode mode) override
    {
        m_log->append(QStringLiteral("hub:webSearch %1").arg(int(mode)));
    }

    bool required = false;
    QStringList *m_log;
    int daysBetweenWebSearch() const override { return 12; }
    void setDaysBetweenWebSearch(int days) override { m_log->append(QStringLiteral("hub:days(%1)").arg(days)); }
    P7742::Controller::WebUpdate::WebUpdateMode webUpdateMode() const override
    {
        return P7742::Controller::WebUpdate::WebUpdateNever;
    }
    void setWebUpdateMode(P7742::Controller::WebUpdate::WebUpdateMode mode) override
    {
        m_log->append(QStringLiteral("hub:mode(%1)").arg(int(mode)));
    }
    QString localFirmwarePath() const override { return path; }
    void setLocalFirmwarePath(const QString &folder) override
    {
        path = folder;
        m_log->append(QStringLiteral("hub:folder(%1)").arg(folder));
    }
    QString path = QStringLiteral("/srv/firmware");
    QString pathAfterInit;
    void saveSettings() override { m_log->append(QStringLiteral("hub:save")); }

private:
    CController *m_controller;
};

} // namespace

void TestControllerModes::preferencesInOrder()
{
    QStringList hub;
    ControllerFixture::Options options;
    options.adjustSetup = [&hub](AController::Setup &setup) {
        setup.webUpdate = [&hub](CController *) { return std::make_unique<FakeWebUpdate>(&hub); };
    };
    ControllerFixture f(options);
    // At start the preferences take the hub's schedule and folder.
    f.controller->onInitController();
    QCOMPARE(f.controller->userPreferences()->daysBetweenWebSearch(), 12);
    QCOMPARE(f.controller->userPreferences()->localFirmwarePath(), QStringLiteral("/srv/firmware"));
    f.can->answers.insert(QStringLiteral("supportsInterfaceType"), true);
    f.can->answers.insert(QStringLiteral("listDedicatedInterfaceAddressForScan"), QStringList({ "198.51.100.9" }));
    f.can->answers.insert(QStringLiteral("addDedicatedInterfaceAddressForScan"), false);
    f.can->answers.insert(QStringLiteral("removeDedicatedInterfaceAddressForScan"), true);
    CUserPreferences wanted(*f.controller->userPreferences());
    wanted.setDedicatedOstraAddrList({ CDedicatedOstraAddress(QStringLiteral("198.51.100.2"), QString()) });
    wanted.setCanDataRate(50);
    wanted.setGraphicsColorPalette(P7742::CP_Day);
    f.controller->remLib()->setMasterId(2);
    wanted.setCanMaster(1);
    wanted.setDaysBetweenWebSearch(20);
    wanted.setWebUpdateMode(P7742::Controller::WebUpdate::WebUpdateEveryStart);
    f.can->calls.clear();
    MessageCapture capture;
    f.controller->updateUserPreferences(&wanted);
    QCOMPARE(hub, QStringList({ "hub:days(20)", "hub:mode(1)" }));
    QCOMPARE(f.controller->userPreferences()->daysBetweenWebSearch(), 20);
    // In the order of the preference bits: master, data rate, then the addresses.
    QVERIFY(f.gui->log.contains(QStringLiteral("gui:setColorMode 2")));
    const QStringList calls = f.can->calls.filter(QRegularExpression(QStringLiteral("^(setMasterId|setCanDataRate|addDedicated)")));
    QVERIFY2(calls == QStringList({ "setMasterId(1)", "setCanDataRate(50)",
                                    "addDedicatedInterfaceAddressForScan(Ostra,198.51.100.2)" }),
             qPrintable(f.can->calls.join(QLatin1Char(' '))));
    QVERIFY(f.can->calls.contains(QStringLiteral("addDedicatedInterfaceAddressForScan(Ostra,198.51.100.2)")));
    QVERIFY(f.can->calls.contains(QStringLiteral("removeDedicatedInterfaceAddressForScan(Ostra,198.51.100.9)")));
    QCOMPARE(capture.count(QtWarningMsg, "AController::updateRemLibDedicatedOstraAddr: failed to add the dedicated Ostra address '%s' in the RemLib!",
                           { "198.51.100.2" }), 1);
    // The hub stores its settings when the controller goes.
    f.controller.reset();
    QCOMPARE(hub.last(), QStringLiteral("hub:save"));
}

// The hub reads its folder only when the main window shows: the preferences then show that
// folder, and a folder the preferences change is the hub's, searched at once.
void TestControllerModes::firmwareFolderFollowsPreferences()
{
    QStringList hub;
    FakeWebUpdate *fake = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&](AController::Setup &setup) {
        setup.webUpdate = [&](CController *) {
            auto made = std::make_unique<FakeWebUpdate>(&hub);
            made->path.clear();
            made->pathAfterInit = QStringLiteral("/srv/stored");
            fake = made.get();
            return made;
        };
    };
    ControllerFixture f(options);
    f.controller->onInitController();
    f.controller->onMainWindowShow();
    QCOMPARE(f.controller->userPreferences()->localFirmwarePath(), QStringLiteral("/srv/stored"));

    hub.clear();
    CUserPreferences same(*f.controller->userPreferences());
    same.setCanDataRate(same.canDataRate() == 50 ? 100 : 50);
    f.controller->updateUserPreferences(&same);
    QVERIFY2(hub.filter(QStringLiteral("hub:folder")).isEmpty(), qPrintable(hub.join(' ')));
    CUserPreferences wanted(*f.controller->userPreferences());
    wanted.setLocalFirmwarePath(QStringLiteral("/srv/new"));
    f.controller->updateUserPreferences(&wanted);
    QCOMPARE(hub, QStringList({ "hub:folder(/srv/new)", "hub:localFirmwareSearch" }));
    QCOMPARE(fake->path, QStringLiteral("/srv/new"));
}

void TestControllerModes::mainWindowShowStartsTheHub()
{
    QStringList early;
    FakeWebUpdate *hub = nullptr;
    ControllerFixture::Options options;
    options.recordingManagers = true;
    options.adjustSetup = [&](AController::Setup &setup) {
        setup.webUpdate = [&](CController *c) {
            auto made = std::make_unique<FakeWebUpdate>(&early, c);
            hub = made.get();
            return made;
        };
    };
    ControllerFixture f(options);
    hub->m_log = &f.log;
    f.log.clear();
    f.controller->onMainWindowShow();
    // Started once the project is idle, before the managers show; the remote library's
    // version after them, before the first mode is set.
    const QStringList order = f.logLines({ "hub:", "device:show", "help:show", "device:op" });
    QVERIFY2(order == QStringList({ "hub:init state 1", "hub:save", "hub:localFirmwareSearch", "device:show",
                                    "help:show", "hub:version 12.2.1 mode -1", "device:op -1 1" }),
             qPrintable(order.join(QLatin1Char(' '))));

    // The check at start-up searches only when the hub finds it due.
    f.log.clear();
    f.controller->initialCheckForUpdates();
    hub->required = true;
    f.controller->initialCheckForUpdates();
    QCOMPARE(f.logLines({ "hub:" }), QStringList({ "hub:webSearch 4" }));
}

void TestControllerModes::reportedPropertyReachesRecord()
{
    ControllerFixture f;
    CDeviceInfo info(QStringLiteral("Amp"), quorvel::CoreLib::DeviceType::Mirra);
    DeviceReport report;
    report.channelCount = 2;
    QVERIFY(f.controller->currentProject()->dataSet().commonData()->addDevice(5, info, report));
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(5, 1, QStringLiteral("Config_Gain"), 0);
    CDevicePropertyRecord stored;
    stored.setKey(key);
    stored.setPropertyType(CDevicePropertyRecord::PT_Property);
    stored.setValue(1);
    QVERIFY(f.controller->currentProject()->dataSet().addDeviceProperty(&stored));
    appOnlineMode = AOOM_Offline;

    // A property with its key only changes nothing.
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(key);
    emit f.can->devicePropertyChanged(reported);
    QVERIFY(f.gui->lines("gui:dataChanged 4").isEmpty());

    reported.setValue(7);
    f.controller->processDevicePropertyChanged(reported);
    CDevicePropertyRecord read(CDevicePropertyRecord::M_Value);
    read.setKey(key);
    QVERIFY(f.controller->getRecord(&read));
    QCOMPARE(read.value().toInt(), 7);
    QCOMPARE(f.gui->lines("gui:dataChanged 4").size(), 1);
}

QTEST_MAIN(TestControllerModes)
#include "tst_controllermodes.moc"
