#pragma once

// The system views' suite: its fixtures and the test class, whose cases live in
// tst_systemviews.cpp (the device manager and the service view) and systemviews_checks.cpp
// (the Tarvex, snapshot and system check views, the noise area and the report).

#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "MonitoringProbe.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/P7742Globals.h"
#include "DataModel/projectSettings.h"
#include "Gui/Dialogs/CDeviceEditDialog.h"
#include "Gui/Views/Tabs/CDevicesTabConnected.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "Gui/Views/Tabs/CDevicesTabUnassigned.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/Tabs/CChannelsTabBar.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesTab.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/CDevicePropertiesDisabledTab.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/StandIns/CStandInTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesTab.h"
#include "Gui/Views/ServiceView/CFileDeviceArea.h"
#include "Gui/Views/ServiceView/CRemoteArea.h"
#include "Gui/Views/ServiceView/CServiceDetailsArea.h"
#include "Gui/Views/ServiceView/CServiceDeviceArea.h"
#include "Gui/Views/ServiceView/CServiceView.h"
#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/Views/SnapshotView/CSnapshotDetailsArea.h"
#include "Gui/Views/SnapshotView/CSnapshotSelectionArea.h"
#include "Gui/Views/SnapshotView/CSnapshotView.h"
#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTab.h"
#include "Gui/Views/snapshotTable/CSnapshotTableView.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/snapshot.h"
#include "Gui/Views/TarvexView/CTarvexSlotSelectionArea.h"
#include "Gui/Views/TarvexView/CTarvexSourceSelectionArea.h"
#include "Gui/Views/TarvexView/CTarvexView.h"
#include "Gui/Views/SystemCheckView/CNoiseArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSourceSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"
#include "Controller/CSourceManager.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "remoteControl/CRemoteSpinBox.h"

#include "Controller/CApplication.h"
#include "Gui/CCentralWidget.h"

#include "Gui/Print/CSystemCheckPrint.h"
#include "DataModel/projectInfo.h"
#include "RecordingPaintDevice.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPainter>
#include <QMainWindow>

#include "CPushButton.h"
#include "CRemoteDriver.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "remoteControl/CRemoteActionData.h"
#include "remoteControl/CRemotePushButton.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QTimer>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using CViewStates = DataModel::CViewPropertiesRecord;

namespace SystemViewsTest {

inline void setModes(int op, int online)
{
    appOpMode = ApplicationOperationMode(op);
    appOnlineMode = ApplicationOnlineOperationMode(online);
}

inline void writeDetailViews(GuiFixture &f, int flags)
{
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(flags));
    f.controller().setRecord(settings.uniqueId(), &settings);
}

// "<first table> <caption>" of every tab, in order.
inline QStringList tabSet(const CTabArea &area)
{
    QStringList tabs;
    for (int i = 0; i < area.count(); ++i) {
        const auto *content = qobject_cast<const ATabWidgetContent *>(area.widget(i));
        tabs << QStringLiteral("%1 %2").arg(content ? int(content->currentTableId()) : -1).arg(area.tabText(i));
    }
    return tabs;
}

// The device area's table the details area and tabs follow, answered by a fixed table.
struct FixedDeviceArea
{
    explicit FixedDeviceArea(TableId table)
        : restore(deviceAreaSelection())
    {
        deviceAreaSelection() = [this](QList<QVariant> &) { return shown; };
        shown = table;
    }
    QScopedValueRollback<DeviceAreaSelection> restore;
    TableId shown;
};

// The device manager view under test answers the details area's question.
struct DevicesUnderTest
{
    DevicesUnderTest()
        : restore(deviceAreaSelection())
    {
        view = std::make_unique<CDeviceManagerView>();
        CDeviceManagerView *shown = view.get();
        deviceAreaSelection() = [shown](QList<QVariant> &items) {
            const TableId table = shown->currentDeviceAreaTableId();
            shown->selectedItems(items, table);
            return table;
        };
    }
    QScopedValueRollback<DeviceAreaSelection> restore;
    std::unique_ptr<CDeviceManagerView> view;
};

