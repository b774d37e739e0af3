// The main window's answers to the controller: its messages and their icons, the password
// loop, a refused write's notice, the progress dialog and the details windows, the data
// notifications and the window title, the file dialogs and the save question.
#include "mainwindow.h"

#include "BoundedWait.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CViewSelectBar.h"
#include "DataModel/projectSettings.h"
#include "Controller/CProjectManager.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "CQuorvelStyle.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectInfo.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/Dialogs/CDialog.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/StandIns/CProjectFiles.h"
#include "Gui/mainWindow/CRefusalLine.h"
#include "DataModel/group.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

using Controller::AGuiInterface;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

// The window title as the window system shows it.
QString shownTitle(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->title() : QString();
}

} // namespace

void TestMainWindow::messages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon"); // empty: none
    QTest::newRow("0 application") << 0 << ":/images/Application/Tesk_32x32.png";
    QTest::newRow("1 information") << 1 << ":/quorvel/icons/images/ic_status_information_32x32.png";
    QTest::newRow("2 critical") << 2 << ":/quorvel/icons/images/ic_status_critical_32x32.png";
    QTest::newRow("3 question") << 3 << ":/quorvel/icons/images/ic_status_question_32x32.png";
    QTest::newRow("4 warning") << 4 << ":/quorvel/icons/images/ic_status_warning_32x32.png";
    QTest::newRow("5 none") << 5 << "";
    QTest::newRow("6 none") << 6 << "";
}

void TestMainWindow::messages()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    WindowHost h;
    QImage shown;
    QString text;
    bool arrow = false;
    ModalDriver driver;
    driver.act([&](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull())
                shown = label->pixmap(Qt::ReturnByValue).toImage();
            else if (!label->text().isEmpty())
                text = label->text();
        }
        arrow = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        ModalDriver::button(modal, QStringLiteral("Close"))->click();
    });
    // Network text, shown literally; the web search's own title, button and warning icon
    // for type 4.
    CMessageBoxButtons::StandardButtons buttons = CMessageBox::Close;
    if (type == 4)
        h.f.gui().onWebSearchError(QStringLiteral("a<b>&c"));
    else
        h.window->displayMessage(Qt::convertFromPlainText(QStringLiteral("a<b>&c"), Qt::WhiteSpaceNormal),
                                 QStringLiteral("T"), buttons, AGuiInterface::MessageType(type));
    Q_UNUSED(buttons)
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    if (type == 4)
        QCOMPARE(driver.titles, QStringList({ "Web search" }));
    QTextDocument document;
    document.setHtml(text);
    QCOMPARE(document.toPlainText(), QStringLiteral("a<b>&c"));
    QVERIFY(arrow);
    QVERIFY(!QApplication::overrideCursor()); // popped
    if (icon.isEmpty())
        QVERIFY(shown.isNull());
    else
        QCOMPARE(shown, QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(icon)).scaled(32, 32, Qt::KeepAspectRatio,
                                                                                       Qt::SmoothTransformation).toImage());
}

void TestMainWindow::passwordLoop()
{
    WindowHost h;
    h.f.setProjectPassword(QStringLiteral("secret"));
    // Wrong, Retry; wrong, Cancel: still locked. Then right: unlocked.
    ModalDriver driver;
    driver.typeAndPress(QStringLiteral("wrong"), QStringLiteral("OK"))
        .press(QStringLiteral("Retry"))
        .typeAndPress(QStringLiteral("also wrong"), QStringLiteral("OK"))
        .press(QStringLiteral("Cancel"));
    h.window->displayPasswordRequest();
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(driver.titles, QStringList({ "Password protection", "Password protection", "Password protection",
                                          "Password protection" }));
    QVERIFY(h.f.controller().isPasswordProtectionActive(false, QVariant()));
    QVERIFY(!QApplication::overrideCursor());
    // Project settings ask first: Cancel in the prompt opens nothing.
    driver.press(QStringLiteral("Cancel"));
    h.window->action(AA_ProjectSettings)->trigger();
    QVERIFY(driver.done());
    QCOMPARE(driver.titles.size(), 5);
    // The right password opens the preferences.
    driver.typeAndPress(QStringLiteral("secret"), QStringLiteral("OK")).press(QStringLiteral("Help"));
    driver.press(QStringLiteral("Cancel"));
    h.window->action(AA_Preferences)->trigger();
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(driver.titles.mid(5), QStringList({ "Password protection", "Preferences", "Preferences" }));
    // The action opens the CAN page.
    QCOMPARE(h.f.help, QStringList({ "/P7742_Preferences_CAN.htm" }));
    QVERIFY(!h.f.controller().isPasswordProtectionActive(false, QVariant()));
}

