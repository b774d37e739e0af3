// The application as a process (single instance, signals, a missing driver database) and
// the application object and GUI facade in this process.
#include "BoundedWait.h"
#include "ApplicationTestMain.h"
#include "CRemoteInterface.h"
#include "ControllerFixture.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CProjectManager.h"
#include "Controller/P7742Globals.h"
#include "CQuorvelStyle.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "Gui/CGuiInterface.h"
#include "MessageCapture.h"
#include "TestNetNamespace.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileOpenEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCloseEvent>
#include <QTextDocument>
#include <QtTest>

#include <csignal>

using P7742::CApplication;

namespace {

// One run of the program with a private home shared by the runs of one case.
class AppProcess
{
public:
    AppProcess(const QString &program, const QString &home, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, arguments);
    }
    ~AppProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool waitStarted() { return m_process.waitForStarted(5000); }
    bool running() const { return m_process.state() == QProcess::Running; }
    void terminate() { ::kill(pid_t(m_process.processId()), SIGTERM); }
    bool waitFinished(int ms)
    {
        return waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, ms);
    }
    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1000; }
    QString errors()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }

private:
    QProcess m_process;
    QString m_errors;
};

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Tesk");
}

// The working projects the runs made in the home: one per running instance.
int workingProjects(const QString &home)
{
    QDir dir(home + QStringLiteral("/data/Quorvel GmbH/Tesk V2/autoSaveProjects"));
    // The databases, not their locks.
    int count = 0;
    for (const QString &name : dir.entryList(QDir::Files))
        count += name.endsWith(QLatin1String(".lock")) ? 0 : 1;
    return count;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void commandLine_data();
    void commandLine();
    void forceFileNameExtension_data();
    void forceFileNameExtension();
    void defaultDirectory();

    void fileOpenThroughMainWindow();
    void fileFromDesktopWhereOpenIsOff_data();
    void fileFromDesktopWhereOpenIsOff();
    void interfaceScanDialogHeadless();
    void unknownTypeDialogRules();
    void conflictRowsReachTheDialog();
    void quitFromTheConflictDialog_data();
    void quitFromTheConflictDialog();
    void colourMode();
    void facadeTableRows_data();
    void facadeTableRows();
    void facadeTableWrites();
    void facadeFirmwareAndService();
    void facadeWebSearchRelays();

    void singleInstanceAndSignals();
    void missingDriverDatabase();

private:
    bool m_privateNetwork = false;
    QString m_why;
};

void TestStartup::initTestCase()
{
    m_privateNetwork = TestNetNamespace::enter(&m_why);
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("warnings");
    auto row = [](const char *name, QStringList args, int flags, const char *file, int warnings) {
        QTest::newRow(name) << args << flags << QString::fromLatin1(file) << warnings;
    };
    row("two options and a file", { "-NoLock", "-NoJoin", "a.teskp" }, 3, "a.teskp", 0);
    row("letter case counts", { "-nolock" }, 0, "", 1);
    row("every option",
        { "-NoLock", "-NoJoin", "-MultiInstance", "-LogArrayVerification", "-NoDesktopSettingsAware", "-NoNagScreens" },
        63, "", 0);
    row("first file wins", { "a.teskp", "-NoNagScreens", "b.varo" }, 32, "a.teskp", 1);
    row("unknown option", { "-Verbose", "x" }, 0, "x", 1);
    row("nothing", {}, 0, "", 0);
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    const CApplication::CommandLine line = CApplication::parseCommandLine(arguments);
    QTEST(line.flags, "flags");
    QTEST(line.file, "file");
    QTEST(int(line.warnings.size()), "warnings");
}

void TestStartup::forceFileNameExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("has it") << "a.teskp" << true << "a.teskp";
    QTest::newRow("other case, sensitive") << "a.TESKP" << true << "a.teskp";
    QTest::newRow("other case, insensitive") << "a.TESKP" << false << "a.TESKP";
    QTest::newRow("none") << "a" << true << "a.teskp";
    QTest::newRow("another") << "a.varo" << false << "a.varo.teskp";
}