// Gives an amplifier list a row: the device's record in the store (in the project or found
// outside it), then its added notice.
inline void listDevice(RecordStore &store, P7742::GUI::Views::ATabWidgetContent *list, quint16 id, bool inProject)
{
    P7742::DataModel::CDeviceRecord record;
    record.setDeviceId(id);
    record.setFlags(inProject ? P7742::DataModel::DF_InProject : P7742::DataModel::DeviceFlags());
    record.setStatus(P7742::DataModel::DS_Found | P7742::DataModel::DS_Connected);
    record.setRemId(quorvel::CoreLib::DataTypes::CRemId(1, quint8(id)));
    store.put(record);
    list->onDataAdded(P7742::DT_Device, QString::number(id), {});
}

inline CStandInTab *standIn(QWidget *widget)
{
    return qobject_cast<CStandInTab *>(widget);
}

// Waits (bounded) until the refresh that notices armed in the remote box has run.
inline bool refreshed(const ServiceView::ARemoteArea &area)
{
    return QTest::qWaitFor([&area] { return !area.refreshPending(); }, 5000);
}

// Moves the pointer over the widget and asks the view for help.
inline void helpOver(AViewBase &view, QWidget *widget)
{
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QMetaObject::invokeMethod(&view, "onActionHelp");
}

// The enabled state of the area's tabs, "1" or "0" each.
inline QString enabledTabs(const CTabArea &area)
{
    QString states;
    for (int i = 0; i < area.count(); ++i)
        states += area.isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Writes the property's value, loaded or not, into the data model.
inline void writeValue(P7742::Controller::AController &c, const CDevicePropertyKey &key, const QVariant &value, bool loaded)
{
    DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
    flags.setUniqueId(key.toString());
    c.getRecord(&flags);
    DataModel::CDevicePropertyRecord record;
    record.setValue(value);
    DataModel::DevicePropertyFlags wanted = flags.flags();
    wanted.setFlag(DataModel::DPF_Loaded, loaded);
    record.setFlags(wanted);
    c.setRecord(key.toString(), &record);
}

// The fixture's options with the driver its amplifiers are built on.
inline GuiFixture::Options withDriver(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    GuiFixture::Options options;
    options.driver = driver;
    return options;
}

// A service remote box in use on the connected amplifiers, with the amplifiers of a fixture.
struct RemoteRig
{
    explicit RemoteRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : f(withDriver(driver))
    {
        answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 2);
        for (quint8 number : { 5, 6, 7 })
            ids << DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, number, true);
        for (quint16 id : ids)
            DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
        area = std::make_unique<ServiceView::CRemoteArea>();
        area->onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
        area->onViewInUseChanged(true);
    }
    void select(const QList<int> &indexes)
    {
        QVariantList keys;
        for (int index : indexes)
            keys << CDeviceKey(ids.at(index)).toString();
        area->onExternalSelectionChanged(keys, TID_ConnectedAmplifiers);
    }
    CDevicePropertyKey power(int index) const { return CDevicePropertyKey(ids.at(index), 0, "Settings_PwrOn"); }
    QString counts(const CDevicePropertyKey &key) const { return MonitoringProbe::counts(f.controller(), key); }
    // The Power button: "<enabled> <checked> <different> <time-out> <waiting>" as 0 or 1.
    static QString state(quorvel::Gui::CRemotePushButton *button)
    {
        const auto flags = button->stateFlags();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(button->flags().testFlag(quorvel::Gui::CF_Enabled))
            .arg(button->value().toBool() || button->button()->isChecked())
            .arg(button->differentValues())
            .arg(flags.testFlag(quorvel::Gui::SF_TimeOut))
            .arg(flags.testFlag(quorvel::Gui::SF_NotRead));
    }
    GuiFixture f;
    QList<quint16> ids;
    std::unique_ptr<ServiceView::CRemoteArea> area;
};