// A protected project that starts in Show, opened offline: Abort at "will activate Online
// mode", then Cancel at the password. While the questions wait, the window shows nothing of it
// (no central area, no view tabs, no header, not its name in the title); afterwards the project that
// was open is back, unprotected and in Configuration, and nothing of the protected one is left.
void TestMainWindow::protectedProjectDeclinedShowsNothing()
{
    WindowHost h;
    Controller::CController &c = h.f.controller();
    Controller::CProjectManager *projects = c.projectManager();
    QVERIFY(projects);
    h.f.setOpMode(AOM_Edit);
    h.f.setOnlineMode(AOOM_Offline);
    QTemporaryDir dir;
    const QString guarded = dir.filePath(QStringLiteral("guarded.teskp"));
    const QString earlier = dir.filePath(QStringLiteral("earlier.teskp"));
    auto save = [&](const QString &name, const QString &path, bool protect) {
        QCOMPARE(projects->newFile(), 0);
        DataModel::CProjectInfoRecord info;
        info.setProjectName(name);
        if (protect)
            info.setPasswordClearText(QStringLiteral("secret"));
        c.setRecord(info.uniqueId(), &info);
        DataModel::CProjectSettingsRecord settings;
        settings.setStartMode(protect ? DataModel::CProjectSettingsRecord::SM_Show
                                      : DataModel::CProjectSettingsRecord::SM_Configuration);
        c.setRecord(settings.uniqueId(), &settings);
        QCOMPARE(projects->saveProject(path), 0);
    };
    save(QStringLiteral("Guarded"), guarded, true);
    save(QStringLiteral("Earlier"), earlier, false);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    CProjectInfoWidget *header = h.window->mainToolBar()->projectInfoWidget();
    QTRY_COMPARE_WITH_TIMEOUT(header->projectNameLabel()->text(), QStringLiteral("Earlier"), 2000);
    const QString title = h.window->windowTitle();
    QStringList seen;
    auto look = [&](const char *when) {
        return [&seen, &h, header, when](QWidget *) {
            seen << QStringLiteral("%1: central %2, tabs %3, header %4, title %5")
                        .arg(QLatin1String(when))
                        .arg(h.central()->isVisible())
                        .arg(h.window->mainToolBar()->viewSelectBar()->isVisible())
                        .arg(header->isVisible())
                        .arg(!h.window->windowTitle().contains(QStringLiteral("guarded")));
        };
    };
    ModalDriver driver;
    // Each look waits for its question by its title, as its press does.
    driver.act(look("Show")).titled(QStringLiteral("Warning"));
    driver.press(QStringLiteral("Abort")).titled(QStringLiteral("Warning"));
    driver.act(look("password")).titled(QStringLiteral("Password protection"));
    driver.press(QStringLiteral("Cancel")).titled(QStringLiteral("Password protection"));
    driver.press(QStringLiteral("OK")).titled(QStringLiteral("Open project"));
    QCOMPARE(projects->openProject(guarded), -1);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(seen, QStringList({ "Show: central 0, tabs 0, header 0, title 1", "password: central 0, tabs 0, header 0, title 1" }));
    // The project before it, as it was: shown, unprotected, editable, in Configuration.
    QCOMPARE(projects->currentFileName(), earlier);
    QVERIFY(h.central()->isVisible() && header->isVisible() && h.window->mainToolBar()->viewSelectBar()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(header->projectNameLabel()->text(), QStringLiteral("Earlier"), 2000);
    QVERIFY(!c.isPasswordProtectionActive(false, QVariant()));
    QCOMPARE(appOpMode, AOM_Edit);
    QTRY_VERIFY_WITH_TIMEOUT(!c.isProjectModified(), 2000);
    QCOMPARE(h.window->windowTitle(), title);
}

void TestMainWindow::failedOpenKeepsTheProject_data()
{
    QTest::addColumn<bool>("protect");
    QTest::newRow("changed project, No, then a text file") << false;
    QTest::newRow("protected project, its own reopen cancelled") << true;
}

// Opening through the window's File > Open: a changed project, "No" at the save question, then
// a text file renamed .teskp; or a protected project, let in with its password, opened again
// and its password prompt cancelled. Either way the project stays as it was (its rows, name,
// file and lock, modified flag, password entered), each question comes once, the recent list
// keeps its order and nothing critical is logged.
void TestMainWindow::failedOpenKeepsTheProject()
{
    QFETCH(bool, protect);
    WindowHost h;
    Controller::CController &c = h.f.controller();
    Controller::CProjectManager *projects = c.projectManager();
    QVERIFY(projects);
    // The window's file commands reach the project manager itself.
    h.window.reset();
    CMainWindow::Services services;
    services.projectFiles = std::make_unique<CProjectFiles>(&c);
    h.window = std::make_unique<CMainWindow>(&h.f.gui(), std::move(services));
    h.f.setOpMode(AOM_Edit);
    h.f.setOnlineMode(AOOM_Offline);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.teskp"));
    DataModel::CProjectDataSet &data = c.currentProject()->dataSet();
    auto addGroup = [&data](const char *name) {
        DataModel::CGroupRecord group;
        group.setParentId(data.rootGroupTreeId());
        group.setDisplayName(QLatin1String(name));
        group.setGroupType(DataModel::GT_Group);
        return data.addGroupTreeNode(&group) != 0;
    };
    auto groups = [&data, &c] {
        QStringList names;
        for (const quint64 id : data.listGroupTreeChildNodes(data.rootGroupTreeId(), false)) {
            DataModel::CGroupRecord group(DataModel::VM_Name);
            group.setUniqueId(QVariant::fromValue(id));
            if (c.getRecord(&group))
                names << group.displayName();
        }
        return names;
    };
    QCOMPARE(projects->newFile(), 0);
    DataModel::CProjectInfoRecord info;
    info.setProjectName(QStringLiteral("Show"));
    if (protect)
        info.setPasswordClearText(QStringLiteral("secret"));
    c.setRecord(info.uniqueId(), &info);
    QVERIFY(addGroup("Stage left"));
    QCOMPARE(projects->saveProject(path), 0);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QStringList kept{ QStringLiteral("Stage left") };
    QString target = path;
    if (protect) {
        // Opened and let in with its password, as the user does.
        ModalDriver admit;
        admit.typeAndPress(QStringLiteral("secret"), QStringLiteral("OK")).titled(QStringLiteral("Password protection"));
        QVERIFY(h.window->fileOpen(path));
        QVERIFY2(admit.done(), qPrintable(admit.faults.join('\n')));
        QVERIFY(c.isPasswordUnlocked());
        QTRY_VERIFY_WITH_TIMEOUT(!c.isProjectModified(), 2000);
    } else {
        QVERIFY(addGroup("Stage right"));
        kept << QStringLiteral("Stage right");
        c.setProjectModified(true);
        target = dir.filePath(QStringLiteral("notes.teskp"));
        QFile text(target);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("a text file\n") > 0);
    }
    QCOMPARE(groups(), kept);
    const QStringList recent = projects->mruProjects();

    ModalDriver driver;
    if (protect) {
        driver.press(QStringLiteral("Cancel")).titled(QStringLiteral("Password protection"));
        driver.press(QStringLiteral("OK")).titled(QStringLiteral("Open project"));
    } else {
        driver.press(QStringLiteral("No")).titled(QStringLiteral("Save modifications?"));
        driver.press(QStringLiteral("OK")).titled(QStringLiteral("Error opening file"));
    }
    MessageCapture capture;
    QVERIFY(!h.window->fileOpen(target));
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    // Once each, and nothing after them.
    QCOMPARE(driver.titles.size(), 2);
    QVERIFY(!QApplication::activeModalWidget());
    // Once the timers an open starts would have run.
    bool later = false;
    QTimer::singleShot(20, [&later] { later = true; });
    QTRY_VERIFY_WITH_TIMEOUT(later, 2000);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(groups(), kept);
    DataModel::CProjectInfoRecord now(DataModel::CProjectInfoRecord::M_ProjectName | DataModel::CProjectInfoRecord::M_Path);
    QVERIFY(c.getRecord(&now));
    QCOMPARE(now.projectName(), QStringLiteral("Show"));
    QCOMPARE(now.path(), path);
    QCOMPARE(projects->currentFileName(), path);
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(c.isProjectModified(), !protect);
    QCOMPARE(h.window->isWindowModified(), !protect);
    QVERIFY(!c.isPasswordProtectionActive(false, QVariant()));
    QCOMPARE(projects->mruProjects(), recent);
    QCOMPARE(capture.texts(QtCriticalMsg), QStringList());
}

