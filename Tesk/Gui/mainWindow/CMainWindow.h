#pragma once

// CMainWindow: the application's one main window. It owns the application actions and the
// menu bar, the main tool bar, the central widget that holds every view, three collapsible
// docks for the remote-view editor's tools, the manager of the floating details windows and
// the progress dialog. It turns the facade's requests and notifications into dialogs and
// widget updates, runs the project file commands and keeps its geometry.
// One class over files by concern: CMainWindow.cpp (construction, docks, connections),
// CMainWindowActions.cpp (actions, menus, enabling), CMainWindowRequests.cpp (requests and
// notifications), CMainWindowFiles.cpp (file commands), CMainWindowSettings.cpp (settings,
// closing, window behaviour).

#include "ApplicationMode.h"
#include "DataType.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CMessageBox.h"
#include "Gui/mainWindow/AFileDialogs.h"
#include "Gui/mainWindow/AppAction.h"
#include "Gui/mainWindow/CRefusalLine.h"
#include "Gui/StandIns/CProjectFiles.h"
#include "WebUpdateMode.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CRemId.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QShortcut;

namespace quorvel::Gui {
class CQuorvelStyle;
class CRemoteActionData;
} // namespace quorvel::Gui

namespace P7742::GUI {

class CCentralWidget;
class CCollapsibleDock;
class CMainToolBar;

namespace DetailsViews {
class CDetailsWidgetManager;
}
namespace Dialogs::ProgressDialog {
class CProgressDialog;
}

class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;

    // The window's roads to the outside that tests replace; empty ones get the real ones.
    struct Services
    {
        std::unique_ptr<AFileDialogs> fileDialogs;
        std::unique_ptr<AProjectFiles> projectFiles;
        // Actions for values the window makes none for (Export and Import), brought by
        // whatever exports or imports: taken as children, their data set to the value. One
        // for a value the window has an action for already is dropped.
        std::vector<std::pair<AppAction, std::unique_ptr<QAction>>> extraActions;
    };

    // gui is not owned and outlives the window. The window registers itself with the
    // application object first, then builds its parts.
    explicit CMainWindow(CGuiInterface *gui, Services services = Services(), QWidget *parent = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());
    // Disconnects from the facade and stores the geometry.
    ~CMainWindow() override;

    CGuiInterface *gui() const { return m_gui; }
    // The file dialogs every view of the window asks through (never null).
    AFileDialogs *fileDialogs() const { return m_services.fileDialogs.get(); }
    // Null for values without an action (36, 37 and the unused ones).
    QAction *action(AppAction value) const;
    CCentralWidget *getCentralWidget() const;
    DetailsViews::CDetailsWidgetManager *detailsWidgetManager() const { return m_detailsWidgetManager; }
    CCollapsibleDock *deviceDock() const { return m_deviceDock; }
    CCollapsibleDock *controlDock() const { return m_controlDock; }
    CCollapsibleDock *propertiesDock() const { return m_propertiesDock; }
    // Null until it is built (and checked at every use).
    CMainToolBar *mainToolBar() const { return m_mainToolBar; }
    Dialogs::ProgressDialog::CProgressDialog *progressDialog() const;
    // The menus of the menu bar and the window's own View items.
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *windowMenu() const { return m_windowMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QAction *fullScreenItem() const { return m_fullScreenAction; }
    QAction *quitItem() const { return m_quitAction; }
    QAction *serviceViewItem() const { return m_serviceViewAction; }
    QAction *tarvexViewItem() const { return m_tarvexViewAction; }
    QAction *systemCheckViewItem() const { return m_systemCheckViewAction; }

    // Whether the project password blocks the action (view id null: project-wide); with
    // ask, the password is asked for first.
    bool isPasswordProtected(bool ask, const QVariant &viewId) const;
    void showLargeEq(const CKey &key, const QString &title);
    void closeLargeEq(const CKey &key);
    // The docks follow the active view, the mode and the view's edit button.
    void updateDockWidgetVisibility();
    // The enabling rules of the actions over the modes and the active view.
    void updateActions();
    // When the current mode blocks the view: the status bar says so and names the mode the
    // view needs, and the answer is true; otherwise nothing is shown.
    bool showBlockedViewNotice(quint64 viewId);
    // How long the status line and the pointer's tip hold a refused write's notice.
    static constexpr int kRefusalNoticeMs = 12000;
    // No context menu for the tool bar and the docks.
    QMenu *createPopupMenu() override;

    // --- file commands (CMainWindowFiles.cpp) ---
    // Yes (saved), No or Cancel (also when the save failed or the box was closed).
    void requestSaveModifiedProject(CMessageBox::StandardButton &button);
    bool fileNew();
    bool fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void fileAmpPropertiesOpen();
    void fileAmpPropertiesSaveAs();

    // --- settings (CMainWindowSettings.cpp) ---
    void readSettings();
    void writeSettings();
    // The window's geometry inside the available area of a screen (its logical pixels): a first
    // start (wanted empty) takes most of a large screen, a restored one keeps its size and place
    // as far as they fit; never smaller than the minimum size, itself bounded by the screen.
    static QSize boundedMinimumSize(const QRect &available);
    static QRect fittedGeometry(const QRect &wanted, const QRect &available);

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr);
    void onControlDockVisbilityChanged(bool visible);
    void onActiveViewChanged(quint64 oldView, quint64 newView);
    void onActiveViewEditOverwriteEnabled(bool enabled, quint64 viewId);
    void setMovable(bool movable);

