// The main window over the real controller: construction and the facade's connections, the
// docks and their settings, actions and their enabling rules, menus, the tool bar, the view
// bar and the mode switches, the project information, the docks' first sizes, closing and the
// geometry kept across runs.
#include "mainwindow.h"

#include "BoundedWait.h"
#include "CAppSettings.h"
#include "CSettingsWriter.h"
#include "HeldDiskSync.h"
#include "HeldSettingsSync.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "CQuorvelStyle.h"
#include "DataModel/projectInfo.h"
#include "DataModel/userPreferences.h"
#include "Gui/CCentralWidget.h"
#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/CCollapsibleDock.h"
#include "Gui/CCollapsibleDockHeader.h"
#include "Gui/CAppInfoWidget.h"
#include "Gui/CLogoWidget.h"
#include "Gui/CMiniView.h"
#include "Gui/CMiniViewButton.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CModeSettingsWidget.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CViewSelectBar.h"
#include "SignalRecorder.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTabBar.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Dialogs/CDialog.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "dataTypes/CViewKey.h"
#include "Gui/platform/LinuxWindowFunctions.h"

#include <QAction>
#include <QPushButton>
#include <QToolTip>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStandardPaths>
#include <QLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QWidgetAction>

using Controller::AGuiInterface;

namespace {

QStringList enabledActions(const CMainWindow &window, std::initializer_list<int> values)
{
    QStringList on;
    for (int v : values) {
        if (QAction *a = window.action(AppAction(v)); a && a->isEnabled())
            on << QString::number(v);
    }
    return on;
}

// A window geometry that fits the screen and is not the one a first start takes.
QRect keptGeometry()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return available.adjusted(0, 10, 0, -10);
}

} // namespace

void TestMainWindow::construction()
{
    // The window is the application's main window while its children are built.
    struct Probe : QObject
    {
        QStringList seen;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::ChildAdded && qobject_cast<CMainWindow *>(object)) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (child->isWidgetType())
                    seen << QString::fromLatin1(child->metaObject()->className()) +
                            (GetMainWindow() == object ? QStringLiteral(" registered") : QStringLiteral(" early"));
            }
            return false;
        }
    } probe;
    qApp->installEventFilter(&probe);
    MessageCapture capture;
    WindowHost h;
    qApp->removeEventFilter(&probe);
    QVERIFY(!probe.seen.isEmpty());
    QCOMPARE(probe.seen.filter(QStringLiteral(" early")), QStringList());
    QCOMPARE(capture.texts(), QStringList());
    QCOMPARE(GetMainWindow(), h.window.get());
    // The minimum the views are laid out for, as far as the screen has room; a first start
    // inside the screen's free area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(h.window->minimumSize(), QSize(1130, 564).boundedTo(available.size()));
    QVERIFY(available.contains(h.window->geometry()));
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Tesk V2"));
    QVERIFY(!h.window->createPopupMenu());
    QVERIFY(!h.window->action(AA_Export));
    QVERIFY(!h.window->action(AA_Import));
    QVERIFY(!h.window->action(AppAction(24)));
    QCOMPARE(h.window->action(AA_About)->text(), QStringLiteral("About Tesk V2"));
    QCOMPARE(h.window->action(AA_Home)->toolTip(),
             QStringLiteral("Return to Home view. (%1)").arg(QKeySequence("Ctrl+Shift+H").toString(QKeySequence::NativeText)));
    QCOMPARE(h.window->action(AA_Delete)->shortcuts().size(), 2);
    QCOMPARE(h.window->action(AA_Copy)->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(h.window->action(AA_Copy)->shortcutContext(), Qt::ApplicationShortcut);
    QVERIFY(h.window->actions().contains(h.window->action(AA_Paste)));
    QVERIFY(!h.window->actions().contains(h.window->action(AA_HelpMenu)));
    QVERIFY(!h.window->action(AA_Home)->icon().isNull());
    QVERIFY(h.window->action(AA_Help)->data().toInt() == AA_Help);
}