// A refusal the facade reports is said in the info bar of its device's open details window;
// with none open, at the pointer. Either way the main window's status line holds it, with the
// refusals that came before it meanwhile, all named; during a drag (a button held) the
// pointer's tip waits for the button's release.
void TestMainWindow::refusedWriteNotice()
{
    WindowHost h;
    QStatusBar *status = h.window->statusBar();
    openDetailsWindow(h.details(), 6);
    DetailsViews::ADetailsWidget *window = h.details()->find(CDeviceKey(6));
    QVERIFY(window && window->infoBar());
    const QString six = QStringLiteral("Amplifier 6 refused the change of Delay on channel A (BadONo).");
    emit h.f.gui().propertyWriteRefused(CDevicePropertyKey(6, 1, QStringLiteral("ChStatus_MsDelay")).toString(), six,
                                        QStringLiteral("Delay on channel A of amplifier 6"));
    QCOMPARE(window->infoBar()->notice(), six);
    QCOMPARE(status->currentMessage(), six);
    QVERIFY(!QToolTip::isVisible());

    const QString seven = QStringLiteral("Amplifier 7 refused the change of Mute (BadONo).");
    emit h.f.gui().propertyWriteRefused(CDevicePropertyKey(7, 0, QStringLiteral("Config_Mute")).toString(), seven,
                                        QStringLiteral("Mute of amplifier 7"));
    QCOMPARE(window->infoBar()->notice(), six);
    QCOMPARE(status->currentMessage(),
             QStringLiteral("2 changes were refused and are undone, the amplifiers keep their values: Delay on "
                            "channel A of amplifier 6; Mute of amplifier 7."));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), seven);
    QToolTip::hideText();

    // A fader dragged in the main window: the refusal comes while its button is held.
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QWindow *handle = h.window->windowHandle();
    const QPoint on = h.window->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, on);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    const QString dragged = QStringLiteral("Amplifier 7 refused the change of Level on channel B (BadONo).");
    emit h.f.gui().propertyWriteRefused(CDevicePropertyKey(7, 2, QStringLiteral("Config_PotiLevel")).toString(), dragged,
                                        QString());
    const QString three = QStringLiteral("3 changes were refused and are undone, the amplifiers keep their values: Delay "
                                         "on channel A of amplifier 6; Mute of amplifier 7; %1.")
                              .arg(dragged);
    QCOMPARE(status->currentMessage(), three);
    QTest::mouseMove(handle, on + QPoint(0, 20));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, on + QPoint(0, 20));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == dragged, 2000);
    QCOMPARE(status->currentMessage(), three);
    QToolTip::hideText();
}