void TestStartup::forceFileNameExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, caseSensitive);
    CApplication::forceFileNameExtension(name, QStringLiteral(".teskp"), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QTEST(name, "expected");
}

void TestStartup::defaultDirectory()
{
    // A home of its own (the documents folder below it), restored at the end.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        CApplication::ClearDefaultDirectories();
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    CApplication::ClearDefaultDirectories();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(documents, home.filePath(QStringLiteral("Documents")));

    // No documents folder yet: the home folder, never the working folder.
    QCOMPARE(CApplication::GetDefaultDirectory(QString()), home.path());
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("teskp")), home.path() + QStringLiteral("/Untitled.teskp"));
    QVERIFY(QDir().mkpath(documents));
    QCOMPARE(CApplication::GetDefaultDirectory(QString()), documents);
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("teskp")), documents + QStringLiteral("/Untitled.teskp"));

    // A remembered folder while it exists; one removed since is passed over.
    const QString files = home.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(files));
    CApplication::SetDefaultDirectory(QStringLiteral("varo"), files + QStringLiteral("/x.varo"));
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("varo")), files + QStringLiteral("/Untitled.varo"));
    QVERIFY(QDir(files).removeRecursively());
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("varo")), documents + QStringLiteral("/Untitled.varo"));
    CApplication::SetDefaultDirectory(QStringLiteral("varo"), QString());
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("varo")), documents + QStringLiteral("/Untitled.varo"));
}

namespace {
// What the main window offers the application object for opening files.
class FakeMainWindow : public QWidget
{
    Q_OBJECT
public:
    QStringList opened;
    Q_INVOKABLE void fileOpen(const QString &path) { opened.append(QStringLiteral("project ") + path); }
    Q_INVOKABLE void fileAmpPropertiesOpen(const QString &path) { opened.append(QStringLiteral("settings ") + path); }
};
} // namespace

void TestStartup::fileOpenThroughMainWindow()
{
    CApplication *app = CApplication::instance();
    QFileOpenEvent project(QStringLiteral("/srv/a.teskp"));
    QCoreApplication::sendEvent(app, &project); // no main window: nothing
    FakeMainWindow window;
    app->setMainWindow(&window);
    QCoreApplication::sendEvent(app, &project);
    QFileOpenEvent settings(QStringLiteral("/srv/b.VARO"));
    QCoreApplication::sendEvent(app, &settings);
    app->setMainWindow(nullptr);
    QCOMPARE(window.opened, QStringList({ "project /srv/a.teskp", "settings /srv/b.VARO" }));
}

void TestStartup::fileFromDesktopWhereOpenIsOff_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("opened"); // what the main window was asked to open
    QTest::addColumn<QString>("message");
    QTest::newRow("project online")
        << "online" << "/srv/a.teskp" << QString()
        << "The project /srv/a.teskp cannot be opened while Tesk V2 is online.\nGo offline, then open the project "
           "again.";
    QTest::newRow("device settings online") << "online" << "/srv/b.varo" << "settings /srv/b.varo" << QString();
    QTest::newRow("project, a dialog open")
        << "dialog" << "/srv/a.teskp" << QString()
        << "/srv/a.teskp cannot be opened while the dialog \"Preferences\" is open.\nClose the dialog, then open "
           "the file again.";
    QTest::newRow("device settings, a dialog open")
        << "dialog" << "/srv/b.varo" << QString()
        << "/srv/b.varo cannot be opened while the dialog \"Preferences\" is open.\nClose the dialog, then open "
           "the file again.";
}

