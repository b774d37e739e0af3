#pragma once

// The remote-view docks' test class. Its cases live in tst_remotedocks.cpp (the dock areas and
// their tabs, the selection hand-over, the groups and tools tabs, the control palette, the
// channels tab) and remotedocks_properties.cpp (the properties table: its rows and lists, the
// view's set, the model, delegate and editors, the dock's page); the other sources' cases are
// forwarded to their namespaces (remotedocks_support.h).

#include "remotedocks_support.h"

#include "CRemoteDriver.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <memory>

class TestRemoteDocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The shipping driver beside the program, where the remote library reads it.
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }
    void tabContentButton();
    void areaTabs();
    void selectionHandOver();
    void groupsFollowTheRecords();
    void manageButtonsFollowActions();
    void manageIconsFollowColourMode();
    void paletteLayout();
    void paletteModeGate_data();
    void paletteModeGate();
    void paletteClickAddsOneUndoableItem();
    void paletteDragStart();
    void paletteDragPayload();
    void retiredTypeButton();
    void propertiesRows();
    void propertiesRowLists();
    void commonDropDownLists();
    void relativeDefaults();
    void choiceHelpers();
    void localUnitRecord();
    void channelsListed();
    void channelsMonitoredWhileShown();
    void channelsOfAClosedProjectGoAsOneRange();
    void channelsOfAnOpenedProjectComeAsOneRange();
    void channelsAddToView();
    void viewProperties();
    void propertiesModelChoosesTheSet();
    void propertiesModelCellsAndRefreshes();
    void propertiesDelegateAndEditor();
    void propertiesDockShowsTheView();
    void singleItemValuesAndAccess() { RemoteDockItems::singleItemValuesAndAccess(); }
    void singleItemEdits() { RemoteDockItems::singleItemEdits(); }
    void singleItemPictures() { RemoteDockItems::singleItemPictures(); }
    void singleItemTargets() { RemoteDockItems::singleItemTargets(m_driver.get()); }
    void multiItemRowsAndValues() { RemoteDockItems::multiItemRowsAndValues(); }
    void multiItemEdits() { RemoteDockItems::multiItemEdits(); }
    void propertiesDockFollowsNotices() { RemoteDockItems::propertiesDockFollowsNotices(); }
    void unboundFaderAgrees() { RemoteDockEditing::unboundFaderAgrees(m_driver.get()); }
    void newFaderLabelColour() { RemoteDockEditing::newFaderLabelColour(m_driver.get()); }
    void faderScaleFollowsLimits() { RemoteDockEditing::faderScaleFollowsLimits(m_driver.get()); }
    void wheelScrollsTheDock() { RemoteDockEditing::wheelScrollsTheDock(m_driver.get()); }
    void twoFadersSelected() { RemoteDockEditing::twoFadersSelected(m_driver.get()); }
    void typedGeometryIsStoredAsTyped() { RemoteDockEditing::typedGeometryIsStoredAsTyped(m_driver.get()); }
    void templatesTreeModel() { RemoteDockTemplates::templatesTreeModel(); }
    void templatesPlaceAndCollect() { RemoteDockTemplates::templatesPlaceAndCollect(); }
    void templatesDockActions() { RemoteDockTemplates::templatesDockActions(); }
    void templatesTreeTakesDelete() { RemoteDockTemplates::templatesTreeTakesDelete(); }
    void dockScreenshots_data() { RemoteDockShots::dockScreenshotsData(); }
    void dockScreenshots() { RemoteDockShots::dockScreenshots(m_driver.get()); }

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};