void TestMainWindow::facadeConnections()
{
    WindowHost h;
    CGuiInterface &gui = h.f.gui();
    CMainWindow &window = *h.window;
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    const quint64 a = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("A"), kActive);
    QCOMPARE(h.central()->activeViewId(), a);
    int asked = 0;
    h.f.controller().passwordProtection = [&](bool, const QVariant &) {
        ++asked;
        return false;
    };
    QSignalSpy added(&window, &CMainWindow::remoteItemAdded);
    QSignalSpy aboutToGo(&window, &CMainWindow::remoteItemAboutToBeRemoved);
    QSignalSpy gone(&window, &CMainWindow::remoteItemRemoved);
    ModalDriver driver;
    using Buttons = CMessageBoxButtons::StandardButtons;
    struct Row
    {
        const char *name;
        std::function<bool()> emitAndCheck;
    };
    const QList<Row> rows = {
        { "dataAdded", [&] { emit gui.dataAdded(DT_RemoteItem, 7, QVariant()); return added.count() == 1; } },
        { "dataAboutToBeRemoved",
          [&] { emit gui.dataAboutToBeRemoved(DT_RemoteItem, 7, QVariant()); return aboutToGo.count() == 1; } },
        { "dataRemoved", [&] { emit gui.dataRemoved(DT_RemoteItem, 7, QVariant()); return gone.count() == 1; } },
        { "dataChanged",
          [&] {
              emit gui.dataChanged(DT_ProjectInfo, 1, DataModel::CProjectInfoRecord::M_Path);
              return window.windowTitle() == QLatin1String("Untitled[*] - Tesk V2");
          } },
        { "displayMessage",
          [&] {
              Buttons b = CMessageBox::Yes | CMessageBox::No;
              driver.press(QStringLiteral("Yes"));
              emit gui.displayMessage(QStringLiteral("t"), QStringLiteral("T"), b, AGuiInterface::MT_Question);
              return b == CMessageBox::Yes;
          } },
        { "displayInterfaceError",
          [&] {
              AGuiInterface::IfcErrDialogButton b = AGuiInterface::IEDB_Ok;
              driver.press(QStringLiteral("Offline"));
              emit gui.displayInterfaceError(QStringLiteral("NET1"), QStringLiteral("lost"), b);
              return b == AGuiInterface::IEDB_Offline;
          } },
        { "displayRemIdSelectionRequest",
          [&] {
              quorvel::CoreLib::DataTypes::CRemId id(quint8(3), quint8(5));
              Buttons b = CMessageBox::Ok | CMessageBox::Ignore;
              driver.press(QStringLiteral("Ignore"));
              emit gui.displayRemIdSelectionRequest(id, quorvel::CoreLib::DataTypes::CRemId::RemIdMode(1), b);
              return b == CMessageBox::Ignore && id.toString() == QLatin1String("3.05"); // written back anyway
          } },
        { "displayRemoteItemConflict",
          [&] {
              driver.press(QStringLiteral("OK"));
              emit gui.displayRemoteItemConflict({ 1, 2 });
              return driver.titles.last() == QLatin1String("Conflicting remote controls");
          } },
        { "displayOpenRequest",
          [&] {
              QString path = QStringLiteral("kept");
              h.dialogAnswers = QStringList({ "/tmp/a.teskp" });
              emit gui.displayOpenRequest(path, QStringLiteral("teskp"), QString());
              return path == QLatin1String("/tmp/a.teskp");
          } },
        { "displayPropertiesTable",
          [&] {
              Buttons b = CMessageBox::Ok;
              driver.press(QStringLiteral("OK"));
              emit gui.displayPropertiesTable(QStringLiteral("t"), QStringLiteral("T"), b, AGuiInterface::MT_Information,
                                              { quorvel::CoreLib::DataTypes::CKey() });
              return b == CMessageBox::Ok;
          } },
        { "displaySaveAsRequest",
          [&] {
              QString path = QStringLiteral("kept");
              h.dialogAnswers = QStringList({ "/tmp/b" });
              emit gui.displaySaveAsRequest(path, QStringLiteral("teskp"), QString());
              return path == QLatin1String("/tmp/b.teskp");
          } },
        { "wuPrivateNetworkSettings",
          [&] {
              Controller::WebUpdate::WebUpdateMode mode = Controller::WebUpdate::WebUpdateMode(2);
              int days = 14;
              driver.press(QStringLiteral("OK"));
              emit gui.wuPrivateNetworkSettings(mode, days);
              return driver.titles.last() == QLatin1String("Privacy and network information") && int(mode) == 2
                     && days == 14;
          } },
        { "displayApplicationUpdate",
          [&] {
              // The offer's texts shown unchanged as plain text, "Rel. notes" and "Now" wired to
              // the offer, the dialog's help to the facade.
              int now = 0;
              int notes = 0;
              AGuiInterface::AppUpdateOffer offer;
              offer.title = QStringLiteral("Update");
              offer.text = QStringLiteral("A new version of Tesk V2 (2.21.0) is available.");
              offer.informativeText = QStringLiteral("Select one:\n\u00B7 Now");
              offer.detailedText = QStringLiteral("Read <b>me</b>");
              offer.now = [&now] { ++now; };
              offer.releaseNotes = [&notes] { ++notes; };
              QStringList shown;
              bool helpWired = false;
              driver.act([&](QWidget *modal) {
                  for (const QLabel *label : modal->findChildren<QLabel *>())
                      if (label->isVisibleTo(modal) && label->textFormat() == Qt::PlainText)
                          shown << label->text();
                  auto *dialog = qobject_cast<Dialogs::CDialog *>(modal);
                  helpWired = dialog
                              && QObject::disconnect(dialog, &Dialogs::CDialog::helpRequested, &gui,
                                                     &AGuiInterface::emitHelpRequest);
                  ModalDriver::button(modal, QStringLiteral("Rel. notes"))->click(); // stays open
                  ModalDriver::button(modal, QStringLiteral("Cancel"))->click();
              });
              emit gui.displayApplicationUpdate(offer);
              const bool notesOnly = now == 0 && notes == 1;
              driver.press(QStringLiteral("Now"));
              emit gui.displayApplicationUpdate(offer);
              return driver.titles.last() == offer.title && notesOnly && now == 1 && notes == 1 && helpWired
                     && shown == QStringList({ offer.text, offer.informativeText, "Note: " + offer.detailedText });
          } },
        { "saveModifiedProjectRequest",
          [&] {
              Buttons b = CMessageBox::Yes;
              driver.press(QStringLiteral("No"));
              emit gui.saveModifiedProjectRequest(b);
              Buttons c = CMessageBox::Yes;
              driver.press(QStringLiteral("Cancel"));
              emit gui.saveModifiedProjectRequest(c);
              return driver.titles.last() == QLatin1String("Save modifications?") && b == CMessageBox::No
                     && c == CMessageBox::Cancel;
          } },
        { "progressStart", [&] { emit gui.progressStart(); return window.progressDialog() != nullptr; } },
        { "progressUpdate",
          [&] {
              h.f.controller().progressHandler()->setTitle(QStringLiteral("Working"));
              emit gui.progressUpdate();
              return window.progressDialog()->progressInformation().title() == QLatin1String("Working");
          } },
        { "progressFinish", [&] { emit gui.progressFinish(); return window.progressDialog() == nullptr; } },
        { "appOpModeChanged",
          [&] {
              appOpMode = AOM_Rehearse;
              emit gui.appOpModeChanged(AOM_Edit, AOM_Rehearse);
              return window.action(AA_ViewSnapshots)->isEnabled();
          } },
        { "appOnlineModeChanged",
          [&] {
              h.details()->clear();
              openDetailsWindow(h.details(), 5);
              emit gui.appOnlineModeChanged(AOOM_Online, AOOM_Offline);
              return detailsState(h.details()) == QLatin1String("windows 0 restore 1");
          } },
        { "displayPasswordRequest",
          [&] {
              driver.press(QStringLiteral("Cancel"));
              emit gui.displayPasswordRequest();
              return driver.titles.last() == QLatin1String("Password protection");
          } },
        { "passwordStateChanged",
          [&] {
              asked = 0;
              emit gui.passwordStateChanged(true, false);
              return asked > 0; // the navigation buttons asked again
          } },
        { "showPDF",
          [&] {
              emit gui.showPDF(QStringLiteral("/tmp/notes.pdf"));
              return h.desktop.contains(QLatin1String("start xdg-open /tmp/notes.pdf"));
          } },
        { "showHTML",
          [&] {
              // It answers nothing; it is connected (taken apart and made again to see).
              const bool was = QObject::disconnect(&gui, SIGNAL(showHTML(QString)), &window, SLOT(showHTML(QString)));
              connect(&gui, SIGNAL(showHTML(QString)), &window, SLOT(showHTML(QString)));
              return was;
          } },
    };
    QCOMPARE(rows.size(), 23);
    // A second home view: the active view is at position 1, so the buttons look around.
    h.f.addView(DataModel::VT_RemoteView, QStringLiteral("B"), kInUse);
    for (const Row &row : rows)
        QVERIFY2(row.emitAndCheck(), row.name);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));

    // Gone with the window: no receiver of the window is left.
    h.window.reset();
    QVERIFY(!QObject::disconnect(&gui, SIGNAL(showHTML(QString)), nullptr, nullptr));
    QVERIFY(!QObject::disconnect(&gui, SIGNAL(progressStart()), nullptr, nullptr));
    QVERIFY(!QObject::disconnect(&gui, SIGNAL(displayPasswordRequest()), nullptr, nullptr));
}