// Where File > Open is off, a file from the desktop is not opened and the user is told why.
void TestStartup::fileFromDesktopWhereOpenIsOff()
{
    QFETCH(QString, state);
    QFETCH(QString, file);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    ControllerFixture f;
    CApplication *app = CApplication::instance();
    FakeMainWindow window;
    app->setMainWindow(&window);
    P7742::Controller::AGuiInterface *facade = app->guiInterface();
    app->installGuiInterface(f.gui.get());
    const auto restore = qScopeGuard([&] {
        app->setMainWindow(nullptr);
        app->installGuiInterface(facade);
    });
    QDialog dialog;
    if (state == QLatin1String("online")) {
        quorvel::RemLib::CRemoteInterface info;
        info.name = info.interfaceId = QStringLiteral("NET1");
        info.type = QStringLiteral("Net");
        info.state = 1;
        f.oca->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
        f.oca->answers.insert(QStringLiteral("interfaceBusload"), -1);
        emit f.oca->interfaceAdded(info.name);
        f.controller->onRequestInterfaceOpenChange(info.name, true);
        f.controller->onRequestAppOnlineModeChange(P7742::AOOM_Online);
        QCOMPARE(P7742::appOnlineMode, P7742::AOOM_Online);
    } else {
        dialog.setWindowTitle(QStringLiteral("Preferences"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeModalWidget(), &dialog, 5000);
    }
    QFileOpenEvent event(file);
    QCoreApplication::sendEvent(app, &event);
    QCOMPARE(window.opened, opened.isEmpty() ? QStringList() : QStringList { opened });
    QCOMPARE(f.gui->messages, message.isEmpty() ? QStringList()
                                                : QStringList { QStringLiteral("Load Tesk file|")
                                                                + Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal) });
}

void TestStartup::interfaceScanDialogHeadless()
{
    P7742::GUI::CGuiInterface gui;
    QSignalSpy scans(&gui, &P7742::Controller::AGuiInterface::scanInterfaces);
    // Headless: nothing to wait in, the caller stays Offline.
    QCOMPARE(gui.showIntefaceScanDialog(true), false);
    QCOMPARE(scans.count(), 1);

    // A second request while the dialog runs answers true at once.
    struct Nested : P7742::GUI::CHeadlessDialogRunner
    {
        P7742::GUI::CGuiInterface *gui = nullptr;
        bool inner = false;
        bool runInterfaceScanDialog(const std::function<void()> &startScan) override
        {
            startScan();
            inner = gui->showIntefaceScanDialog(true);
            return true;
        }
    };
    auto nested = std::make_unique<Nested>();
    Nested *runner = nested.get();
    runner->gui = &gui;
    gui.setDialogRunner(std::move(nested));
    QCOMPARE(gui.showIntefaceScanDialog(true), true);
    QCOMPARE(runner->inner, true);
    QCOMPARE(scans.count(), 2);
}

void TestStartup::colourMode()
{
    P7742::GUI::CGuiInterface gui;
    QCOMPARE(gui.colorMode(), 0); // not the application's style
    gui.setColorMode(2);
    QCOMPARE(gui.colorMode(), 0);
    QApplication::setStyle(new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Night));
    QCOMPARE(gui.colorMode(), 1);
    gui.setColorMode(5); // ignored
    QCOMPARE(gui.colorMode(), 1);
    gui.setColorMode(2);
    QCOMPARE(gui.colorMode(), 2);
    QVERIFY(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

namespace {

using P7742::GUI::TableId;

// A facade linked to a controller on a working project with device 5 (two channels) and
// one property record of it.
struct FacadeOnProject
{
    FacadeOnProject()
    {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp 5"), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(5));
        P7742::DataModel::DeviceReport report;
        report.channelCount = 2;
        auto &dataSet = f.controller->currentProject()->dataSet();
        dataSet.commonData()->addDevice(5, info, report);
        P7742::DataModel::CDevicePropertyRecord property;
        property.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Config_Gain"), 0));
        property.setPropertyType(P7742::DataModel::CDevicePropertyRecord::PT_Property);
        dataSet.addDeviceProperty(&property);
        gui.setController(f.controller.get());
    }

    ControllerFixture f;
    P7742::GUI::CGuiInterface gui;
};

// The facade as the application installs it: the controller's GUI, the device manager's
// reports wired to it; the recording facade comes back at the end.
struct FacadeDrivingController : FacadeOnProject
{
    FacadeDrivingController()
    {
        f.controller->setGui(&gui);
        f.controller->connectSignals();
    }
    ~FacadeDrivingController() { f.controller->setGui(f.gui.get()); }
};

// A main window that may refuse to close, as one with unsaved work whose user cancels; a
// refusal ends the event loop that is running with 7.
class ClosingWindow : public QWidget
{
public:
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->setAccepted(!refuse);
        if (refuse)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
    }
};

} // namespace

