// The main window's actions: the action table with texts, shortcuts and icons, the menu bar,
// the enabling rules over the modes and the active view, and the window's own handlers.
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CController.h"
#include "Controller/CHelpContentManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "CQuorvelStyle.h"
#include "DataModel/userPreferences.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CMainToolBar.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Dialogs/CPreferencesDialog.h"
#include "Gui/Dialogs/CSystemInfoDialog.h"
#include "Gui/platform/LinuxWindowFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

#include <iterator>
#include <vector>

namespace P7742::GUI {

namespace {

enum ActionFlag : unsigned int {
    AF_None = 0,
    AF_WindowWide = 0x1,
    AF_Checkable = 0x2,
    AF_NoIconInMenu = 0x4,
    AF_PreferencesRole = 0x8,
    AF_ApplicationWide = 0x10, // its shortcut works in every window of the application
};

struct ActionRow
{
    AppAction value;
    const char *text;
    const char *shortcut;             // portable text; null for none
    QKeySequence::StandardKey standard; // UnknownKey for none
    unsigned int flags;
    const char *toolTip;              // %1: the shortcut in native text
    const char *slot;                 // the window's handler; null when others bind it
};

#define TR(text) QT_TRANSLATE_NOOP("P7742::GUI::CMainWindow", text)
constexpr auto None = QKeySequence::UnknownKey;
constexpr unsigned int W = AF_WindowWide;

// Every action the window creates (36 and 37 have none), in value order.
constexpr ActionRow kActions[] = {
    { AA_Help, TR("Help"), nullptr, QKeySequence::HelpContents, W, nullptr, nullptr },
    { AA_HelpMenu, TR("&Help"), nullptr, None, AF_Checkable, TR("Open the Help menu."), nullptr },
    { AA_Home, TR("&Home"), "Ctrl+Shift+H", None, AF_NoIconInMenu, TR("Return to Home view. (%1)"), "onNavigationHome()" },
    { AA_NavigateLeft, TR("Navigate left"), "Meta+Shift+Tab", None, W, nullptr, nullptr },
    { AA_NavigateRight, TR("Navigate right"), "Meta+Tab", None, W, nullptr, nullptr },
    { AA_Preferences, TR("Preferences"), nullptr, QKeySequence::Preferences, W | AF_PreferencesRole,
      TR("Open the Preferences dialog. (%1)"), "onPreferencesDialog()" },
    { AA_ProjectNew, TR("&New"), nullptr, QKeySequence::New, W, nullptr, "onActionProjectNew()" },
    { AA_ProjectOpen, TR("&Open..."), nullptr, QKeySequence::Open, W, nullptr, "onActionProjectOpen()" },
    { AA_ProjectSave, TR("Save"), nullptr, QKeySequence::Save, W, nullptr, "onActionProjectSave()" },
    { AA_ProjectSaveAs, TR("Save as..."), nullptr, None, W, nullptr, "onActionProjectSaveAs()" },
    { AA_ProjectSettings, TR("Project settings"), nullptr, None, W, nullptr, "onActionProjectSettings()" },
    { AA_ViewDevices, TR("Devices"), "Ctrl+Shift+D", None, W, nullptr, nullptr },
    { AA_ViewGroups, TR("Groups"), "Ctrl+Shift+G", None, W, nullptr, nullptr },
    { AA_ViewSnapshots, TR("Snapshots"), "Ctrl+Shift+S", None, W, nullptr, nullptr },
    { AA_ModeConfiguration, TR("Configuration mode"), "Alt+C", None, W, nullptr, nullptr },
    { AA_ModeTuning, TR("Tuning mode"), "Alt+T", None, W, nullptr, nullptr },
    { AA_ModeShow, TR("Show mode"), "Alt+S", None, W, nullptr, nullptr },
    { AA_Online, TR("Online"), "Alt+O", None, W, nullptr, nullptr },
    { AA_CheckForUpdates, TR("Check for updates"), nullptr, None, W, nullptr, "onWebSearch(bool)" },
    { AA_SystemInfo, TR("System info"), nullptr, None, W, nullptr, "onSystemInfoDialog()" },
    { AA_SupportedAmplifiers, TR("Supported amplifiers"), nullptr, None, W, nullptr, "OnSupportedAmplifiersDialog()" },
    { AA_About, TR("About %1"), nullptr, None, W, nullptr, "OnAboutDialog()" },
    { AA_Colors, TR("&Colors"), "Ctrl+B", None, W | AF_NoIconInMenu, nullptr, "toggleColorMode()" },
    { AA_MainMenu, TR("&Main"), nullptr, None, AF_NoIconInMenu, TR("Open the main menu."), nullptr },
    { AA_Add, TR("Add"), "Ctrl+Shift++", None, W, nullptr, nullptr },
    { AA_AlignLeft, TR("Align left"), nullptr, None, W, nullptr, nullptr },
    { AA_AlignHCenter, TR("Align H center"), nullptr, None, W, nullptr, nullptr },
    { AA_AlignRight, TR("Align right"), nullptr, None, W, nullptr, nullptr },
    { AA_AlignTop, TR("Align top"), nullptr, None, W, nullptr, nullptr },
    { AA_AlignVCenter, TR("Align V center"), nullptr, None, W, nullptr, nullptr },
    { AA_AlignBottom, TR("Align bottom"), nullptr, None, W, nullptr, nullptr },
    { AA_Copy, TR("Copy"), nullptr, QKeySequence::Copy, W | AF_ApplicationWide, nullptr, nullptr },
    { AA_Cut, TR("Cut"), nullptr, QKeySequence::Cut, W, nullptr, nullptr },
    { AA_Delete, TR("Delete"), nullptr, None, W, nullptr, nullptr }, // Delete and Backspace, below
    { AA_Escape, TR("Escape"), "Escape", None, W, nullptr, nullptr },
    { AA_JoinSplit, TR("Join"), "Ctrl+G", None, W | AF_Checkable, nullptr, nullptr },
    { AA_New, TR("&New"), "Ctrl+Shift+N", None, W, nullptr, nullptr },
    { AA_Paste, TR("Paste"), nullptr, QKeySequence::Paste, W | AF_ApplicationWide, nullptr, nullptr },
    { AA_Print, TR("Print"), nullptr, QKeySequence::Print, W, nullptr, nullptr },
    { AA_Redo, TR("Redo"), nullptr, QKeySequence::Redo, W, nullptr, nullptr },
    { AA_Remove, TR("Remove"), nullptr, None, W, nullptr, nullptr },
    { AA_Reset, TR("Reset"), nullptr, None, W, nullptr, nullptr },
    { AA_SameSize, TR("Same size"), nullptr, None, W, nullptr, nullptr },
    { AA_SelectAll, TR("SelectAll"), nullptr, QKeySequence::SelectAll, W, nullptr, nullptr },
    { AA_SpaceEvenlyH, TR("Space evenly H"), nullptr, None, W, nullptr, nullptr },
    { AA_SpaceEvenlyV, TR("Space evenly V"), nullptr, None, W, nullptr, nullptr },
    { AA_Undo, TR("Undo"), nullptr, QKeySequence::Undo, W, nullptr, nullptr },
    { AA_ZoomIn, TR("Zoom in"), nullptr, QKeySequence::ZoomIn, W, nullptr, nullptr },
    { AA_ZoomOut, TR("Zoom out"), nullptr, QKeySequence::ZoomOut, W, nullptr, nullptr },
    { AA_ZoomReset, TR("Zoom reset"), "Ctrl+0", None, W, nullptr, nullptr },
};

struct IconRow
{
    AppAction value;
    const char *path;
};

constexpr IconRow kIcons[] = {
    { AA_Home, ":/images/Toolbar/homeView_16x16.png" },
    { AA_MainMenu, ":/images/Toolbar/hamburger_16x16.png" },
    { AA_HelpMenu, ":/images/Toolbar/help_16x16.png" },
    { AA_Help, ":/images/Toolbar/help_16x16.png" },
    { AA_ProjectNew, ":/images/HomeView/ProjectManagement/projectNew_24x24.png" },
    { AA_ProjectOpen, ":/images/HomeView/ProjectManagement/projectOpen_24x24.png" },
    { AA_ProjectSave, ":/images/HomeView/ProjectManagement/projectSave_24x24.png" },
    { AA_ProjectSaveAs, ":/images/HomeView/ProjectManagement/projectSaveAs_24x24.png" },
    { AA_ProjectSettings, ":/images/HomeView/ProjectManagement/projectSettings_24x24.png" },
    { AA_Preferences, ":/images/Toolbar/preferences_16x16.png" },
    { AA_CheckForUpdates, ":/images/Toolbar/webSearch_16x16.png" },
    { AA_SystemInfo, ":/images/Toolbar/systemInfo_16x16.png" },
    { AA_SupportedAmplifiers, ":/images/Toolbar/supportedAmplifier_16x16.png" },
    { AA_About, ":/images/Toolbar/about_16x16.png" },
};

// The menus' AppAction items; -1 is a separator, -2 to -5 the window's own View items.
constexpr int kSeparator = -1, kService = -2, kTarvex = -3, kSystemCheck = -4, kFullScreen = -5;
constexpr int kFileItems[] = { AA_About, AA_ProjectNew, AA_ProjectOpen, AA_ProjectSave, AA_ProjectSaveAs, kSeparator,
                               AA_ProjectSettings };
constexpr int kViewItems[] = { AA_Home,    AA_ViewDevices,  AA_ViewGroups,    kService,  AA_ViewSnapshots,
                               kTarvex,    kSystemCheck,    kSeparator,       AA_NavigateLeft, AA_NavigateRight,
                               kSeparator, kFullScreen };
constexpr int kHelpItems[] = { AA_Help, kSeparator, AA_CheckForUpdates, AA_SystemInfo };

// The enabling rules in their order: the actions and whether they are enabled in a mode.
struct EnablingRow
{
    std::vector<int> actions;
    bool (*enabled)(int opMode, int onlineMode);
};

bool isShow(int mode)
{
    return mode == AOM_Show || mode == AOM_ShowNLock;
}

const EnablingRow kEnabling[] = {
    { { AA_Preferences, AA_Home, AA_Help, AA_HelpMenu, AA_MainMenu, AA_NavigateLeft, AA_NavigateRight },
      [](int, int) { return true; } },
    { { AA_ViewDevices, AA_ViewGroups }, [](int mode, int) { return !isShow(mode); } },
    { { AA_ViewSnapshots }, [](int mode, int) { return mode == AOM_Rehearse; } },
    { { kService }, [](int mode, int) { return mode == AOM_Edit; } },
    { { kTarvex, kSystemCheck }, [](int mode, int) { return mode == AOM_Rehearse; } },
    { { AA_ProjectNew, AA_ProjectOpen },
      [](int mode, int online) { return (mode == AOM_MonitoringOff || mode == AOM_Edit) && online == AOOM_Offline; } },
    { { AA_ProjectSave, AA_ProjectSaveAs, AA_ProjectSettings }, [](int mode, int) { return !isShow(mode); } },
};
#undef TR

} // namespace

void CMainWindow::createMacMenu()
{
    QMenuBar *bar = menuBar();
    m_fileMenu = bar->addMenu(tr("File"));
    m_viewMenu = bar->addMenu(tr("View"));
    m_windowMenu = bar->addMenu(tr("Window"));
    m_windowMenu->setObjectName(QStringLiteral("menuWindow"));
    m_helpMenu = bar->addMenu(tr("Help"));
    m_minimizeAction = new QAction(tr("Minimize"), m_windowMenu);
    m_minimizeAction->setObjectName(QStringLiteral("actionMinimize"));
    m_minimizeAction->setShortcut(QKeySequence(tr("Ctrl+M")));
    m_zoomAction = new QAction(tr("Zoom"), m_windowMenu);
    m_zoomAction->setObjectName(QStringLiteral("actionZoom"));
    connect(m_minimizeAction, &QAction::triggered, this, &CMainWindow::onActionMacMinimizeTriggered);
    connect(m_zoomAction, &QAction::triggered, this, &CMainWindow::onActionMacZoomTriggered);
    // Where the system gives the application no menu of its own with a Quit item, the File
    // menu ends with one.
    m_quitAction = new QAction(tr("Quit"), m_fileMenu);
    m_quitAction->setObjectName(QStringLiteral("actionQuit"));
    m_quitAction->setShortcut(QKeySequence::Quit);
    m_quitAction->setShortcutContext(Qt::ApplicationShortcut);
    m_quitAction->setMenuRole(QAction::QuitRole);
    connect(m_quitAction, &QAction::triggered, this, &CMainWindow::onActionQuitTriggered);
}

void CMainWindow::createActions()
{
    const QMetaObject *meta = metaObject();
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    for (const ActionRow &row : kActions) {
        auto *a = new QAction(this);
        QString text = tr(row.text);
        if (row.value == AA_About)
            text = text.arg(QCoreApplication::applicationName());
        a->setText(text);
        a->setData(int(row.value));
        if (row.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        else if (row.standard != None)
            a->setShortcut(QKeySequence(row.standard));
        if (row.value == AA_Delete)
            a->setShortcuts({ QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace) });
        a->setCheckable(row.flags & AF_Checkable);
        a->setIconVisibleInMenu(!(row.flags & AF_NoIconInMenu));
        if (row.flags & AF_PreferencesRole)
            a->setMenuRole(QAction::PreferencesRole);
        if (row.flags & AF_ApplicationWide)
            a->setShortcutContext(Qt::ApplicationShortcut);
        if (row.toolTip) {
            const QString tip = tr(row.toolTip);
            a->setToolTip(tip.contains(QLatin1String("%1")) ? tip.arg(a->shortcut().toString(QKeySequence::NativeText))
                                                            : tip);
        }
        if (row.flags & AF_WindowWide)
            addAction(a);
        m_actions.insert(int(row.value), a);
    }
    for (auto &[value, extra] : m_services.extraActions) {
        if (extra == nullptr || m_actions.contains(int(value)))
            continue;
        extra->setParent(this);
        extra->setData(int(value));
        m_actions.insert(int(value), extra.release());
    }
    m_services.extraActions.clear();
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    for (const ActionRow &row : kActions) {
        if (row.slot == nullptr)
            continue;
        const QMetaMethod slot = meta->method(meta->indexOfSlot(row.slot));
        if (slot.isValid())
            connect(m_actions.value(int(row.value)), triggered, this, slot);
        else
            qWarning("CMainWindow: no handler %s", row.slot);
    }
}

void CMainWindow::addActionsToMacMenu()
{
    auto fill = [this](QMenu *menu, const int *items, int count) {
        for (int i = 0; i < count; ++i) {
            const int item = items[i];
            if (item == kSeparator) {
                menu->addSeparator();
            } else if (item == kService) {
                m_serviceViewAction = menu->addAction(P7742Text::viewName(DataModel::VT_ServiceView));
                connect(m_serviceViewAction, &QAction::triggered, this, &CMainWindow::onActionMacServiceViewTriggered);
            } else if (item == kTarvex) {
                m_tarvexViewAction = menu->addAction(P7742Text::viewName(DataModel::VT_TarvexView));
                connect(m_tarvexViewAction, &QAction::triggered, this, &CMainWindow::onActionMacAPViewTriggered);
            } else if (item == kSystemCheck) {
                QString name = P7742Text::viewName(DataModel::VT_SystemCheckView);
                m_systemCheckViewAction = menu->addAction(name.replace(QLatin1Char('&'), QLatin1String("&&")));
                connect(m_systemCheckViewAction, &QAction::triggered, this, &CMainWindow::onActionMacSysCheckViewAction);
            } else if (item == kFullScreen) {
                m_fullScreenAction = menu->addAction(tr("Enter Fullscreen"));
                m_fullScreenAction->setShortcut(QKeySequence(tr("Meta+Ctrl+F")));
                connect(m_fullScreenAction, &QAction::triggered, this, &CMainWindow::onActionMacFullScreenTriggered);
            } else if (QAction *a = action(AppAction(item))) {
                menu->addAction(a);
            }
        }
    };
    fill(m_fileMenu, kFileItems, int(std::size(kFileItems)));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_quitAction);
    fill(m_viewMenu, kViewItems, int(std::size(kViewItems)));
    m_windowMenu->addAction(m_minimizeAction);
    m_windowMenu->addAction(m_zoomAction);
    if (QAction *preferences = action(AA_Preferences))
        m_windowMenu->addAction(preferences);
    fill(m_helpMenu, kHelpItems, int(std::size(kHelpItems)));
    connect(m_viewMenu, &QMenu::aboutToShow, this, &CMainWindow::onMacViewMenuOnAboutToShow);
}