void TestMainWindow::facadeDrivesTheWindow()
{
    using namespace quorvel::CoreLib::DataTypes;
    GuiFixture bare;
    // Without a main window nothing is driven.
    QVERIFY(!bare.gui().view(nullptr));
    QStringList none;
    QVERIFY(!bare.gui().remoteItemFunctionKeys(1, none, 0));

    WindowHost h;
    CGuiInterface &gui = h.f.gui();
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    // A view that records its hooks; the remote view answers the item questions.
    Views::RecordingViewsOf<DataModel::VT_DeviceManagerView> recording;
    const quint64 a = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("A"), kActive);
    const quint64 remote = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("R"), kInUse);
    Views::AViewBase *view = h.central()->view(a);
    // Views by view key only.
    const CViewKey key(a);
    QCOMPARE(gui.view(&key), view);
    const CDeviceKey device(5);
    QVERIFY(!gui.view(&device));
    QVERIFY(!gui.view(nullptr));
    QVERIFY(standInCalls(view));
    standInCalls(view)->clear();
    const CDeviceChannelKey channel(QStringLiteral("5/1"));
    const CKey *keys[] = { &device, &channel };
    gui.clearSelection(&key);
    gui.select(&key, &device);
    gui.select(&key, keys, 2, false);
    gui.setFocusItem(&key, &channel);
    gui.onCleanChanged(true);
    gui.onIndexChanged(3);
    gui.onCanUndoChanged(true);
    QCOMPARE(*standInCalls(view), QStringList({ "clearSelection", "select 5 true", "select [5,5/1] false", "setFocusItem 5/1",
                                        "updateViewActions", "updateViewActions" }));
    QStringList functionKeys;
    QVERIFY(!gui.remoteItemFunctionKeys(9, functionKeys, a));
    QVERIFY(!gui.remoteItemFunctionKeys(9, functionKeys, remote)); // no item 9 on it
    QVERIFY(functionKeys.isEmpty());

    // The details windows through the window's manager.
    CDeviceDetailsViewDefinition definition(device);
    gui.appendDetailsWidget(&definition, 77, int(Qt::WindowMinimized));
    QPointer<DetailsViews::ADetailsWidget> details = h.details()->find(device);
    QVERIFY(details);
    QVERIFY(details->isHidden());
    QCOMPARE(details->windowState(), Qt::WindowStates(Qt::WindowMinimized));
    gui.showDetailsWidget(device);
    QVERIFY(details->isVisible());
    gui.hideDetailsWidget(device);
    QVERIFY(details->isHidden());
    const ADetailsViewDefinition *held = details->viewDefinition();
    gui.setDetailsWidgetInfo(&definition);
    QCOMPARE(details->viewDefinition(), held); // a window keeps its first definition
    gui.removeDetailsWidget(&definition);
    QVERIFY(!h.details()->find(device));
    gui.removeDetailsWidget(device); // a device key: nothing to do
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!details);

    // The large EQ through the window, activated and opened from the active view.
    const quint64 group = h.f.controller().currentProject()->dataSet().rootGroupTreeId();
    const CGroupPropertyKey eq(group, QStringLiteral("Eq"), 0);
    gui.showLargeEq(eq, QStringLiteral("EQ"));
    QVERIFY(h.central()->firstLargeEqView());
    QCOMPARE(h.central()->activeView(), h.central()->firstLargeEqView());
    QCOMPARE(h.central()->firstLargeEqView()->senderViewId(), a);
    gui.closeLargeEq(eq);
    QVERIFY(!h.central()->firstLargeEqView());
    QCOMPARE(h.central()->activeViewId(), a);
}

void TestMainWindow::dockRule_data()
{
    QTest::addColumn<bool>("userView");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("shown");
    for (int mode : { 1, 2, 3, 4 }) {
        for (bool editable : { false, true }) {
            QTest::addRow("system view, mode %d, editable %d", mode, editable) << false << mode << editable << false;
            const bool shown = mode == 1 || (mode == 2 && editable);
            QTest::addRow("user view, mode %d, editable %d", mode, editable) << true << mode << editable << shown;
        }
    }
}

void TestMainWindow::dockRule()
{
    QFETCH(bool, userView);
    QFETCH(int, mode);
    QFETCH(bool, editable);
    WindowHost h;
    h.window->show();
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), userView ? kInUse : kActive);
    if (userView)
        h.f.addView(DataModel::VT_RemoteView, QStringLiteral("A"), kActive);
    // The home view has no header to edit.
    if (Views::CViewHeader *header = h.central()->activeView()->viewHeader())
        if (QPushButton *edit = header->editButton())
            edit->setChecked(editable);
    h.f.setOpMode(ApplicationOperationMode(mode));
    QFETCH(bool, shown);
    for (CCollapsibleDock *dock : { h.window->deviceDock(), h.window->controlDock(), h.window->propertiesDock() })
        QCOMPARE(dock->isVisible(), shown);
    if (!shown)
        return;
    // Folding the controls dock hides the properties dock and names both in its header.
    CCollapsibleDockHeader *header = h.window->controlDock()->header();
    header->click();
    QVERIFY(!h.window->propertiesDock()->isVisible());
    QCOMPARE(header->text(), QStringLiteral("Controls / Templates / Properties / Tools"));
    header->click();
    QVERIFY(h.window->propertiesDock()->isVisible());
    QCOMPARE(header->text(), QStringLiteral("Controls / Templates"));
}

void TestMainWindow::docksHiddenAsTheViewChanges()
{
    // A remote view with its docks in Configuration mode at the window's smallest size; then
    // Tuning and, at once, View > system check. The central widget gives the docks' space
    // back before the view is laid out, without waiting for the event loop: whatever looks at
    // the view next (a click, a grab) finds it whole, its tab bar's buttons uncut.
    WindowHost h;
    h.window->resize(1130, 564);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kInUse);
    h.f.addView(DataModel::VT_SystemCheckView, QStringLiteral("System check"), kInUse);
    h.f.addView(DataModel::VT_RemoteView, QStringLiteral("A"), kActive);
    h.f.setOpMode(AOM_Edit);
    CCentralWidget *central = h.central();
    const int full = h.window->width();
    QCOMPARE(full, 1130);
    // The docks took their space at once, too.
    QVERIFY(h.window->deviceDock()->isVisible() && h.window->controlDock()->isVisible());
    const int withDocks = central->width();
    QVERIFY2(withDocks < full && withDocks + h.window->deviceDock()->width() + h.window->controlDock()->width() <= full,
             qPrintable(QString::number(withDocks)));

    h.f.setOpMode(AOM_Rehearse);
    QVERIFY(h.window->systemCheckViewItem()->isEnabled());
    h.window->systemCheckViewItem()->trigger();
    auto *view = h.window->findChild<Views::CSystemCheckView *>();
    QVERIFY(view && view->isVisible());
    for (CCollapsibleDock *dock : { h.window->deviceDock(), h.window->controlDock(), h.window->propertiesDock() })
        QVERIFY(!dock->isVisible());
    QCOMPARE(central->geometry(), QRect(0, central->y(), full, central->height()));
    QVERIFY2(view->width() > withDocks, qPrintable(QString::number(view->width())));
    QCOMPARE(view->visibleRegion().boundingRect(), view->rect());
    // Within the view, its own layouts settle as it is shown.
    auto *bar = view->speakerArea()->systemCheckTab()->myTabBar();
    for (QPushButton *button : { bar->calibrateButton(), bar->checkButton(), bar->reportButton() })
        QTRY_VERIFY2_WITH_TIMEOUT(button->isVisible() && button->width() == button->minimumWidth(), qPrintable(button->text()), 1000);
    QCOMPARE(central->width(), full);
}