void TestStartup::facadeTableRows_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("ids");
    const QStringList untouched({ "kept" });
    QTest::newRow("channels") << 17 << QString() << true << QStringList({ "kept", "5/1", "5/2" });
    QTest::newRow("property comparison") << 4 << QStringLiteral("5") << true
                                         << QStringList({ "kept", "1/Config_Gain/0" });
    QTest::newRow("interfaces") << 35 << QString() << true << untouched;
    QTest::newRow("amplifiers in the project") << 5 << QString() << false << untouched;
    QTest::newRow("connected amplifiers") << 7 << QString() << false << untouched;
    QTest::newRow("group tree") << 31 << QString() << false << untouched;
}

void TestStartup::facadeTableRows()
{
    QFETCH(int, table);
    QFETCH(QString, key);
    FacadeOnProject p;
    QStringList ids({ "kept" });
    QTEST(p.gui.listRecordIdentifiers(TableId(table), ids, key), "result");
    QTEST(ids, "ids");
}

void TestStartup::facadeTableWrites()
{
    FacadeOnProject p;
    P7742::GUI::CGuiInterface &gui = p.gui;
    // Tables the facade does not write: their own texts.
    const QList<QPair<int, QString>> refused = {
        { 2, "CGuiInterface::setData(TID_AmplifierPresets) not implemented!\n" },
        { 30, "CGuiInterface::setData(TID_EventLogging) not implemented!\n" },
        { 31, "CGuiInterface::setData(31) not implemented!\n" },
    };
    for (const auto &row : refused) {
        MessageCapture capture;
        QCOMPARE(gui.setData(TableId(row.first), QStringLiteral("5"), 2, QStringLiteral("x")), false);
        QCOMPARE(capture.texts(), QStringList({ row.second }));
    }
    // The channel table writes through the controller's table values: a channel without
    // custom names refuses its name column.
    {
        MessageCapture capture;
        QCOMPARE(gui.setData(P7742::GUI::TID_Channels, QStringLiteral("5/1"), 5, QStringLiteral("Left")), false);
        QCOMPARE(capture.texts(),
                 QStringList({ "AController::setValue: setting user channel not support by the device: 5" }));
        // In Show mode no table cell is the user's to write: refused before anything is read.
        capture.clear();
        P7742::appOpMode = P7742::AOM_Show;
        QCOMPARE(gui.setData(P7742::GUI::TID_Channels, QStringLiteral("5/1"), 5, QStringLiteral("Left")), false);
        P7742::appOpMode = P7742::AOM_Undefined;
        QCOMPARE(capture.texts(), QStringList());
    }
    // Property and amplifier cells reach the controller, which has no device objects to
    // write through yet: false, nothing logged, nothing stored.
    MessageCapture capture;
    QCOMPARE(gui.setData(P7742::GUI::TID_AmplifierPropertiesComparison, QStringLiteral("5/1/Config_Gain/0"), 3, 4.5),
             false);
    QCOMPARE(gui.setData(P7742::GUI::TID_AmplifiersInProject, QStringLiteral("5"), 2, QStringLiteral("Stage")), false);
    QCOMPARE(capture.texts(), QStringList());

    // Sort columns; the order is ascending for every table.
    const QList<QPair<int, int>> columns = { { 5, 6 },  { 6, 6 },  { 7, 6 },  { 17, 6 }, { 38, 1 },
                                             { 39, 1 }, { 40, 1 }, { 41, 3 }, { 1, 0 },  { 35, 0 } };
    for (const auto &row : columns) {
        Qt::SortOrder order = Qt::DescendingOrder;
        QCOMPARE(gui.columnSort(TableId(row.first), order), row.second);
        QCOMPARE(order, Qt::AscendingOrder);
    }
    const QList<QPair<int, int>> groups = { { 1, 3 }, { 4, 5 }, { 5, 0 }, { 6, 0 }, { 7, 0 },
                                            { 32, 6 }, { 35, 2 }, { 17, -1 }, { 37, -1 }, { 0, -1 } };
    for (const auto &row : groups)
        QCOMPARE(int(P7742::GUI::tableIdToDataGroup(TableId(row.first))), row.second);
}