// The line counts the refusals told while the one before still shows (its hold), no older one.
void TestMainWindow::refusalLineCountsRecentRefusals()
{
    qint64 now = 1000;
    CRefusalLine line(100, [&now] { return now; });
    QCOMPARE(line.add(QStringLiteral("A refused."), QStringLiteral("a")), QStringLiteral("A refused."));
    now += 99;
    QCOMPARE(line.add(QStringLiteral("B refused."), QStringLiteral("b")),
             QStringLiteral("2 changes were refused and are undone, the amplifiers keep their values: a; b."));
    // A is past its hold, B not yet.
    now += 50;
    QCOMPARE(line.add(QStringLiteral("C refused."), QStringLiteral("c")),
             QStringLiteral("2 changes were refused and are undone, the amplifiers keep their values: b; c."));
    now += 100;
    QCOMPARE(line.add(QStringLiteral("D refused."), QStringLiteral("d")), QStringLiteral("D refused."));
}

void TestMainWindow::progressAndDetailsWindows()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    window.onProgressFinish(); // without a start: nothing
    QVERIFY(!window.progressDialog());
    window.onProgressStart();
    auto *first = window.progressDialog();
    window.onProgressStart();
    QCOMPARE(window.progressDialog(), first);
    QCOMPARE(window.findChildren<Dialogs::ProgressDialog::CProgressDialog *>().size(), 1);
    window.onProgressFinish();
    QVERIFY(!window.progressDialog());

    // Details windows are open only while online and not in Configuration.
    struct Row
    {
        int mode;
        int oldMode;
        int online;
        bool onlineChange; // else a mode change
        const char *call;  // empty: none
    };
    // Before each row one window is open and one entry waits to be restored (devices 5 and 6
    // are not in the project: restoring them opens nothing).
    const QHash<QString, QString> outcome = { { "saveAndCloseAll", "windows 0 restore 2" },
                                               { "restoreAll", "windows 1 restore 0" },
                                               { "", "windows 1 restore 1" } };
    const Row rows[] = {
        { 1, 2, 1, false, "saveAndCloseAll" }, { 2, 1, 1, false, "restoreAll" }, { 3, 1, 1, false, "restoreAll" },
        { 4, 1, 1, false, "restoreAll" },      { 2, 1, 0, false, "" },           { 3, 2, 1, false, "" },
        { 2, 2, 0, true, "saveAndCloseAll" },  { 2, 2, 1, true, "restoreAll" },  { 1, 1, 0, true, "" },
        { 1, 1, 1, true, "" },
    };
    for (const Row &row : rows) {
        h.details()->clear();
        openDetailsWindow(h.details(), 5);
        h.details()->saveAndCloseAll();
        openDetailsWindow(h.details(), 6);
        appOnlineMode = ApplicationOnlineOperationMode(row.online);
        appOpMode = ApplicationOperationMode(row.mode);
        if (row.onlineChange)
            window.onAppOnlineModeChanged(ApplicationOnlineOperationMode(1 - row.online),
                                          ApplicationOnlineOperationMode(row.online));
        else
            window.onAppOpModeChanged(ApplicationOperationMode(row.oldMode), ApplicationOperationMode(row.mode));
        QCOMPARE(detailsState(h.details()), outcome.value(QString::fromLatin1(row.call)));
    }
}