void TestMainWindow::dockSettings()
{
    SettingsSandbox sandbox;
    QMainWindow host;
    host.resize(1200, 800);
    CApplication::instance()->setMainWindow(&host);
    {
        // Defaults: 5 % and unfolded; a widget is needed before the settings load.
        CCollapsibleDock early(QStringLiteral("Early"), true, nullptr);
        MessageCapture capture;
        early.setSettingsKey(QStringLiteral("RemoteView"), QStringLiteral("EarlyDock"));
        QCOMPARE(capture.texts(QtCriticalMsg), QStringList({ "LOADING SETTINGS IS NOT POSSIBLE BEFORE APPLYING A WIDGET" }));
    }
    {
        CCollapsibleDock dock(QStringLiteral("Fresh"), true, nullptr);
        dock.setWidget(new QWidget);
        dock.setSettingsKey(QStringLiteral("RemoteView"), QStringLiteral("FreshDock"));
        QCOMPARE(dock.sizeShare(), 500u);
        QVERIFY(dock.isContentVisible());
    }
    QSettings().setValue(QStringLiteral("RemoteView/DeviceDockSize"), 2500);
    auto *dock = new CCollapsibleDock(QStringLiteral("Groups / Channels"), true, nullptr);
    auto *content = new QWidget;
    content->setMinimumWidth(40);
    dock->setWidget(content);
    dock->setSettingsKey(QStringLiteral("RemoteView"), QStringLiteral("DeviceDock"));
    host.addDockWidget(Qt::LeftDockWidgetArea, dock);
    host.show();
    // 1200 pixels at a share of 2500: 300 for 100 ms, then the content's own minimum.
    QCOMPARE(content->minimumWidth(), 300);
    QVERIFY(waitUntil([&] { return content->minimumWidth() == 40; }, 2000));
    // Folding sideways: a vertical title bar over a placeholder; the settings follow a hide.
    dock->header()->click();
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    QVERIFY(dock->widget() != content);
    dock->hide();
    QCOMPARE(QSettings().value(QStringLiteral("RemoteView/DeviceDockVisible")).toBool(), false);
    QVERIFY(QSettings().contains(QStringLiteral("RemoteView/DeviceDockSize")));
    dock->show();
    dock->header()->click();
    QCOMPARE(dock->widget(), content);
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    CApplication::instance()->setMainWindow(nullptr);
}

void TestMainWindow::enablingRules()
{
    // A window made online in Configuration follows the rules at once, before any mode change:
    // New, Open, Snapshots and the tuning views' View items are disabled.
    WindowHost h;
    h.window.reset();
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    h.window = std::make_unique<CMainWindow>(&h.f.gui(), CMainWindow::Services());
    CMainWindow &window = *h.window;
    const std::initializer_list<int> ruled = { 6, 7, 8, 9, 10, 11, 12, 13 };
    QCOMPARE(enabledActions(window, ruled).join(QLatin1Char(' ')), QStringLiteral("8 9 10 11 12"));
    QVERIFY(window.serviceViewItem()->isEnabled());
    QVERIFY(!window.tarvexViewItem()->isEnabled() && !window.systemCheckViewItem()->isEnabled());
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    struct Row
    {
        int mode;
        int online;
        const char *enabled; // of 6 to 13
        bool service, tarvex;
    };
    const Row rows[] = {
        { 0, 0, "6 7 8 9 10 11 12", false, false }, { 1, 0, "6 7 8 9 10 11 12", true, false },
        { 2, 0, "8 9 10 11 12 13", false, true },   { 3, 0, "", false, false },
        { 4, 0, "", false, false },                 { 0, 1, "8 9 10 11 12", false, false },
        { 1, 1, "8 9 10 11 12", true, false },      { 2, 1, "8 9 10 11 12 13", false, true },
        { 3, 1, "", false, false },                 { 4, 1, "", false, false },
    };
    for (const Row &row : rows) {
        // The edit actions are enabled by the active view only; each change resets them.
        window.action(AA_Copy)->setEnabled(true);
        window.action(AA_JoinSplit)->setEnabled(true);
        window.action(AA_JoinSplit)->setChecked(true);
        appOpMode = ApplicationOperationMode(row.mode);
        appOnlineMode = ApplicationOnlineOperationMode(row.online);
        window.updateActions();
        const QString where = QStringLiteral("mode %1 online %2").arg(row.mode).arg(row.online);
        QCOMPARE(enabledActions(window, ruled).join(QLatin1Char(' ')), QString::fromLatin1(row.enabled));
        QVERIFY2(window.serviceViewItem()->isEnabled() == row.service, qPrintable(where));
        QVERIFY2(window.tarvexViewItem()->isEnabled() == row.tarvex, qPrintable(where));
        QVERIFY2(window.systemCheckViewItem()->isEnabled() == row.tarvex, qPrintable(where));
        QCOMPARE(enabledActions(window, { 0, 1, 2, 3, 4, 5, 23 }).size(), 7);
        for (QAction *a : window.actions()) {
            if (a->data().toInt() > 24)
                QVERIFY2(!a->isEnabled() && !a->isChecked(), qPrintable(a->text()));
        }
    }
    // The active view enables its own actions last (a stand-in view records the call).
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;
    Views::RecordingViewsOf<DataModel::VT_ServiceView> recording;
    h.f.addView(DataModel::VT_ServiceView, QStringLiteral("Service"), kActive);
    auto *active = h.central()->activeView();
    QVERIFY(active && active->viewId() == quint64(DataModel::VT_ServiceView));
    QVERIFY(standInCalls(active));
    standInCalls(active)->clear();
    window.updateActions();
    QCOMPARE(*standInCalls(active), QStringList({ "updateViewActions" }));
    // A disabled Online action is never disabled by the window; its shortcut only clicks.
    QVERIFY(window.action(AA_Online)->isEnabled());
}

void TestMainWindow::menusAndFullScreen()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QCOMPARE(window.menuBar()->actions().size(), 4);
    QCOMPARE(texts(window.fileMenu()),
             QStringList({ "About Tesk V2", "&New", "&Open...", "Save", "Save as...", "-", "Project settings", "-",
                           "Quit" }));
    QCOMPARE(window.quitItem()->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(window.quitItem()->menuRole(), QAction::QuitRole);
    QCOMPARE(texts(window.viewMenu()),
             QStringList({ "&Home", "Devices", "Groups", "Service", "Snapshots", "Tarvex",
                           "System check && Array verification", "-", "Navigate left", "Navigate right", "-",
                           "Enter Fullscreen" }));
    QCOMPARE(texts(window.windowMenu()), QStringList({ "Minimize", "Zoom", "Preferences" }));
    QCOMPARE(texts(window.helpMenu()), QStringList({ "Help", "-", "Check for updates", "System info" }));
    QCOMPARE(window.windowMenu()->objectName(), QStringLiteral("menuWindow"));
    window.show();
    emit window.viewMenu()->aboutToShow();
    QCOMPARE(window.fullScreenItem()->text(), QStringLiteral("Enter Full Screen"));
    window.fullScreenItem()->trigger();
    QVERIFY(waitUntil([&] { return window.isFullScreen(); }, 2000));
    emit window.viewMenu()->aboutToShow();
    QCOMPARE(window.fullScreenItem()->text(), QStringLiteral("Exit Full Screen"));
    window.fullScreenItem()->trigger();
    QVERIFY(waitUntil([&] { return !window.isFullScreen(); }, 2000));
    window.setMovable(false);
    QCOMPARE(LinuxWindowFunctions::lastMovable, 0);
}