void TestStartup::facadeFirmwareAndService()
{
    FacadeOnProject p;
    P7742::GUI::CGuiInterface &gui = p.gui;
    MessageCapture capture;
    QCOMPARE(gui.deviceFirmwareUpdate(P7742::GUI::TID_Channels, { "5" }, { "f" }), false);
    QCOMPARE(gui.firmwareUpdatePossible(P7742::GUI::TID_FirmwareFiles, { "5" }, { "f" }), false);
    gui.serviceFunctionsRequest(P7742::GUI::TID_Interfaces, { "5" });
    QCOMPARE(capture.texts(),
             QStringList({ "CGuiInterface::deviceFirmwareUpdate() is not expected to be called with tableId = 17",
                           "CGuiInterface::firmwareUpdatePossible() is not expected to be called with tableId = 1",
                           "CGuiInterface::serviceFunctionsRequest() is not expected to be called with tableId = 35" }));
    // The served tables reach the firmware update control: interface boxes get no update
    // (the request does nothing and answers true), an unknown port none either; the service
    // functions refuse the Standard access level.
    capture.clear();
    QCOMPARE(gui.deviceFirmwareUpdate(P7742::GUI::TID_Interfaces, { "1" }, { "f" }), true);
    QCOMPARE(gui.firmwareUpdatePossible(P7742::GUI::TID_ServicePorts, { "p" }, { "f" }), false);
    gui.serviceFunctionsRequest(P7742::GUI::TID_ConnectedAmplifiers, { "5" });
    QCOMPARE(capture.texts(), QStringList({ "CServiceFunctionsCtrl::serviceFunctionRequest(): refused at access level 1" }));
    QVERIFY(!gui.firmwareRecord(QStringLiteral("Mirra_1.01"), P7742::GUI::FT_Amplifier));

    // Service access at the Service and Developer levels only.
    using quorvel::CoreLib::EAccessLevel;
    for (auto level : { EAccessLevel::Standard, EAccessLevel::Service, EAccessLevel::Developer }) {
        p.f.controller->setAccessLevelSelected(level);
        QCOMPARE(gui.getAccessServiceMode(), level != EAccessLevel::Standard);
    }
    p.f.controller->setAccessLevelSelected(EAccessLevel::Standard);
}