void TestMainWindow::dataNotificationsAndTitle()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    window.show();
    MessageCapture capture;
    window.onDataAdded(DT_Undefined, 1, QVariant());
    window.onDataAboutToBeRemoved(DT_Undefined, 1, QVariant());
    window.onDataRemoved(DT_Undefined, 1, QVariant());
    QCOMPARE(capture.count(QtWarningMsg, "Unknown DataType %d in %s, %d", { "*" }), 3);
    // The details windows hear devices, properties and project settings.
    openDetailsWindow(h.details(), 5);
    QStringList heard;
    QObject::connect(h.details()->find(CDeviceKey(5)), &DetailsViews::ADetailsWidget::dataChanged,
                     [&heard](DataType type, QVariant id, qulonglong, QVariant) {
                         heard << QStringLiteral("%1 %2").arg(int(type)).arg(id.toString());
                     });
    const QString property = CDevicePropertyKey(5, 1, QStringLiteral("Config_Mute")).toString();
    const std::pair<DataType, QVariant> notices[] = {
        { DT_Device, 5 }, { DT_DeviceProperty, property }, { DT_ProjectSettings, 5 }, { DT_Interface, 5 }
    };
    for (const auto &[type, id] : notices)
        window.onDataChanged(type, id, 1, QVariant());
    QCOMPARE(heard, QStringList({ "1 5", "4 " + property, "19 5" }));
    // A batch from the facade reaches them as its single notices, in order.
    heard.clear();
    const QString mute2 = CDevicePropertyKey(5, 2, QStringLiteral("Config_Mute")).toString();
    emit h.f.gui().dataChangedList(DT_DeviceProperty, { property, mute2 }, 1);
    QCOMPARE(heard, QStringList({ "4 " + property, "4 " + mute2 }));

    // The title from the project's path, with the modified marker.
    auto setPath = [&](const QString &path, bool modified) {
        DataModel::CProjectInfoRecord info;
        info.setPath(path);
        info.setModified(modified);
        info.setProcessModifyProject(false);
        h.f.controller().setRecord(info.uniqueId(), &info);
    };
    setPath(QStringLiteral("/shows/show.teskp"), false);
    QVERIFY(waitUntil([&] { return shownTitle(window) == QLatin1String("show.teskp - Tesk V2"); }, 2000));
    QCOMPARE(window.windowFilePath(), QStringLiteral("/shows/show.teskp"));
    setPath(QStringLiteral("/shows/show.teskp"), true);
    QVERIFY(window.isWindowModified());
    setPath(QString(), false);
    QVERIFY(waitUntil([&] { return shownTitle(window) == QLatin1String("Untitled - Tesk V2"); }, 2000));
    QCOMPARE(window.windowFilePath(), QString());

    // Project state 2 forgets the remembered folders of the file dialogs.
    QTemporaryDir rememberedFolder;
    QVERIFY(rememberedFolder.isValid());
    const QString remembered = rememberedFolder.path();
    CApplication::SetDefaultDirectory(QStringLiteral("varo"), remembered + QStringLiteral("/rack.varo"));
    QVERIFY(CApplication::GetDefaultDirectory(QStringLiteral("varo")).startsWith(remembered));
    DataModel::CProjectInfoRecord closing;
    closing.SetProjectState(DataModel::CProjectInfoRecord::PS_Closing);
    closing.setProcessModifyProject(false);
    h.f.controller().setRecord(closing.uniqueId(), &closing);
    QVERIFY(!CApplication::GetDefaultDirectory(QStringLiteral("varo")).startsWith(remembered));
}