void TestMainWindow::colourToggle()
{
    WindowHost h;
    DataModel::CUserPreferences *preferences = h.f.controller().userPreferences();
    const ColorPalette stored = preferences->graphicsColorPalette();
    const int mode = h.f.gui().colorMode();
    h.window->action(AA_Colors)->trigger();
    QCOMPARE(preferences->graphicsColorPalette() == CP_Day, stored == CP_Night);
    QVERIFY(h.f.gui().colorMode() != mode);
    QVERIFY(!h.window->action(AA_Home)->icon().isNull());
    h.window->action(AA_Colors)->trigger();
    QCOMPARE(preferences->graphicsColorPalette(), stored);
    QCOMPARE(h.f.gui().colorMode(), mode);
}

namespace {

// The tool bar's items as names: "|" a separator, "gap<width>", the action's data or the
// widget's class.
QStringList toolbarItems(CMainToolBar &bar)
{
    QStringList items;
    for (QAction *a : bar.actions()) {
        if (a->isSeparator()) {
            items << QStringLiteral("|");
            continue;
        }
        QWidget *w = bar.widgetForAction(a);
        if (auto *action = qobject_cast<QWidgetAction *>(a); action && w) {
            const QString name = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
            items << (name == QLatin1String("QWidget") ? QStringLiteral("gap%1").arg(w->minimumWidth()) : name);
        } else {
            items << QStringLiteral("action%1").arg(a->data().toInt());
        }
    }
    return items;
}

} // namespace

// The view tabs in the project's stored order (user views between the system views) through
// every mode change, also when the active view is one the new mode blocks (the service view,
// then Tuning: the window activates another view while the mode changes).
void TestMainWindow::tabsKeepTheStoredOrderThroughModes()
{
    using namespace DataModel;
    WindowHost h;
    h.f.setOpMode(AOM_Edit);
    h.f.controller().createUserViews();
    const quint64 view1 = h.f.controller().currentProject()->dataSet().listUserViews(0).value(0);
    QVERIFY(view1 != 0);
    const quint64 view2 = h.f.addView(VT_RemoteView, QStringLiteral("View 2"), kInUse);
    // Right of the service view a view of Tuning only: leaving Configuration from the service
    // view activates it before the bar hears of the mode.
    const QList<quint64> stored{ VT_HomeView,     VT_DeviceManagerView, view2,         VT_ServiceView,
                                 VT_SnapshotView, VT_GroupManagerView,  VT_TarvexView, view1,
                                 VT_SystemCheckView };
    for (int i = 0; i < stored.size(); ++i)
        h.f.setNaviBarIndex(stored.at(i), i);
    QCOMPARE(h.f.viewsByNaviBarIndex(), stored);
    h.window->show();
    CViewSelectBar *bar = h.window->mainToolBar()->viewSelectBar();
    auto shown = [&](ApplicationOperationMode mode) {
        QList<quint64> expected;
        for (const quint64 id : stored) {
            const bool blocked = (id == VT_ServiceView && mode != AOM_Edit)
                || ((id == VT_SnapshotView || id == VT_TarvexView || id == VT_SystemCheckView) && mode != AOM_Rehearse)
                || ((id == VT_DeviceManagerView || id == VT_GroupManagerView) && mode >= AOM_Show);
            if (!blocked)
                expected << id;
        }
        return expected;
    };
    bar->OnAppOpModeChanged(AOM_Edit, AOM_Edit);
    QCOMPARE(bar->tabViewIds(), shown(AOM_Edit));
    for (const ApplicationOperationMode mode : { AOM_Rehearse, AOM_Show, AOM_Rehearse, AOM_Edit }) {
        // Each change from a mode whose own view is active.
        const quint64 own = appOpMode == AOM_Edit ? quint64(VT_ServiceView)
            : appOpMode == AOM_Rehearse          ? quint64(VT_SnapshotView)
                                                 : view2;
        h.central()->activateViewId(own);
        QTRY_COMPARE_WITH_TIMEOUT(h.central()->activeViewId(), own, 2000);
        h.f.setOpMode(mode);
        QCOMPARE(bar->tabViewIds(), shown(mode));
        QCoreApplication::processEvents();
        QCOMPARE(bar->tabViewIds(), shown(mode));
    }
}

// A tab clicked activates its view a moment later; a save that comes first (a shortcut
// typed right after the click) stores the view the bar shows, not the one before it.
void TestMainWindow::viewChosenOnTheBarIsSaved()
{
    WindowHost h;
    const quint64 devices = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"), kActive);
    const quint64 remote = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("View 1"), kInUse);
    QTemporaryDir folder;
    h.dialogAnswers = QStringList({ folder.filePath(QStringLiteral("chosen.teskp")) }); // for Save as
    h.window->show();
    CViewSelectBar *bar = h.window->mainToolBar()->viewSelectBar();
    // The tabs as a mode change lays them out from the records.
    bar->OnAppOpModeChanged(appOpMode, appOpMode);
    QVERIFY2(waitUntil([&] { return bar->isVisible() && bar->Index(devices) >= 0 && bar->Index(remote) >= 0; }, 2000),
             qPrintable(bar->tabTexts().join(QLatin1Char('|'))));
    const auto isActive = [&h](quint64 id) {
        CViewPropertiesRecord view(DataModel::VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        return h.f.controller().getRecord(&view) && view.isActive();
    };
    for (quint64 to : { remote, devices }) {
        const quint64 from = to == remote ? devices : remote;
        QVERIFY(isActive(from));
        const int index = bar->Index(to);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(bar->currentIndex(), index);
        // No event processed between the click and the save.
        QVERIFY(to == remote ? h.window->fileSave() : h.window->fileSaveAs());
        QVERIFY(isActive(to));
        QVERIFY(!isActive(from));
        QCOMPARE(h.central()->activeViewId(), to);
    }
    QCOMPARE(h.fileCalls.filter(QStringLiteral("saveProject")).size(), 2);
}