    // File dialogs: path receives the chosen file; open leaves it unchanged and save as
    // empties it when cancelled.
    void displayOpenRequest(QString &path, QString kind, QString filters = QString());
    void displaySaveAsRequest(QString &path, QString kind, QString filters = QString());
    bool fileOpen(const QString &path);
    void fileAmpPropertiesOpen(const QString &path);
    // The command-line file (the application passes it).
    void FileOpenCommandLine(const QString &path);
    void FileAmpPropertiesOpenCommandLine(const QString &path);
    void onActionProjectNew();
    void onActionProjectOpen();
    void onActionProjectSave();
    void onActionProjectSaveAs();
    void onActionProjectSettings();

    // --- actions (CMainWindowActions.cpp) ---
    void onNavigationHome();
    void onPreferencesDialog(int tab = 0);
    void onSystemInfoDialog();
    void OnAboutDialog();
    void OnSupportedAmplifiersDialog();
    void toggleColorMode();
    void onWebSearch(bool checked = false);
    void showHelp();
    void onActionMacMinimizeTriggered(bool checked = false);
    void onActionQuitTriggered(bool checked = false);
    void onActionMacZoomTriggered(bool checked = false);
    void onActionMacFullScreenTriggered(bool checked = false);
    void onActionMacServiceViewTriggered(bool checked = false);
    void onActionMacAPViewTriggered(bool checked = false);
    void onActionMacSysCheckViewAction(bool checked = false);
    void onMacViewMenuOnAboutToShow();

    // --- requests and notifications (CMainWindowRequests.cpp) ---
    void displayMessage(QString messageText, QString title, P7742::GUI::CMessageBoxButtons::StandardButtons &buttons,
                        P7742::Controller::AGuiInterface::MessageType type);
    void displayPropertiesTable(QString messageText, QString title,
                                P7742::GUI::CMessageBoxButtons::StandardButtons &buttons,
                                P7742::Controller::AGuiInterface::MessageType type,
                                QList<quorvel::CoreLib::DataTypes::CKey> properties);
    void displayInterfaceError(QString interfaceName, QString errorMessage,
                               P7742::Controller::AGuiInterface::IfcErrDialogButton &clickedButton);
    void displayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId &key,
                                      quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode,
                                      P7742::GUI::CMessageBoxButtons::StandardButtons &buttons);
    void displayRemoteItemConflict(QList<quint64> conflictedItemList);
    void onWuPrivateNetworkSettings(P7742::Controller::WebUpdate::WebUpdateMode &updateMode, int &daysBetweenWebSearch);
    // The web update's offer of a newer application, run modally.
    void onDisplayApplicationUpdate(const P7742::Controller::AGuiInterface::AppUpdateOffer &offer);
    void onSaveModifiedProjectRequest(P7742::GUI::CMessageBoxButtons::StandardButtons &answer);
    void displayPasswordRequest();
    void showPDF(QString path);
    void showHTML(QString html);
    void onProgressStart();
    void onProgressUpdate();
    void onProgressFinish();
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onPasswordStateChanged(bool pwEnabled, bool lockState);
    void onDataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void onDataAddedList(P7742::DataType dataType, QVariantList ids);
    void onDataChangedList(P7742::DataType dataType, QVariantList ids, qulonglong changes);
    void updateWindowTitle();
    // While a project opens (until its password is accepted and the questions of its start
    // mode are answered) the window shows nothing of it: no central area, no view tabs, no
    // project header, the title as it was.
    void withholdProject(bool withheld);
    void onRemoteAction(quorvel::Gui::CRemoteActionData &data);
    void onRemoteTryAction(quorvel::Gui::CRemoteActionData &data);
    // A write the amplifier refused: said in the status line (kRefusalNoticeMs; with the
    // refusals told before it meanwhile, all of them named by their briefs) and in the info bar
    // of the open details window of its channel or device, else at the pointer, where the user
    // operated the control; during a drag once its button is let go (a tip shown meanwhile
    // goes with the next move).
    void onPropertyWriteRefused(const QString &propertyKey, const QString &text, const QString &brief = QString());
    void onRemoteItemSelectionChanged(const QList<quint64> &ids);
    void onRequestAppOpModeChange(P7742::ApplicationOperationMode newMode);
    void onRequestAppOnlineModeChange(bool online = false);