void CMainWindow::updateActions()
{
    const int mode = appOpMode, online = appOnlineMode;
    for (const EnablingRow &row : kEnabling) {
        const bool enabled = row.enabled(mode, online);
        for (int item : row.actions) {
            QAction *a = item == kService ? m_serviceViewAction
                : item == kTarvex         ? m_tarvexViewAction
                : item == kSystemCheck    ? m_systemCheckViewAction
                                          : action(AppAction(item));
            if (a)
                a->setEnabled(enabled);
        }
    }
    updateBlockedViewShortcuts();
    for (QAction *a : actions()) {
        if (a->data().toInt() > AA_EditActionsAbove) {
            a->setEnabled(false);
            a->setChecked(false);
        }
    }
    CCentralWidget *central = getCentralWidget();
    if (Views::AViewBase *active = central ? central->activeView() : nullptr)
        active->updateViewActions();
}

void CMainWindow::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    for (const IconRow &row : kIcons) {
        if (QAction *a = action(row.value))
            a->setIcon(QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(row.path))));
    }
    if (m_mainToolBar)
        m_mainToolBar->UpdateStyleSettings(style);
}

void CMainWindow::onNavigationHome()
{
    setFocus(Qt::OtherFocusReason);
    Views::AViewBase::setActive(DataModel::VT_HomeView, true);
}