void TestMainWindow::toolbarItems()
{
    WindowHost h;
    h.window->show();
    CMainToolBar *bar = h.window->mainToolBar();
    QVERIFY(bar);
    QCOMPARE(bar->property("ToolBVer").toInt(), 1);
    QCOMPARE(::toolbarItems(*bar),
             QStringList({ "|", "action2", "|", "action23", "|", "action1", "gap10", "QPushButton", "gap20",
                           "CModeSettingsWidget", "gap20", "CViewSelectBar", "QToolButton", "gap0", "|", "CProjectInfoWidget", "|",
                           "CAppInfoWidget", "|", "CLogoWidget" }));
    auto *mainButton = qobject_cast<QToolButton *>(bar->widgetForAction(h.window->action(AA_MainMenu)));
    QCOMPARE(mainButton->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(mainButton->menu(), bar->mainMenu());
    QStringList mainMenu;
    for (QAction *a : bar->mainMenu()->actions())
        mainMenu << a->text();
    QCOMPARE(mainMenu, QStringList({ "Project", "&New", "&Open...", "Save", "Save as...", "Project settings", "Tesk",
                                     "Preferences" }));
    QStringList helpMenu;
    for (QAction *a : bar->helpMenu()->actions())
        helpMenu << a->text();
    QCOMPARE(helpMenu, QStringList({ "Help", "Check for updates", "System info", "Supported amplifiers", "About Tesk V2" }));
    QCOMPARE(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    QVERIFY(!bar->isMovable() && !bar->isFloatable());
    QVERIFY(!bar->logoWidget()->logoLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(bar->appInfoWidget()->versionLabel()->text(), QStringLiteral("2.20.2"));
}

void TestMainWindow::modeButtons()
{
    WindowHost h;
    h.f.setOpMode(AOM_Edit);
    h.window->show();
    CModeSettingsWidget *modes = h.window->mainToolBar()->modeWidget();
    QVERIFY(modes->configurationButton()->isChecked());
    // A refused request: the button of the mode in force is checked again.
    h.f.controller().refuseModeChanges = true;
    modes->showButton()->click();
    QVERIFY(h.f.log().contains(QLatin1String("refused 3")));
    QVERIFY(modes->configurationButton()->isChecked());
    // The mode's action clicks its button.
    h.window->action(AA_ModeTuning)->trigger();
    QVERIFY(h.f.log().contains(QLatin1String("refused 2")));
    QVERIFY(modes->configurationButton()->isChecked());
    h.f.controller().refuseModeChanges = false;
    // Show modes check Show.
    h.f.setOpMode(AOM_ShowNLock);
    QVERIFY(modes->showButton()->isChecked());
    QCOMPARE(modes->currentSelectedMode(), AOM_Show);
    MessageCapture capture;
    modes->setMode(ApplicationOperationMode(7));
    QCOMPARE(capture.texts(), QStringList({ "setMode unknown mode 7!" }));
    QVERIFY(modes->showButton()->isChecked());
}

// Outside Tuning the Snapshots, Tarvex and System check views are blocked: their View items
// and home tiles name the mode they need, and choosing one anyway (the menu item, the
// shortcut, the tile or its "+") writes the reason into the status bar. In Tuning the same
// shortcut opens the view and writes nothing.
void TestMainWindow::blockedViewsSayWhy()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    for (auto type : { DataModel::VT_SnapshotView, DataModel::VT_TarvexView, DataModel::VT_SystemCheckView })
        h.f.addView(type, QString(), CViewPropertiesRecord::VS_InUse);
    h.f.setOpMode(AOM_Edit);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStatusBar *bar = window.statusBar();
    const QString rule = QStringLiteral("Available in Tuning mode only.");
    QCOMPARE(window.action(AA_ViewSnapshots)->toolTip(),
             QStringLiteral("Snapshots & System settings (%1)\n%2")
                 .arg(QKeySequence(QStringLiteral("Ctrl+Shift+S")).toString(QKeySequence::NativeText), rule));
    QCOMPARE(window.tarvexViewItem()->toolTip(), QStringLiteral("Tarvex\n") + rule);
    QCOMPARE(window.systemCheckViewItem()->toolTip(), QStringLiteral("System check & Array verification\n") + rule);
    QVERIFY(window.viewMenu()->toolTipsVisible());

    auto notice = [&rule](const char *view) {
        return QStringLiteral("%1 cannot be opened in Configuration mode. %2").arg(QLatin1String(view), rule);
    };
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(bar->currentMessage(), notice("Snapshots & System settings"));
    bar->clearMessage();

    QMenu *menu = window.viewMenu();
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Hovering the items sends their (empty) status tips, as a pointer does on its way.
    QTest::mouseMove(menu, menu->actionGeometry(window.tarvexViewItem()).center());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(window.tarvexViewItem()).center());
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), notice("Tarvex"), 2000);
    QCoreApplication::processEvents(); // nothing left behind by the menu clears it
    QCOMPARE(bar->currentMessage(), notice("Tarvex"));
    bar->clearMessage();

    CMiniView *tile = nullptr;
    for (CMiniView *candidate : window.findChildren<CMiniView *>()) {
        if (candidate->viewId() == quint64(DataModel::VT_SystemCheckView))
            tile = candidate;
    }
    QVERIFY(tile);
    QVERIFY(!tile->isEnabled());
    QVERIFY2(tile->toolTip().endsWith(QLatin1Char('\n') + rule), qPrintable(tile->toolTip()));
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(20, tile->height() / 2));
    QCOMPARE(bar->currentMessage(), notice("System check & Array verification"));
    bar->clearMessage();
    auto *plus = tile->findChild<CMiniViewButton *>();
    QVERIFY(plus);
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(bar->currentMessage(), notice("System check & Array verification"));
    bar->clearMessage();

    h.f.setOpMode(AOM_Rehearse);
    QVERIFY(window.action(AA_ViewSnapshots)->isEnabled());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(h.central()->activeView()
                                 && h.central()->activeView()->viewId() == quint64(DataModel::VT_SnapshotView),
                             5000);
    QVERIFY(bar->currentMessage().isEmpty());
}

// The status bar line never changes the window's layout: the central area and the docks keep
// their place and size before, while and after a notice shows (a refused write, a blocked view),
// also when the line's time is up.
void TestMainWindow::noticesKeepTheLayout()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    h.f.addView(DataModel::VT_SnapshotView, QString(), CViewPropertiesRecord::VS_InUse);
    h.f.setOpMode(AOM_Edit);
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStatusBar *bar = window.statusBar();
    auto layout = [&window] {
        QStringList places;
        for (QWidget *part : std::initializer_list<QWidget *>{ window.centralWidget(), window.deviceDock(),
                                                              window.controlDock() }) {
            if (part && part->isVisible())
                places << QStringLiteral("%1 %2,%3 %4x%5")
                              .arg(part->objectName())
                              .arg(part->mapTo(&window, QPoint()).x())
                              .arg(part->mapTo(&window, QPoint()).y())
                              .arg(part->width())
                              .arg(part->height());
        }
        return places.join(QLatin1String("; "));
    };
    // Settled first: the window's own layout pass after it showed.
    QCoreApplication::processEvents();
    const QString before = layout();

    const QString refused = QStringLiteral("Amplifier 7 refused the change of Mute (BadONo).");
    emit h.f.gui().propertyWriteRefused(
        quorvel::CoreLib::DataTypes::CDevicePropertyKey(7, 0, QStringLiteral("Config_Mute")).toString(), refused,
        QStringLiteral("Mute of amplifier 7"));
    QCOMPARE(bar->currentMessage(), refused);
    QCoreApplication::processEvents();
    QCOMPARE(layout(), before);
    // The line's time up (as its timer ends it).
    bar->clearMessage();
    QCoreApplication::processEvents();
    QCOMPARE(layout(), before);

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(bar->currentMessage().startsWith(QStringLiteral("Snapshots & System settings cannot be opened")));
    QCoreApplication::processEvents();
    QCOMPARE(layout(), before);
    bar->clearMessage();
    QCoreApplication::processEvents();
    QCOMPARE(layout(), before);
    QVERIFY(bar->isVisible());
    QToolTip::hideText();
}