signals:
    void remoteItemAdded(qulonglong id, QVariant v = QVariant());
    void remoteItemAboutToBeRemoved(qulonglong id, QVariant v = QVariant());
    void remoteItemRemoved(qulonglong id, QVariant v = QVariant());

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // CMainWindow.cpp
    void createCentralWidget();
    void createDockWidgets();
    // Lays the shown window out at once after its docks came or went.
    void applyDockLayout();
    void CreateMainToolbar();
    // The facade's 23 connections, made (true) or removed, from one table.
    void connectFacade(bool connect);
    // CMainWindowRequests.cpp: a change notice's effects beside the central widget's.
    void windowDataChanged(P7742::DataType dataType, const QVariant &id, qulonglong changes, const QVariant &v);
    // CMainWindowActions.cpp
    void createMacMenu();
    void createActions();
    void addActionsToMacMenu();
    // CMainWindowBlockedViews.cpp
    // The View items that open a view, with the view's id.
    std::vector<std::pair<QAction *, quint64>> viewItems() const;
    void createBlockedViewNotices();
    // The blocked-view shortcuts are on exactly while their items are off.
    void updateBlockedViewShortcuts();
    // CMainWindowRequests.cpp
    // Runs a modal dialog with the arrow cursor and its help going to the facade.
    void runModal(QDialog &dialog, bool helpAndCursor);
    // CMainWindowFiles.cpp
    // The start path of a file dialog for the kind; open: an existing folder gets "/." and
    // the kind, save: "Untitled" with the kind.
    QString startPath(const QString &kind, bool forSave) const;
    // The view the view bar shows as chosen, active before a save stores the views.
    void applyPendingViewChoice();
    // Asks to save a modified project; false when the command is to stop.
    bool mayReplaceProject();
    void openProjectSettingsDialog();

    CGuiInterface *m_gui;
    Services m_services;
    QHash<int, QAction *> m_actions; // children
    DetailsViews::CDetailsWidgetManager *m_detailsWidgetManager = nullptr; // child
    CCollapsibleDock *m_deviceDock = nullptr;     // child
    CCollapsibleDock *m_controlDock = nullptr;    // child
    CCollapsibleDock *m_propertiesDock = nullptr; // child
    QPointer<Dialogs::ProgressDialog::CProgressDialog> m_progressDialog;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_minimizeAction = nullptr;
    QAction *m_zoomAction = nullptr;
    QAction *m_serviceViewAction = nullptr;
    QAction *m_tarvexViewAction = nullptr;
    QAction *m_systemCheckViewAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_quitAction = nullptr; // the File menu's last item
    CMainToolBar *m_mainToolBar = nullptr; // child
    bool m_projectWithheld = false; // true only while a project opens
    std::vector<std::pair<QAction *, QShortcut *>> m_blockedViewShortcuts; // the View item, its child shortcut
    // A refusal's text for the pointer, waiting for the mouse button of a drag to be let go.
    QString m_pointerNotice;
    // The status line's text of the refusals that come together.
    CRefusalLine m_refusalLine { kRefusalNoticeMs };
};

// The main window; null before it registered itself with the application object.
CMainWindow *GetMainWindow();
// The main window's shortcut of an action in native text, as tooltips show it; empty without
// a main window, the action or a shortcut.
QString actionShortcutText(AppAction value);
// The modes a view of the type may be opened in, as a sentence for tool tips and the status
// bar; empty for types that no mode blocks.
QString viewModeRuleText(int viewType);

} // namespace P7742::GUI
