#pragma once

// The main window suite: the window over the fixture with scripted file dialogs, recorded
// project files and a recording desktop launcher, the details-window helpers, and the test
// class, whose cases live in tst_mainwindow.cpp (construction, the facade, the docks, actions,
// menus, the bars and mode switches, sizes, geometry and closing) and mainwindow_requests.cpp
// (the controller's messages and requests, the data notifications and the title, the file
// dialogs and the save question).

#include "GuiFixture.h"
#include "RecordingLauncher.h"
#include "RecordingProjectFiles.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include "DataModel/view.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Gui/CDesktopLauncher.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceKey.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using DataModel::CViewPropertiesRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;

namespace MainWindowTest {

inline constexpr int kInUse = CViewPropertiesRecord::VS_InUse;
inline constexpr int kActive = CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse;

// The window over the fixture with scripted file dialogs and recorded project files, in
// settings of its own.
struct WindowHost
{
    WindowHost()
    {
        CMainWindow::Services services;
        services.fileDialogs = std::make_unique<ScriptedFileDialogs>(&dialogCalls, &dialogAnswers);
        services.projectFiles = std::make_unique<RecordingProjectFiles>(&fileCalls, &fileResults);
        window = std::make_unique<CMainWindow>(&f.gui(), std::move(services));
        previousLauncher = installDesktopLauncher(std::make_unique<RecordingLauncher>(&desktop));
    }
    ~WindowHost()
    {
        window.reset();
        installDesktopLauncher(std::move(previousLauncher));
    }
    CCentralWidget *central() const { return window->getCentralWidget(); }
    DetailsViews::CDetailsWidgetManager *details() const { return window->detailsWidgetManager(); }

    SettingsSandbox settings;
    GuiFixture f;
    QStringList dialogCalls, dialogAnswers, fileCalls, desktop;
    QHash<QString, int> fileResults;
    std::unique_ptr<CMainWindow> window;
    std::unique_ptr<ADesktopLauncher> previousLauncher;
};

// Opens the details window of the device through the window's manager (not shown).
inline void openDetailsWindow(DetailsViews::CDetailsWidgetManager *manager, quint16 device)
{
    const CDeviceDetailsViewDefinition definition{ CDeviceKey(device) };
    manager->append(&definition, 0, nullptr);
}

// "windows <open> restore <entries>" of the window's manager.
inline QString detailsState(const DetailsViews::CDetailsWidgetManager *manager)
{
    return QStringLiteral("windows %1 restore %2").arg(manager->list().size()).arg(manager->restoreData().size());
}

} // namespace MainWindowTest

using namespace MainWindowTest;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void facadeConnections();
    void facadeDrivesTheWindow();
    void dockRule_data();
    void dockRule();
    void docksHiddenAsTheViewChanges();
    void dockSettings();
    void enablingRules();
    void menusAndFullScreen();
    void colourToggle();
    void messages_data();
    void messages();
    void passwordLoop();
    void protectedProjectDeclinedShowsNothing();
    void failedOpenKeepsTheProject_data();
    void failedOpenKeepsTheProject();
    void progressAndDetailsWindows();
    void refusedWriteNotice();
    void refusalLineCountsRecentRefusals();
    void dataNotificationsAndTitle();
    void fileDialogs();
    void saveQuestion();
    void viewChosenOnTheBarIsSaved();
    void tabsKeepTheStoredOrderThroughModes();
    void toolbarItems();
    void modeButtons();
    void blockedViewsSayWhy();
    void noticesKeepTheLayout();
    void onlineSwitch_data();
    void onlineSwitch();
    void projectInformation();
    void widerWindowWidensTheSelectBar();
    void narrowToolBarSettles();
    void docksOpenAtUsableSize();
    void geometryChild();
    void geometryAcrossRuns();
    void stateSavedWithoutWaitingForTheDisk();
    void closing(); // last: an accepted close stays accepted for the process
};