void TestMainWindow::onlineSwitch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("interfaces");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("enabled");
    for (int mode : { 1, 2, 3, 4 }) {
        for (int interfaces : { 0, -7 }) {
            const bool enabled = mode < 3 && interfaces == 0;
            QTest::addRow("mode %d, interfaces %d, mode change", mode, interfaces) << mode << interfaces << "mode" << enabled;
            QTest::addRow("mode %d, interfaces %d, offline", mode, interfaces) << mode << interfaces << "offline" << enabled;
            QTest::addRow("mode %d, interfaces %d, interface state", mode, interfaces)
                << mode << interfaces << "interface" << enabled;
        }
    }
}

void TestMainWindow::onlineSwitch()
{
    QFETCH(int, mode);
    QFETCH(int, interfaces);
    QFETCH(QString, event);
    WindowHost h;
    h.window->show();
    CMainToolBar *bar = h.window->mainToolBar();
    QPushButton *online = bar->onlineSwitch();
    QVERIFY(!online->isEnabled()); // disabled at first
    h.f.controller().validInterface = interfaces;
    appOpMode = ApplicationOperationMode(mode);
    if (event == QLatin1String("mode"))
        bar->OnAppOpModeChanged(AOM_Edit, appOpMode);
    else if (event == QLatin1String("offline"))
        bar->OnAppOnlineModeChanged(AOOM_Online, AOOM_Offline);
    else
        bar->OnDataChanged(DT_Interface, QStringLiteral("1"), DataModel::VM_Status, QVariant());
    QFETCH(bool, enabled);
    QCOMPARE(online->isEnabled(), enabled);
    // Going Online leaves the enabled state; the switch shows the online mode.
    bar->OnAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
    QCOMPARE(online->isEnabled(), enabled);
    QVERIFY(online->isChecked());
    bar->OnAppOnlineModeChanged(AOOM_Online, AOOM_Offline);
    QVERIFY(!online->isChecked());
    // The Online action's shortcut only clicks the switch: nothing while it is disabled.
    SignalRecorder requests(&h.f.gui());
    h.f.controller().refuseModeChanges = true;
    h.window->action(AA_Online)->trigger();
    QCOMPARE(requests.only({ "requestAppOnlineModeChange" }).size(), enabled ? 1 : 0);
}

void TestMainWindow::projectInformation()
{
    WindowHost h;
    h.window->show();
    CProjectInfoWidget *info = h.window->mainToolBar()->projectInfoWidget();
    info->setMinimumWidth(400); // wider than the names may become
    auto setName = [&](const QString &name) {
        DataModel::CProjectInfoRecord record;
        record.setProjectName(name);
        record.setAuthorName(name + QStringLiteral(" Author"));
        record.setProcessModifyProject(false);
        h.f.controller().setRecord(record.uniqueId(), &record);
    };
    setName(QStringLiteral("Gig"));
    QCOMPARE(info->projectNameLabel()->text(), QStringLiteral("Gig"));
    QCOMPARE(info->projectNameLabel()->toolTip(), QString());
    QCOMPARE(info->authorNameLabel()->text(), QStringLiteral("Gig Author"));
    const QString longName = QStringLiteral("The very long name of a project that no tool bar can show whole");
    setName(longName);
    const QLabel *label = info->projectNameLabel();
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= CProjectInfoWidget::m_maxTextWidth);
    QCOMPARE(label->toolTip(), longName);
    // The lock symbols by the password state.
    auto symbols = [&] {
        return QStringLiteral("%1%2").arg(info->lockedSymbol()->isHidden() ? "" : "locked")
                                     .arg(info->unlockedSymbol()->isHidden() ? "" : "unlocked");
    };
    QCOMPARE(symbols(), QString());
    emit h.f.gui().passwordStateChanged(true, false);
    QCOMPARE(symbols(), QStringLiteral("locked"));
    emit h.f.gui().passwordStateChanged(true, true);
    QCOMPARE(symbols(), QStringLiteral("unlocked"));
    emit h.f.gui().passwordStateChanged(false, true);
    QCOMPARE(symbols(), QString());
    // Through the controller, the protection as it is: a password set in clear text is known to
    // whoever set it; Show locks it again until it is typed.
    DataModel::CProjectInfoRecord password;
    password.setPasswordClearText(QStringLiteral("secret"));
    h.f.controller().setRecord(password.uniqueId(), &password);
    QCOMPARE(symbols(), QStringLiteral("unlocked"));
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online; // Show asks for nothing then
    h.f.controller().setProjectModified(false);
    h.f.controller().onRequestAppOpModeChange(AOM_Show);
    QCOMPARE(appOpMode, AOM_Show);
    QCOMPARE(symbols(), QStringLiteral("locked"));
    QVERIFY(h.f.controller().unlockPassword(QStringLiteral("secret")));
    QCOMPARE(symbols(), QStringLiteral("unlocked"));
    appOnlineMode = AOOM_Offline;
}

void TestMainWindow::widerWindowWidensTheSelectBar()
{
    WindowHost h;
    h.window->resize(1130, 564);
    h.window->show();
    CMainToolBar *bar = h.window->mainToolBar();
    // The widths the tool bar's layout gives its items, the select bar's left out.
    auto widths = [&] {
        QList<int> out;
        for (int i = 0; i < bar->layout()->count(); ++i) {
            QLayoutItem *item = bar->layout()->itemAt(i);
            if (item->widget() != bar->viewSelectBar())
                out << item->geometry().width();
        }
        return out;
    };
    // Settled: every shown item but the select bar at the width it asks for (the hidden views'
    // button is hidden while the bar has room for every tab).
    auto settledAt = [&](int toolbarWidth) {
        if (bar->width() != toolbarWidth)
            return false;
        for (int i = 0; i < bar->layout()->count(); ++i) {
            QLayoutItem *item = bar->layout()->itemAt(i);
            if (item->widget() && item->widget()->isHidden())
                continue;
            if (item->widget() != bar->viewSelectBar() && item->geometry().width() != item->sizeHint().width())
                return false;
        }
        return true;
    };
    QVERIFY(waitUntil([&] { return settledAt(h.window->width()); }, 2000));
    const QList<int> before = widths();
    const int barBefore = bar->viewSelectBar()->width();
    const int toolbarBefore = bar->width();
    h.window->resize(1430, 564);
    const bool settled = waitUntil([&] { return bar->viewSelectBar()->width() > barBefore && widths() == before; }, 2000);
    auto text = [](const QList<int> &list) {
        QStringList t;
        for (int v : list)
            t << QString::number(v);
        return t.join(QLatin1Char(','));
    };
    QVERIFY2(settled, qPrintable(QStringLiteral("%1 -> %2, bar %3 -> %4")
                                     .arg(text(before), text(widths()))
                                     .arg(barBefore)
                                     .arg(bar->viewSelectBar()->width())));
    QVERIFY(bar->width() > toolbarBefore);
    QCOMPARE(bar->viewSelectBar()->width() - barBefore, bar->width() - toolbarBefore);
}