void TestMainWindow::fileDialogs()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    QTemporaryDir folder;
    CApplication::ClearDefaultDirectories();
    const QString documents = CApplication::GetDefaultDirectory(QString());
    QVERIFY(QDir().mkpath(documents));
    // Open in an existing folder: "/." and the kind; save: "Untitled" with it.
    QString path = QStringLiteral("kept");
    window.displayOpenRequest(path, QString(), QString());
    QCOMPARE(path, QStringLiteral("kept")); // cancelled
    QCOMPARE(h.dialogCalls.last(), QStringLiteral("open|Open|%1/.teskp|").arg(documents));
    window.displaySaveAsRequest(path, QString(), QString());
    QCOMPARE(path, QString());
    QCOMPARE(h.dialogCalls.last(), QStringLiteral("save|Save as|%1/Untitled.teskp|").arg(documents));

    // Save as: a typed name gets the kind's extension exactly; the folder is remembered.
    h.dialogAnswers = QStringList({ folder.filePath("show") });
    QVERIFY(window.fileSaveAs());
    QCOMPARE(h.fileCalls.last(), QStringLiteral("saveProject %1").arg(folder.filePath("show.teskp")));
    QCOMPARE(h.dialogCalls.last().section('|', 3), P7742Text::fileFilterTeskP());
    h.dialogAnswers = QStringList({ folder.filePath("show.TESKP") });
    QVERIFY(window.fileSaveAs());
    QCOMPARE(h.fileCalls.last(), QStringLiteral("saveProject %1").arg(folder.filePath("show.teskp")));
    h.dialogAnswers = QStringList({ folder.filePath("rack") });
    window.fileAmpPropertiesSaveAs();
    QCOMPARE(h.fileCalls.last(), QStringLiteral("saveDeviceProperties %1").arg(folder.filePath("rack.varo")));
    QCOMPARE(h.dialogCalls.last().section('|', 3), QStringLiteral("Varo files (*.varo)"));
    // Cancelling Save as answers false and saves nothing.
    const int saves = h.fileCalls.size();
    QVERIFY(!window.fileSaveAs());
    QCOMPARE(h.fileCalls.size(), saves);

    // Open: the project open filter; the command line's native separators become "/".
    h.dialogAnswers = QStringList({ folder.filePath("a.plx2") });
    QVERIFY(window.fileOpen());
    QCOMPARE(h.dialogCalls.last().section('|', 3), P7742Text::filleFilterProjectOpen());
    QCOMPARE(h.fileCalls.last(), QStringLiteral("openProject %1").arg(folder.filePath("a.plx2")));
    window.FileOpenCommandLine(QStringLiteral("/x/y.teskp"));
    QCOMPARE(h.fileCalls.last(), QStringLiteral("openProject /x/y.teskp"));
    window.fileAmpPropertiesOpen(QStringLiteral("/x/rack.varo"));
    QCOMPARE(h.fileCalls.last(), QStringLiteral("openDeviceProperties /x/rack.varo"));
    // A new project opens the project settings without asking for the password.
    ModalDriver driver;
    driver.press(QStringLiteral("Cancel"));
    h.window->action(AA_ProjectNew)->trigger();
    QVERIFY(driver.done());
    QCOMPARE(driver.titles, QStringList({ "Project settings" }));
    QCOMPARE(h.fileCalls.last(), QStringLiteral("newFile"));
}

