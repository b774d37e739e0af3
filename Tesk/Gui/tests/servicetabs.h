#pragma once

// The service tabs' suite: its includes, the shipping driver the cases stand on, and the test
// class, whose cases are in tst_servicetabs.cpp and servicetabs_comparison.cpp.
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetDelegate.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetModel.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetTab.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetTabBar.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetView.h"
#include "dataTypes/CDeviceKey.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/serviceData.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareActionEditor.h"
#include "Gui/Views/Tabs/PropertiesTab/AmplifierPropertyControls.h"
#include "Gui/Views/Tabs/PropertiesTab/CAmplifierPropertiesEditor.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "Gui/CDevicePasswordValidator.h"
#include "CPushButton.h"
#include <QLineEdit>
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierDelegate.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierModel.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierView.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTabBar.h"
#include <QMenu>
#include <QScopeGuard>
#include <QStandardItemModel>
#include "CQuorvelStyle.h"
#include <QPainter>
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierNoticeTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierNoticeTabBar.h"
#include "FakeRemoteModule.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareModel.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareTab.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareTabBar.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareView.h"
#include "Gui/Views/Tabs/ServicePortsTab/CInfoButtonEditor.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsModelDelegate.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsModelEditor.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsStatusDelegate.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTab.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTabBar.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTableModel.h"

#include <QComboBox>
#include <QSet>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <limits>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::ServicePortsTab;
using namespace P7742::GUI::Views::Tabs::AmplifierPresetTab;
using namespace P7742::GUI::Views::Tabs::FirmwareTab;
using P7742::DataModel::CFirmwareRecord;
using P7742::DataModel::CDevicePropertyRecord;
using P7742::DataModel::CServicePortsRecord;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace ServiceTabsTest {

inline std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver;

inline quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!driver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return driver.get();
}

} // namespace ServiceTabsTest

using ServiceTabsTest::shippingDriver;

class TestServiceTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { ServiceTabsTest::driver.reset(); }

    void portRowsAndCount();
    void portModelCell_data();
    void portModelCell();
    void portModelChoice();
    void portStatusSymbols_data();
    void portStatusSymbols();
    void portInfoAfterSort();
    void portSelectionClears();

    void presetSlotNames();
    void presetRowsFollowAmplifiers();
    void presetDifferences();
    void presetSortKeepsSelection();
    void presetMarker();
    void presetButtons_data();
    void presetButtons();
    void presetActions();
    void presetMonitoring();

    void firmwareTable();
    void firmwareActionStates();
    void firmwareUpdateButton();

    void propertiesNotice();
    void propertyControlTable();
    void propertyRangeFill_data();
    void propertyRangeFill();
    void comparisonModel();
    void propertyEditorControls();
    void comparisonDelegate();
    void comparisonView();
    void comparisonTabBar();

    // servicetabs_comparison.cpp: the comparison tab and the properties host.
    void comparisonTabCommands();
    void comparisonTabFilterAndMonitoring();
    void comparisonCopy();
    void comparisonPasteOrder();
    void comparisonPaste_data();
    void comparisonPaste();
    void comparisonPasteRefused();
    void propertiesHostChoice();
    void comparisonScreenshots_data();
    void comparisonScreenshots();
};