namespace {
// Counts the layout requests an object gets.
struct LayoutRequests : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};
} // namespace

// A tool bar whose view tabs fold into the menu of hidden views settles: once fitted it asks
// its layout nothing more (it set and reset its items at every fit, each setting asked the
// layout again, and the tool bar fitted itself for ever, thousands of times a second).
void TestMainWindow::narrowToolBarSettles()
{
    WindowHost h;
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    for (const char *name : { "Front fill and side hangs", "Delay towers", "Stage left", "Stage right", "Monitors" })
        h.f.addView(DataModel::VT_RemoteView, QString::fromLatin1(name), kInUse);
    h.window->resize(1024, 700);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    h.f.setOpMode(AOM_Edit);
    CMainToolBar *bar = h.window->mainToolBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->hiddenViewsButton() && bar->hiddenViewsButton()->isVisible(), 2000);
    LayoutRequests requests;
    bar->installEventFilter(&requests);
    // Quiet for a tenth of a second, once what the show asked has come through.
    const auto quiet = [&] {
        requests.count = 0;
        QTest::qWait(100);
        return requests.count == 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(quiet(), 3000);
    bar->removeEventFilter(&requests);
    QVERIFY(bar->appInfoWidget()->isVisible() && bar->logoWidget()->isVisible());
}

// A first start's remote view in Configuration: the side docks an eighth of the window's width
// or more, the properties below the controls a third of its height or more, for as long as
// the user leaves them (after the forced minimum of the first show has gone).
void TestMainWindow::docksOpenAtUsableSize()
{
    WindowHost h;
    h.window->resize(1920, 1080);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    h.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kInUse);
    h.f.addView(DataModel::VT_RemoteView, QStringLiteral("View 1"), kActive);
    h.f.setOpMode(AOM_Edit);
    QTRY_VERIFY_WITH_TIMEOUT(h.window->propertiesDock()->isVisible(), 2000);
    QWidget *properties = h.window->propertiesDock()->widget();
    QWidget *devices = h.window->deviceDock()->widget();
    QWidget *controls = h.window->controlDock()->widget();
    auto sizes = [&] {
        return QStringLiteral("devices %1 wide, controls %2 wide, properties %3 high")
            .arg(devices->width())
            .arg(controls->width())
            .arg(properties->height());
    };
    auto usable = [&] {
        return devices->width() * 8 >= 1920 && controls->width() * 8 >= 1920 && properties->height() * 3 >= 1080;
    };
    QVERIFY2(waitUntil(usable, 2000), qPrintable(sizes()));
    QVERIFY(waitUntil([&] { return properties->minimumHeight() < 1080 / 3; }, 2000)); // the forced minimum is gone
    QCoreApplication::processEvents();
    QVERIFY2(usable(), qPrintable(sizes()));
}

void TestMainWindow::geometryChild()
{
    const QByteArray role = qgetenv("TESK_GEOMETRY_CHILD");
    if (role.isEmpty())
        QSKIP("runs as the child process of geometryAcrossRuns");
    const QString folder = QString::fromLocal8Bit(qgetenv("TESK_GEOMETRY_SETTINGS"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    GuiFixture f;
    CMainWindow window(&f.gui());
    if (role == "write") {
        window.setGeometry(keptGeometry());
        return; // the destructor stores the geometry
    }
    std::printf("size %d %d\n", window.width(), window.height());
    std::fflush(stdout);
}

void TestMainWindow::geometryAcrossRuns()
{
    QTemporaryDir settings;
    auto run = [&](const char *role) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESK_GEOMETRY_CHILD"), QLatin1String(role));
        env.insert(QStringLiteral("TESK_GEOMETRY_SETTINGS"), settings.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("geometryChild") });
        if (!child.waitForFinished(60000))
            child.kill();
        return QString::fromLocal8Bit(child.readAllStandardOutput());
    };
    run("write");
    const QString kept = QStringLiteral("size %1 %2").arg(keptGeometry().width()).arg(keptGeometry().height());
    QVERIFY2(run("read").contains(kept), "the geometry did not come back");
}

void TestMainWindow::stateSavedWithoutWaitingForTheDisk()
{
    using Controller::CAppSettings;
    WindowHost h;
    // In place of the fixture controller's own writer, and gone before the settings' folder.
    auto owned = std::make_unique<HeldSettingsSync>();
    HeldSettingsSync *held = owned.get();
    const auto writer = std::make_unique<Controller::CSettingsWriter>(std::move(owned));
    CAppSettings::setWriter(writer.get());
    const auto uninstall = qScopeGuard([] { CAppSettings::setWriter(nullptr); });
    h.window->setGeometry(keptGeometry());
    h.window->show();

    // The writer is in a sync held for a second, and so is every other sync of the disk.
    HeldDiskSync disk;
    {
        CAppSettings settings;
        settings.setValue(QStringLiteral("Kept/Key"), 1);
    }
    QVERIFY(held->waitUntilBegun(1, 5000));
    QElapsedTimer clock; // monotonic
    clock.start();
    h.window.reset(); // its end saves the window's state
    const qint64 endMs = clock.elapsed();
    QVERIFY2(endMs < 50, qPrintable(QStringLiteral("%1 ms, %2 disk syncs held").arg(endMs).arg(disk.held())));

    // A window made at once reads the state saved, before it is in the file.
    {
        CMainWindow again(&h.f.gui());
        QCOMPARE(again.size(), keptGeometry().size());
    }
    disk.release();
    held->release();
    QVERIFY(writer->waitForWrites(5000));
    QSettings file;
    QVERIFY(!file.value(QStringLiteral("MainWindow/Geometry")).toByteArray().isEmpty());
    QCOMPARE(file.value(QStringLiteral("Kept/Key")).toInt(), 1);
}

void TestMainWindow::closing()
{
    WindowHost h;
    CMainWindow &window = *h.window;
    window.show();
    h.f.controller().setProjectModified(true);
    openDetailsWindow(h.details(), 5);
    // Cancel keeps the window open.
    ModalDriver driver;
    driver.press(QStringLiteral("Cancel"));
    QVERIFY(!window.close());
    QVERIFY(driver.done());
    QVERIFY(window.isVisible());
    QCOMPARE(detailsState(h.details()), QStringLiteral("windows 1 restore 0"));
    // No closes without saving, and forgets the details windows.
    driver.press(QStringLiteral("No"));
    QVERIFY(window.close());
    QVERIFY(driver.done());
    QCOMPARE(detailsState(h.details()), QStringLiteral("windows 0 restore 0"));
    QVERIFY(!h.fileCalls.contains(QStringLiteral("saveProject")));
    // A second close is not asked again.
    window.show();
    QVERIFY(window.close());
    QCOMPARE(driver.titles.size(), 2);
}

TESK_GUI_TEST_MAIN(TestMainWindow)