void TestStartup::facadeWebSearchRelays()
{
    P7742::GUI::CGuiInterface gui;
    QStringList order;
    connect(&gui, &P7742::Controller::AGuiInterface::webSearchFirmwareChanged, &gui,
            [&](TableId table, bool on) { order << QStringLiteral("firmwareChanged %1 %2").arg(table).arg(on ? "true" : "false"); });
    connect(&gui, &P7742::Controller::AGuiInterface::webSearchAll, &gui, [&] { order << "webSearchAll"; });
    connect(&gui, &P7742::Controller::AGuiInterface::firmwareWebSearch, &gui,
            [&](P7742::GUI::FirmwareType type) { order << QStringLiteral("firmwareWebSearch %1").arg(type); });
    connect(&gui, &P7742::Controller::AGuiInterface::webSearchFinished, &gui, [&] { order << "finished"; });
    connect(&gui, &P7742::Controller::AGuiInterface::displayMessage, &gui,
            [&](QString text, QString title, P7742::GUI::CMessageBoxButtons::StandardButtons &buttons, int type) {
                order << QStringLiteral("message %1|%2|%3|%4").arg(title, text).arg(buttons, 0, 16).arg(type);
            });
    gui.emitWebSearchAll();
    gui.emitFirmwareWebSearch(P7742::GUI::FT_Interface); // nothing at all
    gui.emitFirmwareWebSearch(P7742::GUI::FT_Amplifier);
    gui.onWebSearchFinished();
    gui.onWebSearchError(QStringLiteral("a<b>&c"));
    QCOMPARE(order, QStringList({ "firmwareChanged 1 true", "webSearchAll", "firmwareChanged 1 true",
                                  "firmwareWebSearch 1", "finished", "firmwareChanged 1 false",
                                  "message Web search|<p>a&lt;b&gt;&amp;c</p>|200000|4", "finished",
                                  "firmwareChanged 1 false" }));
}

void TestStartup::unknownTypeDialogRules()
{
    // This process runs with "-NoNagScreens" (see main): kinds 0 and 1 are not shown.
    QVERIFY(CApplication::instance()->hasOption(CApplication::O_NoNagScreens));
    P7742::GUI::CGuiInterface gui;
    auto runner = std::make_unique<P7742::GUI::CHeadlessDialogRunner>();
    P7742::GUI::CHeadlessDialogRunner *shown = runner.get();
    gui.setDialogRunner(std::move(runner));
    for (int type = 0; type < 4; ++type)
        gui.showUnknownTypeDialog(7, type);
    QCOMPARE(shown->shown, QStringList({ "unknownType 7 2", "unknownType 7 3" }));

    QSignalSpy closed(&gui, &P7742::GUI::CGuiInterface::deviceConflictDialogClosed);
    gui.showDeviceConflictDialog();
    QCOMPARE(shown->shown.last(), QStringLiteral("deviceConflict"));
    QCOMPARE(closed.count(), 1);
}