void CMainWindow::onPreferencesDialog(int tab)
{
    if (isPasswordProtected(true, QVariant()))
        return;
    Dialogs::PreferencesDialog::CPreferencesDialog dialog(this);
    dialog.setActiveTab(tab);
    runModal(dialog, false);
}

void CMainWindow::onSystemInfoDialog()
{
    Dialogs::SystemInfoDialog::CSystemInfoDialog dialog(this);
    dialog.exec();
}

void CMainWindow::OnAboutDialog()
{
    const QAction *about = action(AA_About);
    const QString text =
        tr("<p>%1 version %2</p>").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()) +
        tr("<p>Copyright Quorvel GmbH. All rights reserved.</p>"
           "<p>See the <a href=\"%1/LicensesAndCredits.htm\">licensing "
           "details.</a></p>"
           "<p><a href=\"https://www.quorvel.com\">www.quorvel.com</a></p>")
            .arg(QStringLiteral("qthelp://%1/quorveldocs").arg(QLatin1String(Controller::CHelpContentManager::kHelpNamespace)));
    CMessageBox::StandardButtons buttons = CMessageBox::Ok;
    displayMessage(text, about ? about->text() : QString(), buttons, Controller::AGuiInterface::MT_Message);
}

void CMainWindow::OnSupportedAmplifiersDialog()
{
    static const char *const models[] = {
        "Quorvel Tovan V1.00.01 or higher", "Quorvel Pessa V1.10.00 or higher", "Quorvel Ulvo V1.12.00 or higher",
        "Quorvel Wendo V1.12.00 or higher", "Quorvel Mirra V2.21 or higher",    "Quorvel Kelo  V1.08 or higher",
        "Quorvel Holma (with display) V4.16 or higher", "Quorvel Vantor V1.00 or higher",
    };
    QStringList lines;
    for (const char *model : models)
        lines << tr(model);
    const QString text = tr("<p>The following amplifier firmware is required for full remote functionality:</p>") +
        QStringLiteral("<p>%1</p>").arg(lines.join(QStringLiteral("<br><br>"))) +
        tr("<p>Any previous version of the firmware can be updated to the required version.</p>") +
        tr("<p>Click <a href=\"/P7742_FirmwareTab.htm\">here</a> to learn how to update the firmware.</p>");
    const QAction *supported = action(AA_SupportedAmplifiers);
    CMessageBox::StandardButtons buttons = CMessageBox::Ok;
    displayMessage(text, supported ? supported->text() : QString(), buttons, Controller::AGuiInterface::MT_NoIcon);
}