void TestMainWindow::saveQuestion()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    h.f.controller().setProjectModified(true);
    struct Row
    {
        const char *press;
        int saveResult;
        CMessageBox::StandardButton answer;
        bool opened;
    };
    const Row rows[] = {
        { "Cancel", 0, CMessageBox::Cancel, false },
        { "No", 0, CMessageBox::No, true },
        { "Yes", 0, CMessageBox::Yes, true },
        { "Yes", -1, CMessageBox::Cancel, false }, // the save failed
    };
    for (const Row &row : rows) {
        h.fileCalls.clear();
        h.fileResults.insert(QStringLiteral("saveProject"), row.saveResult);
        ModalDriver driver;
        driver.press(QString::fromLatin1(row.press));
        CMessageBox::StandardButton answer = CMessageBox::NoButton;
        window.requestSaveModifiedProject(answer);
        QVERIFY(driver.done());
        QCOMPARE(driver.titles, QStringList({ "Save modifications?" }));
        QCOMPARE(answer, row.answer);
        // Opening a file asks the same and goes on only on Yes or No.
        driver.press(QString::fromLatin1(row.press));
        window.fileOpen(QStringLiteral("/x/other.teskp"));
        QVERIFY(driver.done());
        QCOMPARE(h.fileCalls.contains(QStringLiteral("openProject /x/other.teskp")), row.opened);
    }

    // The project is named by its file once saved; before, by the name given in the project
    // settings ("Untitled" only when it has none).
    auto asked = [&](const QString &path, const QString &projectName) {
        DataModel::CProjectInfoRecord info;
        info.setPath(path);
        info.setProjectName(projectName);
        info.setProcessModifyProject(false);
        h.f.controller().setRecord(info.uniqueId(), &info);
        QString text;
        ModalDriver driver;
        driver.act([&](QWidget *modal) {
            if (auto *box = qobject_cast<CMessageBox *>(modal))
                text = box->messageText();
        });
        driver.press(QStringLiteral("Cancel"));
        CMessageBox::StandardButton answer = CMessageBox::NoButton;
        window.requestSaveModifiedProject(answer);
        return driver.done() ? text.section(QLatin1Char('\''), 1, 1) : QStringLiteral("(no question)");
    };
    QCOMPARE(asked(QString(), QStringLiteral("Stage left")), QStringLiteral("Stage left"));
    QCOMPARE(asked(QString(), QString()), QStringLiteral("Untitled"));
    QCOMPARE(asked(QStringLiteral("/x/show.teskp"), QStringLiteral("Stage left")), QStringLiteral("show.teskp"));
}
