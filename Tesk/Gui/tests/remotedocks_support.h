#pragma once

// The remote-view docks' suite (tst_remotedocks.cpp, remotedocks_items.cpp): the main window
// over the fixture with an active remote view, and the test functions of the second file.

#include "GuiFixture.h"
#include "ModalDriver.h"
#include "RecordingProjectFiles.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include "Controller/P7742Globals.h"
#include "DataModel/view.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CCollapsibleDock.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/RemoteView/Dock/CControlItemArea.h"
#include "Gui/Views/RemoteView/Dock/CDeviceItemArea.h"
#include "Gui/Views/RemoteView/Dock/CRemoteItemArea.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace RemoteDocksSupport {

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::RemoteView::Dock;
using DataModel::CViewPropertiesRecord;

constexpr int kActive = CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse;

// The main window over the fixture, with a remote view "R" active (edit button as asked).
struct DockHost
{
    explicit DockHost(bool withRemoteView = true, quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = nullptr)
        : f(options(driver))
    {
        CMainWindow::Services services;
        services.fileDialogs = std::make_unique<ScriptedFileDialogs>(&dialogCalls, &dialogAnswers);
        services.projectFiles = std::make_unique<RecordingProjectFiles>(&fileCalls, &fileResults);
        window = std::make_unique<CMainWindow>(&f.gui(), std::move(services));
        f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), withRemoteView ? 0 : kActive);
        if (withRemoteView)
            viewId = f.addView(DataModel::VT_RemoteView, QStringLiteral("R"), kActive);
    }
    ~DockHost() { appOpMode = AOM_Undefined; }
    static GuiFixture::Options options(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
    {
        GuiFixture::Options o;
        o.driver = driver;
        return o;
    }

    template<class T> T *area(CCollapsibleDock *dock) const { return qobject_cast<T *>(dock->widget()); }
    CDeviceItemArea *deviceArea() const { return area<CDeviceItemArea>(window->deviceDock()); }
    CControlItemArea *controlArea() const { return area<CControlItemArea>(window->controlDock()); }
    CRemoteItemArea *remoteArea() const { return area<CRemoteItemArea>(window->propertiesDock()); }
    Views::RemoteView::CRemoteView *remote() const
    {
        return qobject_cast<Views::RemoteView::CRemoteView *>(window->getCentralWidget()->activeView());
    }
    void setEditable(bool on) const
    {
        if (QPushButton *edit = remote()->viewHeader()->editButton())
            edit->setChecked(on);
    }
    // The window shown at 1200 x 800 in Configuration mode, the remote view in edit state.
    bool editOnScreen()
    {
        window->resize(1200, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        f.setOpMode(AOM_Edit);
        setEditable(true);
        return true;
    }
    // The items on the active remote view.
    int itemCount() const { return remote()->canvas()->remoteScene()->itemList().size(); }

    SettingsSandbox settings;
    GuiFixture f;
    QStringList dialogCalls, dialogAnswers, fileCalls;
    QHash<QString, int> fileResults;
    std::unique_ptr<CMainWindow> window;
    quint64 viewId = 0;
};

// The driver's next modal: its label texts go to texts, then "OK" is pressed.
inline void readLabelsThenOk(ModalDriver &driver, QStringList &texts)
{
    driver.act([&texts](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>())
            texts << label->text();
    });
    driver.press(QStringLiteral("OK"));
}

} // namespace RemoteDocksSupport

// The single- and multi-item properties (remotedocks_items.cpp).
namespace RemoteDockItems {
void singleItemValuesAndAccess();
void singleItemEdits();
void singleItemPictures();
void singleItemTargets(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void multiItemRowsAndValues();
void multiItemEdits();
void propertiesDockFollowsNotices();
} // namespace RemoteDockItems

// Editing faders through the Properties dock (remotedocks_editing.cpp).
namespace RemoteDockEditing {
void unboundFaderAgrees(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void newFaderLabelColour(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void faderScaleFollowsLimits(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void wheelScrollsTheDock(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void twoFadersSelected(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void typedGeometryIsStoredAsTyped(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
} // namespace RemoteDockEditing

// The templates trees and dock (remotedocks_templates.cpp).
namespace RemoteDockTemplates {
void templatesTreeModel();
void templatesPlaceAndCollect();
void templatesDockActions();
void templatesTreeTakesDelete();
} // namespace RemoteDockTemplates

// Golden screenshots of the docks' pages (remotedocks_screenshots.cpp).
namespace RemoteDockShots {
void dockScreenshotsData();
void dockScreenshots(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
} // namespace RemoteDockShots