void CMainWindow::toggleColorMode()
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (controller == nullptr || controller->userPreferences() == nullptr)
        return;
    DataModel::CUserPreferences preferences(*controller->userPreferences());
    if (preferences.graphicsColorPalette() == 1) {
        m_gui->setColorMode(quorvel::Gui::CQuorvelStyle::CM_Night);
        preferences.setGraphicsColorPalette(CP_Night);
    } else {
        m_gui->setColorMode(quorvel::Gui::CQuorvelStyle::CM_Day);
        preferences.setGraphicsColorPalette(CP_Day);
    }
    controller->updateUserPreferences(&preferences);
}

void CMainWindow::onWebSearch(bool)
{
    if (m_gui == nullptr)
        return;
    emit m_gui->webSearchFirmwareChanged(TID_FirmwareFiles, true);
    emit m_gui->webSearchAll();
}

void CMainWindow::showHelp()
{
    if (m_gui)
        m_gui->emitHelpRequest(QStringLiteral("/P7742_ToolBar_Home.htm"));
}

void CMainWindow::onActionMacMinimizeTriggered(bool)
{
    if (!isMinimized())
        showMinimized();
}

// The application's own quit: its close event closes this window first, which asks about
// unsaved work and may refuse; only then the event loop ends.
void CMainWindow::onActionQuitTriggered(bool)
{
    QCloseEvent quit;
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

void CMainWindow::onActionMacZoomTriggered(bool)
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void CMainWindow::onActionMacFullScreenTriggered(bool)
{
    toggleMainWindowMacFullScreen(this);
}

void CMainWindow::onActionMacServiceViewTriggered(bool)
{
    Views::AViewBase::setActive(DataModel::VT_ServiceView, true);
}

void CMainWindow::onActionMacAPViewTriggered(bool)
{
    Views::AViewBase::setActive(DataModel::VT_TarvexView, true);
}

void CMainWindow::onActionMacSysCheckViewAction(bool)
{
    Views::AViewBase::setActive(DataModel::VT_SystemCheckView, true);
}

void CMainWindow::onMacViewMenuOnAboutToShow()
{
    if (m_fullScreenAction)
        m_fullScreenAction->setText(isMainWindowMacFullScreen(this) ? tr("Exit Full Screen") : tr("Enter Full Screen"));
}

} // namespace P7742::GUI
