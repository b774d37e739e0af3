#pragma once

// The service tabs' suite: its includes, the shipping driver the cases stand on, and the test
// class, whose cases are in tst_servicetabs.cpp, servicetabs_comparison.cpp and
// servicetabs_goldens.cpp.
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

// The preset tab over the working project, its preset records answered from a store and
// announced to the tab as the controller would.
struct PresetRig
{
    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    CAmplifierPresetTab tab;
    TabPump pump{ { &tab } };

    QString id(quint16 device) const { return QString::number(device); }
    void put(quint16 device, const QString &name, int record, const QVariant &value, bool loaded = true)
    {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        r.setKey(CDevicePropertyKey(device, 0, name, quint16(record)));
        r.setValue(value);
        r.setFlags(loaded ? DataModel::DPF_Loaded : DataModel::DevicePropertyFlags());
        store.put(r);
    }
    // A slot stored (state 1) or empty (0) with its name, announced as added.
    void slot(quint16 device, int record, const QString &name, int state = 1, bool loaded = true)
    {
        put(device, QStringLiteral("Preset_PresetName"), record, name, loaded);
        put(device, QStringLiteral("Preset_PresetState"), record, state, loaded);
        pump.added(DT_DeviceProperty, CDevicePropertyKey(device, 0, QStringLiteral("Preset_PresetName"), quint16(record)).toString());
    }
    // Changes the stored value and announces the change.
    void change(quint16 device, const QString &name, int record, const QVariant &value)
    {
        put(device, name, record, value);
        pump.changed(DT_DeviceProperty, CDevicePropertyKey(device, 0, name, quint16(record)).toString(),
                     CDevicePropertyRecord::M_Value);
    }
    QStringList column0() const
    {
        QStringList names;
        for (int row = 0; row < tab.model()->rowCount(); ++row)
            names << tab.model()->index(row, 0).data().toString();
        return names;
    }
    void select(const QList<int> &rows)
    {
        QItemSelection selection;
        for (const int row : rows)
            selection.select(tab.model()->index(row, 0), tab.model()->index(row, tab.model()->columnCount() - 1));
        tab.view()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Enabled buttons as "SRBC" with "-" for a disabled one.
    QString buttons() const
    {
        CAmplifierPresetTabBar *bar = tab.myTabBar();
        QString text;
        text += bar->saveButton()->isEnabled() ? 'S' : '-';
        text += bar->loadButton()->isEnabled() ? 'R' : '-';
        text += bar->backupAndLoadButton()->isEnabled() ? 'B' : '-';
        text += bar->clearButton()->isEnabled() ? 'C' : '-';
        return text;
    }
};

// Stores a port in the working project, as the service-port scan does.
inline void addPort(GuiFixture &f, const QString &name, DeviceType model, const QList<DeviceType> &choice = {},
             int status = 1)
{
    CServicePortsRecord record;
    record.setPort(name);
    record.setModel(model);
    record.setModelChoice(choice);
    record.setStatus(DataModel::ServicePortStatus(QFlag(status)));
    DataModel::CServiceData *data = f.controller().currentProject()->dataSet().serviceData();
    auto port = std::make_unique<DataModel::CServicePortData>(record);
    QVERIFY(data->addServicePort(port.get()));
    port.release(); // the data set's now
}

// Stores an amplifier firmware in the working project, as the firmware list does; its id.
inline QString addFirmware(GuiFixture &f, DeviceType model, const QString &version, CFirmwareRecord::Availability availability,
                    int progress = -1)
{
    CFirmwareRecord record;
    record.setModel(model);
    record.setVersion(version);
    record.setAvailability(availability);
    record.setProgress(progress);
    CFirmwareRecord *stored = f.controller().currentProject()->dataSet().serviceData()->addAmplifierFirmware(record);
    return stored ? stored->uniqueId().toString() : QString();
}

// Gives the project's Tovan the status (found, not connected, by default) and the modules
// its address, 192.0.2.15.
inline void setTovanStatus(ProjectFixture &p, P7742::DataModel::DeviceStatusFlags flags =
                                                  P7742::DataModel::DeviceStatusFlags(P7742::DataModel::DS_Found))
{
    P7742::DataModel::CDeviceRecord status(P7742::DataModel::CDeviceRecord::M_Status);
    status.setStatus(flags);
    p.controller().setRecord(QVariant(uint(p.tovan)), &status);
    for (auto *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                          static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        module->answers.insert(QStringLiteral("deviceInfo"), true);
        module->answers.insert(QStringLiteral("deviceInfo.address"), QStringLiteral("192.0.2.15:50014"));
    }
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
    void presetBatchAddedAsOneByOne();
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
    void comparisonModelRemovesByRuns();
    void propertyEditorControls();
    void comparisonDelegate();
    void comparisonView();
    void comparisonTabBar();

    // servicetabs_comparison.cpp: the comparison tab and the properties host.
    void comparisonTabCommands();
    void comparisonBatchAddedAsOneByOne();
    void comparisonTabFilterAndMonitoring();
    void comparisonCopy();
    void comparisonPasteOrder();
    void comparisonPaste_data();
    void comparisonPaste();
    void comparisonPasteRefused();
    void propertiesHostChoice();
    void comparisonSwitchAndSelectionCells();
    void comparisonScreenshots_data();
    void comparisonScreenshots();

    // servicetabs_goldens.cpp: the other tabs' pictures.
    void serviceTabScreenshots_data();
    void serviceTabScreenshots();
};