void TestStartup::conflictRowsReachTheDialog()
{
    FacadeDrivingController p;
    // Rows added while the dialog runs reach it too.
    struct Runner : P7742::GUI::CHeadlessDialogRunner
    {
        P7742::Controller::CDeviceManager *devices = nullptr;
        bool activeWhileShown = false;
        void runDeviceConflictDialog() override
        {
            CHeadlessDialogRunner::runDeviceConflictDialog();
            activeWhileShown = devices->isDeviceConflictDialogActive();
            devices->onDeviceFirmwareOutdatedConflict(5, true);
            devices->onDeviceTypeConflict(5, false);
        }
    };
    auto owned = std::make_unique<Runner>();
    Runner *runner = owned.get();
    runner->devices = p.f.controller->deviceManager();
    p.gui.setDialogRunner(std::move(owned));
    P7742::Controller::CRemLib *remLib = p.f.controller->remLib();
    remLib->setDeviceScanInterval(5);

    runner->devices->onDeviceTypeConflict(5, true);
    QCOMPARE(runner->shown, QStringList({ "addConflict 2 5 1" }));
    QCOMPARE(remLib->deviceScanInterval(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(runner->shown.contains(QStringLiteral("deviceConflict")), 2000);
    QCOMPARE(runner->shown,
             QStringList({ "addConflict 2 5 1", "deviceConflict", "addConflict 3 5 1", "removeConflict 2 5 1" }));
    QVERIFY(runner->activeWhileShown);
    // The dialog's end reaches the device manager: the phase is over, the interval back.
    QVERIFY(!runner->devices->isDeviceConflictDialogActive());
    QCOMPARE(remLib->deviceScanInterval(), 5);
    // No count, no row.
    p.gui.addConflictedDevice(1, 5, 0);
    p.gui.removeConflictedDevice(1, 5, -1);
    QCOMPARE(runner->shown.size(), 4);
}

void TestStartup::quitFromTheConflictDialog_data()
{
    QTest::addColumn<int>("window"); // 0 none, 1 one that closes, 2 one that refuses
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("loopResult"); // 0 the application quit, 7 it went on
    QTest::newRow("the window refuses") << 2 << 1 << 7;
    QTest::newRow("the window closes") << 1 << 1 << 0;
    QTest::newRow("no window") << 0 << 0 << 0;
}

void TestStartup::quitFromTheConflictDialog()
{
    QFETCH(int, window);
    CApplication *app = CApplication::instance();
    FacadeDrivingController p;
    ClosingWindow main;
    main.refuse = window == 2;
    if (window != 0) {
        main.show();
        app->setMainWindow(&main);
    }
    // The dialog's Quit button, once the application's loop runs; the quit goes through the
    // main window, which may ask to save.
    QTimer::singleShot(0, &p.gui, [&p] { emit p.gui.deviceConflictQuit(); });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, app, [] { QCoreApplication::exit(-2); });
    bound.start(10000);
    const int result = app->exec();
    app->setMainWindow(nullptr);
    QTEST(main.asked, "asked");
    QTEST(result, "loopResult");
}

void TestStartup::singleInstanceAndSignals()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    AppProcess first(program(), home.path(), {});
    QVERIFY(first.waitStarted());
    QVERIFY2(waitUntil([&] { return workingProjects(home.path()) == 1; }, 10000), qPrintable(first.errors()));

    // A second start activates the first and ends.
    AppProcess second(program(), home.path(), {});
    QVERIFY(second.waitStarted());
    QVERIFY2(second.waitFinished(5000), qPrintable(second.errors()));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(waitUntil([&] { return first.errors().contains(QLatin1String("Activation request")); }, 5000));
    QCOMPARE(first.errors().count(QLatin1String("Activation request from another instance")), 1);

    // With "-MultiInstance" a further one keeps running beside it.
    AppProcess third(program(), home.path(), { QStringLiteral("-MultiInstance") });
    QVERIFY(third.waitStarted());
    QVERIFY2(waitUntil([&] { return workingProjects(home.path()) == 2; }, 10000), qPrintable(third.errors()));
    QVERIFY(third.running());

    // Nothing is stored, so both wait in the first start's update-schedule dialog: the quit
    // ends that dialog and the start, which neither enters its main loop nor goes on to the
    // update check (that would warn about the schedule the dialog left unset).
    for (AppProcess *p : { &first, &third }) {
        p->terminate();
        QVERIFY2(p->waitFinished(10000), qPrintable(p->errors()));
        QCOMPARE(p->exitCode(), 0);
        QVERIFY2(!p->errors().contains(QLatin1String("webSearchRequired")), qPrintable(p->errors()));
    }
}

void TestStartup::missingDriverDatabase()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    QTemporaryDir home;
    QTemporaryDir copy;
    QVERIFY(home.isValid() && copy.isValid());
    const QString copied = copy.filePath(QStringLiteral("Tesk"));
    QVERIFY(QFile::copy(program(), copied));
    AppProcess app(copied, home.path(), {});
    QVERIFY(app.waitStarted());
    QVERIFY2(app.waitFinished(10000), qPrintable(app.errors()));
    QCOMPARE(app.exitCode(), 255);
    QVERIFY2(app.errors().contains(QLatin1String("CRIT: Driver file not found.")), qPrintable(app.errors()));
}

int main(int argc, char **argv)
{
    // The application object of these cases, started with "-NoNagScreens".
    return runUnderApplication(argc, argv, "-NoNagScreens", [&] {
        TestStartup test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_startup.moc"