// The hooks of every view in one order: the mode, data and in-use notices as the view passes them on.
// Selects the source group's row of the system check's source tab as the user would.
inline void selectSource(Tabs::SystemCheckTabs::CSystemCheckSourceSelectionTab &tab, quint64 groupId)
{
    auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    const int row = model ? model->rowOfUniqueId(QString::number(groupId)) : -1;
    QVERIFY(row >= 0);
    tab.table()->selectRow(row);
}

// Runs the script inside the device-list edit dialog's event loop once the view has opened and
// shown it (opened from inside a running event loop, it is made and shown some turns after the
// click), then ends the dialog unless the script did. Gives up after a bounded wait for it.
inline void whileEditing(CDeviceManagerView &view, std::function<void(CDeviceEditDialog &dialog)> script)
{
    constexpr int kMostLooks = 1000;
    auto *looker = new QTimer(&view);
    looker->setInterval(0);
    auto looks = std::make_shared<int>(0);
    QObject::connect(looker, &QTimer::timeout, &view, [&view, looker, looks, script] {
        QPointer<CDeviceEditDialog> dialog = view.deviceEditDialog();
        if (!dialog || !dialog->isVisible()) {
            // After the first turns, every 10 ms: about 10 s in all.
            if (++*looks == 100)
                looker->setInterval(10);
            if (*looks >= kMostLooks) {
                looker->stop();
                looker->deleteLater();
            }
            return;
        }
        looker->stop();
        looker->deleteLater();
        script(*dialog);
        if (dialog)
            dialog->accept();
    });
    looker->start();
}

inline void notifyAll(AViewBase &view)
{
    view.onAppOpModeChanged(AOM_Rehearse, AOM_Rehearse);
    view.onDataAdded(DT_Device, 5, {});
    view.onDataChanged(DT_Device, 5, 0x40, {});
    view.onViewInUseChanged(true);
}

} // namespace SystemViewsTest

using namespace SystemViewsTest;

class TestSystemViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void devicesViewWiring();
    void devicesHelp_data();
    void devicesHelp();
    void deviceAreaLists();
    void detailsTabSets_data();
    void detailsTabSets();
    void detailsOptionalPages();
    void deviceListEditing_data();
    void deviceListEditing();
    void deviceListEditingViewGoneMeanwhile_data();
    void deviceListEditingViewGoneMeanwhile();
    void deviceEditErrorText_data();
    void deviceEditErrorText();
    void deviceEditEnd_data();
    void deviceEditEnd();
    void deviceEditRequests();
    void deviceEditOverlay();
    void deviceEditAreaMadeOnTheCopy();
    void deviceEditKeepsTheModeCells();
    void deviceEditPropertiesFollowRemoval();
    void deviceEditOutputModeTexts();
    void deviceEditFillsAndAddsInSlices();
    void deviceEditAddEndedMidway_data();
    void deviceEditAddEndedMidway();
    void deviceEditTeardownInSlices();
    void deviceEditOpensOverTurns();
    void serviceViewTabs_data();
    void serviceViewTabs();
    void serviceFileButtons_data();
    void serviceFileButtons();
    void serviceFileButtonsReevaluation();
    void remoteAreaPower_data();
    void remoteAreaPower();
    void remoteAreaWritesAndMonitoring();
    void tarvexView();
    void snapshotView();
    void systemCheckView();
    void noiseAreaDisplay();
    void noiseAreaMonitoringBalances();
    void noiseAreaRefreshesOncePerTurn();
    void showModeLeavesBlockedSystemView_data();
    void showModeLeavesBlockedSystemView();
    void centralWidgetGoesWhileMonitoring();
    void reportGeometry_data();
    void reportGeometry();
    void reportTexts();
    void reportHeadingsApart();
    void reportCells_data();
    void reportCells();
    void reportPdf();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

