// The system views for work on the equipment: the device manager with its device and details
// areas and the editing of the amplifier list, the service view with its file and remote
// boxes, on the real controller and its scripted devices with the tabs' recording stand-ins.
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "MonitoringProbe.h"
#include "TeskGuiTest.h"

#include "Controller/P7742Globals.h"
#include "DataModel/projectSettings.h"
#include "Gui/StandIns/CDeviceEditDialog.h"
#include "Gui/StandIns/CDeviceTabs.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/StandIns/CServiceTabs.h"
#include "Gui/Views/ServiceView/CFileDeviceArea.h"
#include "Gui/Views/ServiceView/CRemoteArea.h"
#include "Gui/Views/ServiceView/CServiceDetailsArea.h"
#include "Gui/Views/ServiceView/CServiceDeviceArea.h"
#include "Gui/Views/ServiceView/CServiceView.h"
#include "Gui/StandIns/CSystemViewTabs.h"
#include "Gui/Views/SnapshotView/CSnapshotDetailsArea.h"
#include "Gui/Views/SnapshotView/CSnapshotSelectionArea.h"
#include "Gui/Views/SnapshotView/CSnapshotView.h"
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

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using CViewStates = DataModel::CViewPropertiesRecord;

namespace {

void setModes(int op, int online)
{
    appOpMode = ApplicationOperationMode(op);
    appOnlineMode = ApplicationOnlineOperationMode(online);
}

void writeDetailViews(GuiFixture &f, int flags)
{
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(flags));
    f.controller().setRecord(settings.uniqueId(), &settings);
}

// "<first table> <caption>" of every tab, in order.
QStringList tabSet(const CTabArea &area)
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

CStandInTab *standIn(QWidget *widget)
{
    return qobject_cast<CStandInTab *>(widget);
}

// Waits (bounded) until the refresh that notices armed in the remote box has run.
bool refreshed(const ServiceView::ARemoteArea &area)
{
    return QTest::qWaitFor([&area] { return !area.refreshPending(); }, 5000);
}

// Moves the pointer over the widget and asks the view for help.
void helpOver(AViewBase &view, QWidget *widget)
{
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QMetaObject::invokeMethod(&view, "onActionHelp");
}

// The enabled state of the area's tabs, "1" or "0" each.
QString enabledTabs(const CTabArea &area)
{
    QString states;
    for (int i = 0; i < area.count(); ++i)
        states += area.isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Writes the property's value, loaded or not, into the data model.
void writeValue(P7742::Controller::AController &c, const CDevicePropertyKey &key, const QVariant &value, bool loaded)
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

// A service remote box in use on the connected amplifiers, with the amplifiers of a fixture.
struct RemoteRig
{
    explicit RemoteRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : f([driver] {
            GuiFixture::Options options;
            options.driver = driver;
            return options;
        }())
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

} // namespace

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
    void deviceListEditingViewGoneMeanwhile();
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
    void reportCells_data();
    void reportCells();
    void reportPdf();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestSystemViews::initTestCase()
{
    // The shipping driver database lies beside the program, where the remote library reads it.
    QVERIFY(QFileInfo(QStringLiteral(SHIPPING_DB)).absolutePath() == QCoreApplication::applicationDirPath());
    m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
}

void TestSystemViews::init()
{
    CStandInTab::log().clear();
    setModes(2, 0);
}

void TestSystemViews::cleanup()
{
    CDeviceEditDialog::whileOpen() = nullptr;
    setModes(-1, 0);
}

void TestSystemViews::devicesViewWiring()
{
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_DeviceManagerView, 2, nullptr));
    QVERIFY(qobject_cast<CDeviceManagerView *>(made.get()));
    made.reset();

    DevicesUnderTest d;
    CDeviceManagerView &view = *d.view;
    QCOMPARE(view.viewId(), quint64(2));
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), view.deviceArea());
    QCOMPARE(grid->itemAtPosition(1, 1)->widget(), view.detailsArea());
    QCOMPARE(grid->columnStretch(0), 1);
    QCOMPARE(grid->columnStretch(1), 1);
    QCOMPARE(grid->contentsMargins(), QMargins(10, 0, 10, 10));

    // A new view: Interfaces on the left, the interface properties on the right, which stand
    // under 32 and 33 and so hear each notice twice.
    CDeviceArea &devices = *view.deviceArea();
    CDetailsArea &details = *view.detailsArea();
    QCOMPARE(tabSet(devices), QStringList({ "35 Interfaces", "5 Amplifiers", "17 Channels" }));
    QCOMPARE(devices.currentTableId(), TID_Interfaces);
    QCOMPARE(tabSet(details), QStringList({ "32 Properties" }));
    CStandInTab *interfaces = standIn(details.tab(TID_InterfaceProperties));
    QVERIFY(interfaces && details.tab(TID_OstraProperties) == interfaces);
    QCOMPARE(interfaces->calls, QStringList({ "onExternalCurrentTabChanged 35", "onExternalCurrentTabChanged 35",
                                              "onExternalSelectionChanged [] 35", "onExternalSelectionChanged [] 35" }));
    QVERIFY(devices.channelsTab()->channelClearShown && devices.channelsTab()->channelTVClearShown);

    // A selection of the in-project list reaches the details area only (Configuration: the
    // properties tab).
    setModes(1, 0);
    devices.setCurrentTableId(TID_AmplifiersInProject);
    QCOMPARE(tabSet(details), QStringList({ "29 Properties" }));
    CStandInTab::log().clear();
    devices.inProjectList()->select({ "5" });
    // (the stacker's first selection also makes the in-project list its current table).
    QCOMPARE(CStandInTab::log().filter("onExternal"),
             QStringList({ "CDevicePropertiesDisabledTab onExternalCurrentTabChanged 5",
                           "CDevicePropertiesDisabledTab onExternalSelectionChanged [5] 5",
                           "CDevicePropertiesDisabledTab onExternalSelectionChanged [5] 5" }));
    // One reported by the details area reaches the device area only (its channels tab).
    CStandInTab::log().clear();
    emit details.selectionChanged({ "5/1" }, TID_DevicePropertiesDisabled);
    QCOMPARE(CStandInTab::log(), QStringList({ "CChannelsTab onExternalSelectionChanged [5/1] 29" }));
    // Interfaces selections rebuild nothing; every switch to the interfaces builds a new content.
    devices.setCurrentTableId(TID_Interfaces);
    QPointer<ATabWidgetExternalSelection> first = details.tab(TID_InterfaceProperties);
    devices.interfacesTab()->select({ "1" });
    QCOMPARE(details.tab(TID_InterfaceProperties), first.data());
    devices.setCurrentTableId(TID_Channels);
    QVERIFY(!first);
    devices.setCurrentTableId(TID_Interfaces);
    QVERIFY(details.tab(TID_InterfaceProperties));

    // In use reaches the tabs of both areas, once each.
    CStandInTab::log().clear();
    view.onViewInUseChanged(true);
    QCOMPARE(CStandInTab::log(), QStringList({ "CInterfacesTab onViewInUseChanged true",
                                               "CDevicesTabInProject onViewInUseChanged true",
                                               "CDevicesTabUnassigned onViewInUseChanged true",
                                               "CChannelsTab onViewInUseChanged true",
                                               "CInterfacesPropertiesTab onViewInUseChanged true" }));
}

void TestSystemViews::devicesHelp_data()
{
    QTest::addColumn<QString>("over");   // "details", "devices", "header"
    QTest::addColumn<int>("deviceTable"); // the device area's current table
    QTest::addColumn<int>("detailsTable");
    QTest::addColumn<QString>("page");
    QTest::newRow("EQ page") << "details" << int(TID_Channels) << int(TID_ChannelEq)
                             << "/P7742_Devices_ChannelsTab_DetailsView_EQ.htm";
    QTest::newRow("NV page") << "details" << int(TID_AmplifiersInProject) << int(TID_Narvi)
                             << "/P7742_Devices_AmplifiersTab_DetailsView_NV.htm";
    QTest::newRow("amplifier list") << "devices" << int(TID_AmplifiersInProject) << 0
                                    << "/P7742_Devices_AmplifiersTab.htm";
    QTest::newRow("interface properties") << "details" << int(TID_Interfaces) << 0
                                          << "/P7742_Devices_InterfacesTab.htm";
    QTest::newRow("header") << "header" << int(TID_Channels) << 0 << "/P7742_SystemViews_Devices.htm";
}

void TestSystemViews::devicesHelp()
{
    QFETCH(QString, over);
    QFETCH(int, deviceTable);
    QFETCH(int, detailsTable);
    QFETCH(QString, page);
    GuiFixture f;
    writeDetailViews(f, 0x3F);
    DevicesUnderTest d;
    CDeviceManagerView &view = *d.view;
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.deviceArea()->setCurrentTableId(TableId(deviceTable));
    if (detailsTable)
        view.detailsArea()->setCurrentTableId(TableId(detailsTable));
    QWidget *target = over == "details" ? static_cast<QWidget *>(view.detailsArea())
                    : over == "devices" ? static_cast<QWidget *>(view.deviceArea())
                                        : static_cast<QWidget *>(view.viewHeader());
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
    QMetaObject::invokeMethod(&view, "onActionHelp");
    QCOMPARE(f.help, QStringList({ page }));
}

void TestSystemViews::deviceAreaLists()
{
    GuiFixture f;
    FixedDeviceArea shown(TID_Interfaces);
    CDeviceArea area;
    CTabWidgetStacker &stacker = *area.devicesStacker();
    QPointer<CDevicesTabInProject> inProject = area.inProjectList();
    QPointer<CDevicesTabUnassigned> unassigned = area.unassignedList();
    QCOMPARE(stacker.stackedWidgets(TID_None), QList<ATabWidgetContent *>({ inProject.data(), unassigned.data() }));
    // The in-project list knows the unassigned count from the start and follows it.
    QCOMPARE(inProject->additionalDevicesCount(), 0);
    emit unassigned->detectedDevicesCountChanged(4);
    QCOMPARE(inProject->additionalDevicesCount(), 4);
    QSignalSpy edits(&area, &CDeviceArea::deviceListEditButtonClicked);
    emit inProject->deviceListEditButtonClicked(true);
    QCOMPARE(edits.count(), 1);

    // Off on an area that never edited: only the button.
    inProject->setDeviceListEditButtonChecked(true);
    area.setDeviceListEditingEnabled(false, nullptr);
    QCOMPARE(area.inProjectList(), inProject.data());
    QVERIFY(!inProject->deviceListEditButtonChecked());

    // On with a temporary model: both lists replaced, at their indexes, on the model.
    DeviceTable::CDevicesTableModelTempEdit model(TID_AmplifiersInProject);
    area.setDeviceListEditingEnabled(true, &model);
    QVERIFY(!inProject && !unassigned);
    QList<ATabWidgetContent *> lists = stacker.stackedWidgets(TID_None);
    QCOMPARE(lists.size(), 2);
    auto *editing = qobject_cast<CDevicesTabInProject *>(lists.at(0));
    auto *editingUnassigned = qobject_cast<CDevicesTabUnassigned *>(lists.at(1));
    QVERIFY(editing && editingUnassigned);
    QCOMPARE(editing->model(), &model);
    QCOMPARE(editingUnassigned->model(), &model);
    QVERIFY(editing->deviceListEditingEnabled() && editing->deviceListEditButtonChecked());
    QVERIFY(area.deviceListEditingEnabled());
    QCOMPARE(editing->additionalDevicesCount(), 0);
    emit editingUnassigned->detectedDevicesCountChanged(2);
    QCOMPARE(editing->additionalDevicesCount(), 2);
    // A missing list answers false.
    std::unique_ptr<QWidget> taken(stacker.takeWidget(TID_UnassignedAmplifiers));
    QVERIFY(!area.deviceListEditingEnabled());

    // A selection passed in reaches only the channels tab.
    CStandInTab::log().clear();
    area.onExternalSelectionChanged({ "5/1" }, TID_ChannelSelection);
    QCOMPARE(CStandInTab::log(), QStringList({ "CChannelsTab onExternalSelectionChanged [5/1] 15" }));
    // Notices go to the three contents in order (the stacker passes them to its lists).
    CStandInTab::log().clear();
    area.onDataAdded(DT_Device, 5, {});
    QCOMPARE(CStandInTab::log(), QStringList({ "CInterfacesTab onDataAdded 1 5", "CDevicesTabInProject onDataAdded 1 5",
                                               "CChannelsTab onDataAdded 1 5" }));
}

void TestSystemViews::detailsTabSets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("tabs");
    const QStringList devicePages{ "18 General", "20 Input gain", "22 Info", "23 Diagnostics", "24 MCL" };
    const QStringList channelPages{ "8 General", "9 EQ", "10 Levels", "11 Freq. gen.", "13 Stavik", "14 Diagnostics" };
    QTest::newRow("tuning amplifiers") << 2 << int(TID_AmplifiersInProject) << false << 0 << devicePages;
    QTest::newRow("tuning unassigned, all pages")
        << 2 << int(TID_UnassignedAmplifiers) << true << 0x3F
        << QStringList({ "18 General", "19 Input monitoring", "20 Input gain", "21 Fallback / Override", "22 Info",
                         "23 Diagnostics", "24 MCL", "25 GPIOs", "26 AutoStandby", "27 NV" });
    QTest::newRow("tuning amplifiers, GPIOs") << 2 << int(TID_AmplifiersInProject) << false << 0x4
                                              << devicePages + QStringList({ "25 GPIOs" });
    QTest::newRow("tuning channels") << 2 << int(TID_Channels) << false << 0x3E << channelPages;
    QTest::newRow("tuning channels, LM")
        << 2 << int(TID_Channels) << false << 0x1
        << QStringList({ "8 General", "9 EQ", "10 Levels", "11 Freq. gen.", "12 LM", "13 Stavik", "14 Diagnostics" });
    QTest::newRow("configuration amplifiers") << 1 << int(TID_AmplifiersInProject) << false << 0x3F
                                              << QStringList({ "29 Properties" });
    QTest::newRow("configuration amplifiers, editing") << 1 << int(TID_UnassignedAmplifiers) << true << 0
                                                       << QStringList({ "28 Properties" });
    QTest::newRow("configuration channels") << 1 << int(TID_Channels) << true << 0x3F
                                            << QStringList({ "16 Properties" });
    QTest::newRow("tuning interfaces") << 2 << int(TID_Interfaces) << false << 0 << QStringList({ "32 Properties" });
    QTest::newRow("configuration interfaces, editing") << 1 << int(TID_Interfaces) << true << 0x3F
                                                       << QStringList({ "32 Properties" });
}

void TestSystemViews::detailsTabSets()
{
    QFETCH(int, mode);
    QFETCH(int, table);
    QFETCH(bool, editing);
    QFETCH(int, flags);
    QFETCH(QStringList, tabs);
    GuiFixture f;
    writeDetailViews(f, flags);
    setModes(mode, 0);
    FixedDeviceArea shown{ TableId(table) };
    CDetailsArea area;
    area.setDeviceListEditingEnabled(editing);
    area.onExternalCurrentTabChanged(TableId(table));
    QCOMPARE(tabSet(area), tabs);
    QCOMPARE(area.deviceListEditingEnabled(), editing);
    // From another table the same set is built in the same order.
    area.onExternalCurrentTabChanged(table == TID_Channels ? TID_AmplifiersInProject : TID_Channels);
    area.onExternalCurrentTabChanged(TableId(table));
    QCOMPARE(tabSet(area), tabs);
}

void TestSystemViews::detailsOptionalPages()
{
    GuiFixture f;
    writeDetailViews(f, 0);
    FixedDeviceArea shown(TID_AmplifiersInProject);
    CDetailsArea area;
    area.onExternalCurrentTabChanged(TID_AmplifiersInProject);
    const QList<QWidget *> before{ area.widget(0), area.widget(1), area.widget(2) };
    const quint64 detailView = DataModel::CProjectSettingsRecord::M_DetailView;

    // Input monitoring lands before Input gain; the other pages keep their objects.
    writeDetailViews(f, 0x2);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(tabSet(area).mid(0, 3), QStringList({ "18 General", "19 Input monitoring", "20 Input gain" }));
    QCOMPARE(area.widget(0), before.at(0));
    QCOMPARE(area.widget(2), before.at(1));
    QPointer<QWidget> inputMonitoring = area.widget(1);
    // GPIOs without AutoStandby and NV goes last; clearing Input monitoring deletes its page.
    writeDetailViews(f, 0x4);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QVERIFY(!inputMonitoring);
    QCOMPARE(tabSet(area), QStringList({ "18 General", "20 Input gain", "22 Info", "23 Diagnostics", "24 MCL", "25 GPIOs" }));
    // NV goes last as well; AutoStandby then lands before it.
    writeDetailViews(f, 0x34);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(tabSet(area).mid(5), QStringList({ "25 GPIOs", "26 AutoStandby", "27 NV" }));
    // Without the detail-view bit, or with id 0, nothing changes.
    writeDetailViews(f, 0);
    area.onDataChanged(DT_ProjectSettings, 1, 0x1000000, {});
    area.onDataChanged(DT_ProjectSettings, 0, detailView, {});
    QCOMPARE(area.count(), 8);

    // A same-mode change rebuilds nothing; Configuration shows the properties, and detail
    // changes there wait until the mode is left.
    QPointer<QWidget> general = area.widget(0);
    area.onAppOpModeChanged(AOM_Rehearse, AOM_Rehearse);
    QCOMPARE(area.count(), 8);
    setModes(1, 0);
    area.onAppOpModeChanged(AOM_Rehearse, AOM_Edit);
    QVERIFY(!general);
    QCOMPARE(tabSet(area), QStringList({ "29 Properties" }));
    writeDetailViews(f, 0x2);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(tabSet(area), QStringList({ "29 Properties" }));
    setModes(2, 0);
    area.onAppOpModeChanged(AOM_Edit, AOM_Rehearse);
    QCOMPARE(tabSet(area), QStringList({ "18 General", "19 Input monitoring", "20 Input gain", "22 Info", "23 Diagnostics",
                                         "24 MCL" }));

    // Unreadable settings: the optional pages stay as they are, a new set leaves them out.
    f.controller().failReads(DataModel::ARecord::RT_ProjectSettings);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(area.count(), 6);
    area.onExternalCurrentTabChanged(TID_Channels);
    area.onExternalCurrentTabChanged(TID_AmplifiersInProject);
    QCOMPARE(area.count(), 5);
}

void TestSystemViews::deviceListEditing_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("scans");
    QTest::newRow("offline") << 0 << 0;
    QTest::newRow("online") << 1 << 1;
}

void TestSystemViews::deviceListEditing()
{
    QFETCH(int, online);
    QFETCH(int, scans);
    GuiFixture f;
    setModes(1, online);
    DevicesUnderTest d;
    CDeviceManagerView &view = *d.view;
    CDeviceArea &devices = *view.deviceArea();
    devices.setCurrentTableId(TID_AmplifiersInProject);
    CDevicesTabInProject *inProject = devices.inProjectList();
    CDevicesTabUnassigned *unassigned = devices.unassignedList();
    inProject->selection = { "5" };
    unassigned->selection = { "7" };
    inProject->setTableSorting(2, Qt::DescendingOrder, TID_AmplifiersInProject); // the other list sorts nothing
    inProject->setDeviceListEditButtonChecked(true);
    QSignalSpy scanned(&f.gui(), &Controller::AGuiInterface::scanDevices);
    CStandInTab::log().clear();

    int opened = 0;
    CDeviceEditDialog::whileOpen() = [&](CDeviceEditDialog &dialog) {
        ++opened;
        // Both selections for both tables, the one sort setting there is.
        QCOMPARE(dialog.selections.value(TID_AmplifiersInProject), QVariantList({ "5", "7" }));
        QCOMPARE(dialog.selections.value(TID_UnassignedAmplifiers), QVariantList({ "5", "7" }));
        QCOMPARE(dialog.sortings.keys(), QList<int>({ int(TID_AmplifiersInProject) }));
        QCOMPARE(dialog.sortings.value(TID_AmplifiersInProject).first, 2);
        // While it is open the view answers from the dialog, and notices reach it.
        dialog.current = TID_UnassignedAmplifiers;
        QCOMPARE(view.currentDeviceAreaTableId(), TID_UnassignedAmplifiers);
        QVariantList items;
        view.selectedItems(items, TID_Channels);
        QCOMPARE(items, QVariantList());
        view.onDataChanged(DT_Device, 5, 0x40, {});
        view.onAppOpModeChanged(AOM_Edit, AOM_Edit);
        QCOMPARE(dialog.calls.mid(1), QStringList({ "onDataChanged 1 5 0x40", "onAppOpModeChanged 1 1" }));
        // A second request is ignored.
        emit inProject->deviceListEditButtonClicked(true);
        // What the user leaves in the dialog.
        dialog.selections[TID_AmplifiersInProject] = { "9" };
        dialog.selections[TID_UnassignedAmplifiers] = { "10" };
        dialog.sortings[TID_AmplifiersInProject] = qMakePair(3, Qt::AscendingOrder);
        dialog.sortings[TID_UnassignedAmplifiers] = qMakePair(1, Qt::DescendingOrder);
    };
    emit inProject->deviceListEditButtonClicked(true);
    QCOMPARE(opened, 1);
    QVERIFY(!view.deviceEditDialog());
    QVERIFY(!view.findChild<CDeviceEditDialog *>());
    // Selections cleared in the order 17, 5, 6 (the stacker asks both its lists); the combined
    // dialog selection back to the in-project list; both sort settings back; the button
    // unchecked.
    QCOMPARE(CStandInTab::log().filter("clearSelection"),
             QStringList({ "CChannelsTab clearSelection 17", "CDevicesTabInProject clearSelection 5",
                           "CDevicesTabUnassigned clearSelection 5", "CDevicesTabInProject clearSelection 6",
                           "CDevicesTabUnassigned clearSelection 6" }));
    QCOMPARE(inProject->selection, QVariantList({ "9", "10" }));
    QCOMPARE(inProject->calls.filter("setTableSorting").last(), QStringLiteral("setTableSorting 3 0 5"));
    QCOMPARE(unassigned->calls.filter("setTableSorting"), QStringList({ "setTableSorting 1 1 6" }));
    QVERIFY(!inProject->deviceListEditButtonChecked());
    QCOMPARE(scanned.count(), scans);
    QCOMPARE(view.currentDeviceAreaTableId(), TID_AmplifiersInProject);
}

void TestSystemViews::deviceListEditingViewGoneMeanwhile()
{
    GuiFixture f;
    setModes(1, 1);
    DevicesUnderTest d;
    CDevicesTabInProject *inProject = d.view->deviceArea()->inProjectList();
    QSignalSpy scanned(&f.gui(), &Controller::AGuiInterface::scanDevices);
    // The project closes by another road during the dialog's event loop.
    CDeviceEditDialog::whileOpen() = [&](CDeviceEditDialog &) { d.view.reset(); };
    emit inProject->deviceListEditButtonClicked(true);
    QVERIFY(!d.view);
    QCOMPARE(scanned.count(), 0);
}

void TestSystemViews::serviceViewTabs_data()
{
    QTest::addColumn<int>("table"); // the left area's table
    QTest::addColumn<QString>("enabled");
    QTest::newRow("amplifiers") << int(TID_ConnectedAmplifiers) << "111";
    QTest::newRow("interfaces") << int(TID_Interfaces) << "100";
    QTest::newRow("service ports") << int(TID_ServicePorts) << "001";
    QTest::newRow("other") << int(TID_Channels) << "000";
}

void TestSystemViews::serviceViewTabs()
{
    QFETCH(int, table);
    QFETCH(QString, enabled);
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_ServiceView, 4, nullptr));
    QVERIFY(qobject_cast<CServiceView *>(made.get()));
    made.reset();
    CServiceView view;
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QVERIFY(grid);
    QCOMPARE(QList<int>({ grid->rowStretch(0), grid->rowStretch(1), grid->columnStretch(0), grid->columnStretch(1) }),
             QList<int>({ 1, 8, 1, 1 }));
    CServiceDeviceArea &devices = *view.deviceArea();
    CServiceDetailsArea &details = *view.detailsArea();
    QCOMPARE(tabSet(devices), QStringList({ "35 Interfaces", "7 Amplifiers", "37 Service ports" }));
    QCOMPARE(details.currentIndex(), 0);
    QCOMPARE(enabledTabs(details), QStringLiteral("100"));

    if (table == TID_Channels)
        details.onExternalCurrentTabChanged(TableId(table));
    else
        devices.setCurrentTableId(TableId(table));
    QCOMPARE(enabledTabs(details), enabled);

    // Help by the tab under the pointer: the left table, the properties page shown (32: the
    // general page), and outside the areas.
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    devices.setCurrentTableId(TID_ServicePorts);
    helpOver(view, &devices);
    details.propertiesTab()->showPage(TID_InterfaceProperties);
    details.setCurrentIndex(0);
    helpOver(view, &details);
    helpOver(view, view.viewHeader());
    QCOMPARE(f.help, QStringList({ "/P7742_ServicePortsTab.htm", "/P7742_SystemViews_Service.htm",
                                   "/P7742_SystemViews_Service.htm" }));
    QCOMPARE(CServiceView::helpPage(TID_AmplifierPresets), QStringLiteral("/P7742_AmpPresetTab.htm"));

    // A selection on the left reaches the right tabs in order, and never goes back.
    CStandInTab::log().clear();
    devices.devicesTab()->select({ "5" });
    QCOMPARE(CStandInTab::log().filter("onExternalSelectionChanged"),
             QStringList({ "CPropertiesTab onExternalSelectionChanged [5] 7", "CAmplifierPresetTab onExternalSelectionChanged [5] 7",
                           "CFirmwareTab onExternalSelectionChanged [5] 7" }));
}

void TestSystemViews::serviceFileButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fileDevice");
    QTest::addColumn<QString>("buttons"); // Open, Save as
    const int connected = DataModel::DS_Connected;
    QTest::newRow("tuning") << 2 << 1 << connected << false << "00";
    QTest::newRow("show + locked") << 4 << 1 << connected << false << "00";
    QTest::newRow("offline") << 1 << 0 << connected << false << "10";
    QTest::newRow("online, connected") << 1 << 1 << connected << false << "11";
    QTest::newRow("online, time-out") << 1 << 1 << (connected | DataModel::DS_Timeout) << false << "10";
    QTest::newRow("online, not connected") << 1 << 1 << int(DataModel::DS_Found) << false << "10";
    QTest::newRow("online, firmware not supported")
        << 1 << 1 << (connected | DataModel::DS_FirmwareNotSupported) << false << "10";
    QTest::newRow("online, file device") << 1 << 1 << connected << true << "10";
}

void TestSystemViews::serviceFileButtons()
{
    QFETCH(int, mode);
    QFETCH(int, online);
    QFETCH(int, status);
    QFETCH(bool, fileDevice);
    QFETCH(QString, buttons);
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    CFileDeviceArea area;
    QVERIFY(area.openButton()->isEnabled() && !area.saveAsButton()->isEnabled());
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(id);
    DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(status));
    if (fileDevice)
        DeviceRig::markFileDevice(f.base(), id);
    setModes(mode, online);
    area.onViewInUseChanged(true);
    QCOMPARE(QString("%1%2").arg(area.openButton()->isEnabled()).arg(area.saveAsButton()->isEnabled()), buttons);
}

void TestSystemViews::serviceFileButtonsReevaluation()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    setModes(1, 1);
    CFileDeviceArea area;
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
    const QVariant key = CDeviceKey(id).toString();
    // Not in use: a status change re-evaluates nothing, an added device does.
    area.onDataChanged(DT_Device, key, DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(!area.saveAsButton()->isEnabled());
    area.onDataAdded(DT_Device, key, {});
    QVERIFY(area.saveAsButton()->isEnabled());
    DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Found));
    area.onDataChanged(DT_Device, key, DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(area.saveAsButton()->isEnabled());
    area.onDataRemoved(DT_Device, key, {});
    QVERIFY(!area.saveAsButton()->isEnabled());
    // In use, a status or interface change does.
    area.onViewInUseChanged(true);
    DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
    area.onDataChanged(DT_Device, key, DataModel::CDeviceRecord::M_InterfaceId, {});
    QVERIFY(area.saveAsButton()->isEnabled());
}

void TestSystemViews::remoteAreaPower_data()
{
    QTest::addColumn<QVariantList>("values"); // per amplifier: its power value, null for no record value loaded
    QTest::addColumn<int>("timeoutIndex");    // -1 none
    QTest::addColumn<bool>("fileDevice");     // the first amplifier
    QTest::addColumn<QString>("state");       // RemoteRig::state
    // "?": mixed values keep the check state. The selection was shown before any value was
    // loaded, so the waiting mark was on: time-out keeps it, a file device keeps every flag.
    QTest::newRow("on, on, off") << QVariantList({ 1, 1, 0 }) << -1 << false << "1 ? 1 0 0";
    QTest::newRow("all on") << QVariantList({ 1, 1, 1 }) << -1 << false << "1 1 0 0 0";
    QTest::newRow("all off") << QVariantList({ 0, 0, 0 }) << -1 << false << "1 0 0 0 0";
    QTest::newRow("one not loaded") << QVariantList({ 1, QVariant(), 1 }) << -1 << false << "1 ? 1 0 1";
    QTest::newRow("one in time-out") << QVariantList({ 1, QVariant(), 1 }) << 2 << false << "1 ? 1 1 1";
    QTest::newRow("a file device") << QVariantList({ 1, 1, 1 }) << -1 << true << "0 0 0 0 1";
}

void TestSystemViews::remoteAreaPower()
{
    QFETCH(QVariantList, values);
    QFETCH(int, timeoutIndex);
    QFETCH(bool, fileDevice);
    QFETCH(QString, state);
    RemoteRig r(m_driver.get());
    setModes(2, 1);
    r.select({ 0, 1, 2 });
    for (int i = 0; i < 3; ++i)
        writeValue(r.f.controller(), r.power(i), values.at(i).isNull() ? 0 : values.at(i), !values.at(i).isNull());
    if (fileDevice)
        DeviceRig::markFileDevice(r.f.base(), r.ids.at(0));
    if (timeoutIndex >= 0)
        DeviceRig::setStatus(r.f.base(), r.ids.at(timeoutIndex),
                             DataModel::DeviceStatusFlags(DataModel::DS_Connected | DataModel::DS_Timeout));
    r.area->onDataChanged(DT_Device, CDeviceKey(r.ids.at(0)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(refreshed(*r.area));
    QString shown = RemoteRig::state(r.area->powerButton());
    if (state.at(2) == QLatin1Char('?'))
        shown[2] = QLatin1Char('?');
    QCOMPARE(shown, state);
    QCOMPARE(r.area->winkButton()->isEnabled(), !fileDevice);
    if (timeoutIndex < 0)
        return;
    // The time-out mark keeps the waiting mark as it was; once all answer, waiting shows the
    // value not loaded.
    DeviceRig::setStatus(r.f.base(), r.ids.at(timeoutIndex), DataModel::DeviceStatusFlags(DataModel::DS_Connected));
    r.area->onDataChanged(DT_Device, CDeviceKey(r.ids.at(timeoutIndex)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(refreshed(*r.area));
    QCOMPARE(RemoteRig::state(r.area->powerButton()).mid(4), QStringLiteral("1 0 1"));
    writeValue(r.f.controller(), r.power(1), 1, true);
    r.area->onDataChanged(DT_DeviceProperty, r.power(1).toString(), DataModel::CDevicePropertyRecord::M_Value, {});
    QVERIFY(refreshed(*r.area));
    QCOMPARE(RemoteRig::state(r.area->powerButton()), QStringLiteral("1 1 0 0 0"));
}

void TestSystemViews::remoteAreaWritesAndMonitoring()
{
    RemoteRig r(m_driver.get());
    setModes(2, 1);
    const QString none = r.counts(r.power(0));
    // {A, B} to {B, C}: C starts, A stops, B is left alone.
    r.select({ 0, 1 });
    const QString held = r.counts(r.power(0));
    QVERIFY2(held != none, qPrintable(held));
    r.select({ 1, 2 });
    QCOMPARE(r.counts(r.power(0)), none);
    QCOMPARE(r.counts(r.power(1)), held);
    QCOMPARE(r.counts(r.power(2)), held);
    // Monitoring off stops all; selection changes meanwhile touch nothing; back on restarts.
    r.area->onAppOpModeChanged(AOM_Rehearse, AOM_MonitoringOff);
    QCOMPARE(r.counts(r.power(1)), none);
    r.select({ 0, 1 });
    QCOMPARE(r.counts(r.power(0)), none);
    r.area->onAppOpModeChanged(AOM_MonitoringOff, AOM_Rehearse);
    QCOMPARE(r.counts(r.power(0)), held);
    QCOMPARE(r.counts(r.power(1)), held);
    QCOMPARE(r.counts(r.power(2)), none);

    // Mute writes channel 0 and the channels 1 to N where records exist.
    DeviceRig::clearCalls(r.f.base());
    r.select({ 0 });
    quorvel::Gui::CRemoteActionData mute;
    mute.value = 1;
    mute.result = 6;
    emit r.area->muteButton()->tryAction(mute);
    QCOMPARE(mute.result, 0);
    // (this model has no amplifier-wide mute record: channel 0 is skipped).
    QCOMPARE(DeviceRig::written(r.f.base()).filter("Config_Mute"),
             QStringList({ "Config_Mute@1/0=1", "Config_Mute@2/0=1" }));
    // Wink with the default preferences.
    emit r.area->winkButton()->clicked(false);
    const QStringList winks = DeviceRig::calls(r.f.base(), QStringLiteral("deviceWink"));
    QVERIFY2(!winks.isEmpty() && winks.first().endsWith(",false,3)"), qPrintable(winks.join(' ')));
    // Power while another table is current writes nothing and still accepts.
    r.area->onExternalCurrentTabChanged(TID_Interfaces);
    DeviceRig::clearCalls(r.f.base());
    quorvel::Gui::CRemoteActionData power;
    power.value = 0;
    power.result = 6;
    emit r.area->powerButton()->tryAction(power);
    QCOMPARE(power.result, 0);
    QCOMPARE(DeviceRig::written(r.f.base()), QStringList());
    QCOMPARE(RemoteRig::state(r.area->powerButton()), QStringLiteral("0 0 0 0 0"));
    QVERIFY(!r.area->winkButton()->isEnabled());
    QCOMPARE(r.counts(r.power(0)), none);
    // Destruction gives back what is held.
    r.area->onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
    QCOMPARE(r.counts(r.power(0)), held);
    r.area.reset();
    QCOMPARE(r.counts(r.power(0)), none);
}

// The hooks of every view in one order: the mode, data and in-use notices as the view passes them on.
static void notifyAll(AViewBase &view)
{
    view.onAppOpModeChanged(AOM_Rehearse, AOM_Rehearse);
    view.onDataAdded(DT_Device, 5, {});
    view.onDataChanged(DT_Device, 5, 0x40, {});
    view.onViewInUseChanged(true);
}

void TestSystemViews::tarvexView()
{
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_TarvexView, 13, nullptr));
    QVERIFY(qobject_cast<TarvexView::CTarvexView *>(made.get()));
    made.reset();
    CStandInTab::log().clear();
    TarvexView::CTarvexView view;
    auto &sources = *view.sourceArea()->tab();
    auto &slotTab = *view.slotArea()->tab();
    QCOMPARE(sources.calls.mid(0, 2), QStringList({ "createTable", "createTabBar" }));
    QCOMPARE(view.sourceArea()->currentTableId(), TID_Sources);
    QCOMPARE(view.slotArea()->currentTableId(), TID_TarvexSlots);
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QCOMPARE(QList<int>({ grid->columnStretch(0), grid->columnStretch(1) }), QList<int>({ 1, 2 }));

    // A source selection reaches the slot tab and is never sent back.
    CStandInTab::log().clear();
    sources.select({ "7" });
    QCOMPARE(CStandInTab::log(), QStringList({ "CTarvexSlotSelectionTab onExternalSelectionChanged [7] 40" }));
    slotTab.selection = { "2" };
    QVariantList items;
    view.selectedItems(items, TID_TarvexSlots);
    view.selectedItems(items, TID_Sources);
    view.selectedItems(items, TID_Channels);
    QCOMPARE(items, QVariantList({ "2", "7" }));

    // The right area hears every notice first.
    CStandInTab::log().clear();
    notifyAll(view);
    view.onViewActiveChanged(true);
    QCOMPARE(CStandInTab::log(),
             QStringList({ "CTarvexSlotSelectionTab onAppOpModeChanged 2 2", "CTarvexSourceSelectionTab onAppOpModeChanged 2 2",
                           "CTarvexSlotSelectionTab onDataAdded 1 5", "CTarvexSourceSelectionTab onDataAdded 1 5",
                           "CTarvexSlotSelectionTab onDataChanged 1 5 0x40", "CTarvexSourceSelectionTab onDataChanged 1 5 0x40",
                           "CTarvexSlotSelectionTab onViewInUseChanged true", "CTarvexSourceSelectionTab onViewInUseChanged true",
                           "CTarvexSlotSelectionTab onViewActiveChanged true",
                           "CTarvexSourceSelectionTab onViewActiveChanged true" }));
    QMetaObject::invokeMethod(&view, "onActionHelp");
    QCOMPARE(f.help, QStringList({ "/P7742_TarvexView.htm" }));
}

void TestSystemViews::snapshotView()
{
    GuiFixture f;
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_SnapshotView, 12, nullptr));
    QVERIFY(qobject_cast<SnapshotView::CSnapshotView *>(made.get()));
    made.reset();
    CStandInTab::log().clear();
    SnapshotView::CSnapshotView view;
    auto &selection = *view.selectionArea();
    auto &properties = *view.detailsArea()->tab();
    QCOMPARE(tabSet(selection), QStringList({ "38 Snapshot", "39 System settings" }));
    QCOMPARE(tabSet(*view.detailsArea()), QStringList({ "0 Properties" }));
    QCOMPARE(properties.calls, QStringList({ "createTabBar", "createContent", "onExternalCurrentTabChanged 38" }));
    QCOMPARE(selection.systemSettingsTab()->calls.mid(0, 2), QStringList({ "createTable", "createTabBar" }));

    // A selection of the control settings reaches the properties with 38; switching lists tells
    // the new table, then that list's (empty) selection.
    properties.calls.clear();
    selection.controlSettingsTab()->select({ "3" });
    selection.setCurrentTableId(TID_SystemSettingsSnapshots);
    QCOMPARE(properties.calls, QStringList({ "onExternalSelectionChanged [3] 38", "onExternalCurrentTabChanged 39",
                                             "onExternalSelectionChanged [] 39" }));
    selection.systemSettingsTab()->selection = { "4" };
    QVariantList items;
    view.selectedItems(items, TID_SystemSettingsSnapshots);
    view.selectedItems(items, TID_ControlSnapshots);
    QCOMPARE(items, QVariantList({ "4", "3" }));

    // The left area hears every notice first (both its tabs), then the properties.
    CStandInTab::log().clear();
    notifyAll(view);
    QCOMPARE(CStandInTab::log().filter("onDataAdded"),
             QStringList({ "CControlSettingsSelectionTab onDataAdded 1 5", "CSystemSettingsSelectionTab onDataAdded 1 5",
                           "CSnapshotPropertiesTab onDataAdded 1 5" }));
    QCOMPARE(CStandInTab::log().size(), 12);
    QCOMPARE(CStandInTab::log().last(), QStringLiteral("CSnapshotPropertiesTab onViewInUseChanged true"));
    QMetaObject::invokeMethod(&view, "onActionHelp");
    QCOMPARE(f.help, QStringList({ "/P7742_SystemViews_SnapshotsSystemSettingsView.htm" }));
}

namespace {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

// Three connected two-channel amplifiers and source groups over their channels:
// 1 = {d0/1, d1/1}, 2 = {d1/1, d1/2}, 3 = {d2/1}.
struct NoiseRig
{
    explicit NoiseRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : remote(driver)
    {
        auto *sources = P7742::Controller::CSourceManager::getInstance();
        const QList<QList<CDeviceChannelKey>> groups{ { channel(0, 1), channel(1, 1) },
                                                      { channel(1, 1), channel(1, 2) },
                                                      { channel(2, 1) } };
        quint64 speaker = 10;
        for (int g = 0; g < groups.size(); ++g) {
            DataModel::CSourceGroupRecord group;
            group.setUniqueId(QVariant::fromValue(quint64(g + 1)));
            group.setName(QStringLiteral("G%1").arg(g + 1));
            sources->addSourceGroup(group);
            for (const CDeviceChannelKey &key : groups.at(g)) {
                DataModel::CLoudspeakerRecord r;
                r.setUniqueId(QVariant::fromValue(speaker++));
                r.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(quint64(g + 1)));
                r.setDeviceChannelKey(key);
                r.setPositionIndex(int(speaker));
                sources->addLoudspeaker(r);
            }
        }
    }
    CDeviceChannelKey channel(int device, int number) const { return CDeviceChannelKey(remote.ids.at(device), number); }
    CDevicePropertyKey property(int device, int number, const char *name) const
    {
        return CDevicePropertyKey(remote.ids.at(device), number, QString::fromLatin1(name));
    }
    // The monitor counts of every watched property of the rig, in one text.
    QString allCounts() const
    {
        QStringList counts;
        for (int d = 0; d < 3; ++d) {
            counts << remote.counts(remote.power(d));
            for (int c = 1; c <= 2; ++c) {
                counts << remote.counts(property(d, c, "Config_Mute"))
                       << remote.counts(property(d, c, "Config_FreqGenLevel"));
            }
        }
        return counts.join(' ');
    }
    RemoteRig remote;
};

} // namespace

void TestSystemViews::systemCheckView()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_SystemCheckView, 14, nullptr));
    QVERIFY(qobject_cast<CSystemCheckView *>(made.get()));
    made.reset();
    CStandInTab::log().clear();
    CSystemCheckView view;
    auto *grid = qobject_cast<QGridLayout *>(view.viewContent()->layout());
    QCOMPARE(QList<int>({ grid->rowStretch(0), grid->rowStretch(1), grid->columnStretch(0), grid->columnStretch(1) }),
             QList<int>({ 1, 8, 1, 2 }));
    QCOMPARE(tabSet(*view.sourceArea()), QStringList({ "40 Sources" }));
    QCOMPARE(tabSet(*view.speakerArea()), QStringList({ "42 System check", "43 Array verification" }));
    QCOMPARE(view.speakerArea()->currentTableId(), TID_SystemCheckLoudspeakers);
    QCOMPARE(view.noiseArea()->parentWidget(), view.viewContent());

    // A source selection reaches the System check tab, the Array verification tab, then the
    // noise area, with 40; the active flag does not reach the noise area, in use all three.
    view.onViewInUseChanged(true);
    const QString before = n.remote.counts(n.remote.power(2));
    CStandInTab::log().clear();
    view.sourceArea()->tab()->select({ "3" });
    QCOMPARE(CStandInTab::log(), QStringList({ "CSystemCheckSpeakerSelectionTab onExternalSelectionChanged [3] 40",
                                               "CNeighborDetectionSpeakerSelectionTab onExternalSelectionChanged [3] 40" }));
    QCOMPARE(view.noiseArea()->channels(), QList<CDeviceChannelKey>({ n.channel(2, 1) }));
    QVERIFY(n.remote.counts(n.remote.power(2)) != before); // the noise area is in use: it monitors
    CStandInTab::log().clear();
    view.onViewActiveChanged(true);
    QCOMPARE(CStandInTab::log().size(), 3);
    QVariantList items;
    view.sourceArea()->tab()->selection = { "3" };
    view.speakerArea()->systemCheckTab()->selection = { "d" };
    view.selectedItems(items, TID_SystemCheckLoudspeakers);
    view.selectedItems(items, TID_Sources);
    QCOMPARE(items, QVariantList({ "d", "3" }));

    // Help: the array verification page over the right area while it is current.
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.speakerArea()->setCurrentTableId(TID_ArrayVerificationLoudspeakers);
    helpOver(view, view.speakerArea());
    helpOver(view, view.sourceArea());
    helpOver(view, view.noiseArea());
    QCOMPARE(n.remote.f.help, QStringList({ "/P7742_ArrayVerification.htm", "/P7742_SystemCheckView.htm",
                                            "/P7742_SystemCheckView.htm" }));
}

void TestSystemViews::noiseAreaDisplay()
{
    NoiseRig n(m_driver.get());
    CNoiseArea area;
    QDoubleSpinBox *box = area.levelControl()->spinBox();
    QVERIFY(box);
    QCOMPARE(QList<double>({ box->minimum(), box->maximum(), box->singleStep() }), QList<double>({ -999.0, 999.0, 0.5 }));
    QCOMPARE(box->decimals(), 1);
    QCOMPARE(box->suffix(), QStringLiteral("dBu"));
    area.onExternalCurrentTabChanged(TID_Sources);
    area.onViewInUseChanged(true);
    // Offline or nothing selected: mute and level off, the level empty.
    setModes(2, 0);
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    QVERIFY(!area.muteButton()->flags().testFlag(quorvel::Gui::CF_Enabled));
    QCOMPARE(area.levelControl()->value(), QVariant(QString()));
    setModes(2, 1);
    area.onExternalSelectionChanged({}, TID_Sources);
    QVERIFY(!area.levelControl()->flags().testFlag(quorvel::Gui::CF_Enabled));

    // Group 2: d1/1 muted, d1/2 not; levels -10 and -10, then -10 and -6.
    P7742::Controller::AController &c = n.remote.f.controller();
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    writeValue(c, n.property(1, 1, "Config_Mute"), 1, true);
    writeValue(c, n.property(1, 2, "Config_Mute"), 0, true);
    writeValue(c, n.property(1, 1, "Config_FreqGenLevel"), -10.0, true);
    writeValue(c, n.property(1, 2, "Config_FreqGenLevel"), -10.0, true);
    area.onAppOnlineModeChanged(AOOM_Online, AOOM_Online);
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(4), QStringLiteral("1 0 0"));
    QVERIFY(area.muteButton()->flags().testFlag(quorvel::Gui::CF_Enabled));
    QCOMPARE(area.levelControl()->value().toDouble(), -10.0);
    QVERIFY(!area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));
    writeValue(c, n.property(1, 2, "Config_FreqGenLevel"), -6.0, true);
    area.onDataChanged(DT_DeviceProperty, n.property(1, 2, "Config_FreqGenLevel").toString(),
                       DataModel::CDevicePropertyRecord::M_Value, {});
    QVERIFY(refreshed(area));
    QCOMPARE(area.levelControl()->value().toDouble(), -6.0);
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));
    // A value not loaded shows waiting; an amplifier in time-out the time-out mark.
    writeValue(c, n.property(1, 2, "Config_Mute"), 0, false);
    area.onDataChanged(DT_DeviceProperty, n.property(1, 2, "Config_Mute").toString(),
                       DataModel::CDevicePropertyRecord::M_Flags, {});
    QVERIFY(refreshed(area));
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(6), QStringLiteral("0 1"));
    DeviceRig::setStatus(n.remote.f.base(), n.remote.ids.at(1),
                         DataModel::DeviceStatusFlags(DataModel::DS_Connected | DataModel::DS_Timeout));
    area.onDataChanged(DT_Device, CDeviceKey(n.remote.ids.at(1)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(refreshed(area));
    QVERIFY(area.muteButton()->stateFlags().testFlag(quorvel::Gui::SF_TimeOut));
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_TimeOut));

    // 3.5 goes to the level of every selected channel (d1/1 listed once per group it is in).
    DeviceRig::clearCalls(n.remote.f.base());
    quorvel::Gui::CRemoteActionData level;
    level.value = 3.5;
    level.result = 6;
    emit area.levelControl()->tryAction(level);
    QCOMPARE(level.result, 0);
    QCOMPARE(DeviceRig::written(n.remote.f.base()).filter("Config_FreqGenLevel"),
             QStringList({ "Config_FreqGenLevel@1/0=3.5", "Config_FreqGenLevel@2/0=3.5" }));
}

void TestSystemViews::noiseAreaMonitoringBalances()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    const QString start = n.allCounts();
    auto area = std::make_unique<CNoiseArea>();
    area->onExternalCurrentTabChanged(TID_Sources);
    area->onViewInUseChanged(true);
    const QString idle = n.remote.counts(n.property(2, 1, "Config_Mute"));
    const QString powerIdle = n.remote.counts(n.remote.power(0));
    // Groups 1 and 2 (d1/1 in both), then 2 and 3: only 3's channel and amplifier start, only
    // 1's own stop, d1/1 is left alone.
    area->onExternalSelectionChanged({ "1", "2" }, TID_Sources);
    const QString shared = n.remote.counts(n.property(1, 1, "Config_Mute"));
    QVERIFY2(shared != idle, qPrintable(shared));
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), shared); // one reference each, the shared one too
    area->onExternalSelectionChanged({ "2", "3" }, TID_Sources);
    QCOMPARE(n.remote.counts(n.property(1, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), idle);
    QCOMPARE(n.remote.counts(n.remote.power(0)), powerIdle);
    QVERIFY(n.remote.counts(n.remote.power(2)) != powerIdle);
    // Leaving use and mode 0 give everything back; coming back takes it again.
    area->onViewInUseChanged(false);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), idle);
    area->onViewInUseChanged(true);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), shared);
    area->onAppOpModeChanged(AOM_Rehearse, AOM_MonitoringOff);
    QCOMPARE(n.remote.counts(n.property(1, 1, "Config_Mute")), idle);
    area->onExternalSelectionChanged({ "1" }, TID_Sources); // meanwhile: touches nothing
    area->onAppOpModeChanged(AOM_MonitoringOff, AOM_Rehearse);
    QCOMPARE(n.remote.counts(n.property(0, 1, "Config_Mute")), shared);
    QCOMPARE(n.remote.counts(n.property(2, 1, "Config_Mute")), idle);
    area->onExternalSelectionChanged({ "1", "2", "3" }, TID_Sources);
    // Destruction gives back what is left: every count ends as it started.
    area.reset();
    QCOMPARE(n.allCounts(), start);
}

// A noise area counting its Mute refreshes.
class CountingNoiseArea : public CNoiseArea
{
public:
    int muteRefreshes = 0;

protected:
    void updateMute() override
    {
        ++muteRefreshes;
        CNoiseArea::updateMute();
    }
};

void TestSystemViews::noiseAreaRefreshesOncePerTurn()
{
    NoiseRig n(m_driver.get());
    setModes(2, 1);
    P7742::Controller::AController &c = n.remote.f.controller();
    const CDevicePropertyKey mute1 = n.property(1, 1, "Config_Mute");
    const CDevicePropertyKey mute2 = n.property(1, 2, "Config_Mute");
    const CDevicePropertyKey level2 = n.property(1, 2, "Config_FreqGenLevel");
    CountingNoiseArea area;
    area.onExternalCurrentTabChanged(TID_Sources);
    area.onViewInUseChanged(true);
    area.onExternalSelectionChanged({ "2" }, TID_Sources);
    writeValue(c, mute1, 1, true);
    writeValue(c, mute2, 0, true);
    writeValue(c, n.property(1, 1, "Config_FreqGenLevel"), -10.0, true);
    writeValue(c, level2, -10.0, true);
    area.onAppOnlineModeChanged(AOOM_Online, AOOM_Online); // refreshes at once: mixed
    QCOMPARE(RemoteRig::state(area.muteButton()).mid(4), QStringLiteral("1 0 0"));
    const auto notice = [&area](const CDevicePropertyKey &key) {
        area.onDataChanged(DT_DeviceProperty, key.toString(), DataModel::CDevicePropertyRecord::M_Value, {});
    };

    // A burst of mute, level and status notices: one refresh at the next turn, showing the
    // last values.
    const int before = area.muteRefreshes;
    for (int i = 0; i < 50; ++i) {
        writeValue(c, mute2, i % 2, true);
        notice(i % 2 ? mute2 : mute1);
        writeValue(c, level2, -6.0 - i % 2, true);
        notice(level2);
    }
    area.onDataChanged(DT_Device, CDeviceKey(n.remote.ids.at(1)).toString(), DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(area.refreshPending());
    QCOMPARE(area.muteRefreshes, before);
    QVERIFY(refreshed(area));
    QCOMPARE(area.muteRefreshes, before + 1);
    QCOMPARE(RemoteRig::state(area.muteButton()), QStringLiteral("1 1 0 0 0")); // both muted
    QCOMPARE(area.levelControl()->value().toDouble(), -7.0);
    QVERIFY(area.levelControl()->stateFlags().testFlag(quorvel::Gui::SF_DifferentValues));

    // A single notice still shows at the next turn; one the box does not watch arms nothing.
    writeValue(c, mute1, 0, true);
    writeValue(c, mute2, 0, true);
    notice(mute1);
    QVERIFY(refreshed(area));
    QCOMPARE(area.muteRefreshes, before + 2);
    QCOMPARE(RemoteRig::state(area.muteButton()), QStringLiteral("1 0 0 0 0"));
    notice(n.property(1, 1, "Config_PotiLevel"));
    QVERIFY(!area.refreshPending());
}

void TestSystemViews::showModeLeavesBlockedSystemView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode"); // the mode the view may be active in
    QTest::newRow("service") << int(DataModel::VT_ServiceView) << int(AOM_Edit);
    QTest::newRow("system check") << int(DataModel::VT_SystemCheckView) << int(AOM_Rehearse);
}

void TestSystemViews::showModeLeavesBlockedSystemView()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    GuiFixture f;
    QMainWindow window;
    auto *central = new CCentralWidget(&f.gui(), &window);
    window.setCentralWidget(central);
    CApplication::instance()->setMainWindow(&window);
    const auto restoreWindow = qScopeGuard([] { CApplication::instance()->setMainWindow(nullptr); });
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataAdded, central, &CCentralWidget::onDataAdded);
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, central, &CCentralWidget::onDataChanged);
    QObject::connect(&f.gui(), &Controller::AGuiInterface::appOpModeChanged, central,
                     &CCentralWidget::onAppOpModeChanged);
    f.setOpMode(ApplicationOperationMode(mode));
    const quint64 home = f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), CViewStates::VS_InUse);
    const quint64 view = f.addView(DataModel::ViewType(type), QStringLiteral("V"),
                                   CViewStates::VS_Active | CViewStates::VS_InUse);
    QCOMPARE(central->activeViewId(), view);
    // Its Power, Mute and level writes do not ask the mode: the view must not stay active.
    f.setOpMode(AOM_Show);
    QCOMPARE(central->activeViewId(), home);
}

// The main window's central widget goes while the system check view's noise area still
// monitors channels: the references it gives back remove property records, and those notices
// must not reach the central widget's views while they are being destroyed.
void TestSystemViews::centralWidgetGoesWhileMonitoring()
{
    NoiseRig n(m_driver.get());
    GuiFixture &f = n.remote.f;
    f.setOpMode(AOM_Rehearse);
    const QString start = n.allCounts();
    {
        QMainWindow window;
        auto *central = new CCentralWidget(&f.gui(), &window);
        window.setCentralWidget(central);
        using A = Controller::AGuiInterface;
        QObject::connect(&f.gui(), &A::dataAdded, central, &CCentralWidget::onDataAdded);
        QObject::connect(&f.gui(), &A::dataChanged, central, &CCentralWidget::onDataChanged);
        QObject::connect(&f.gui(), &A::dataAboutToBeRemoved, central, &CCentralWidget::onDataAboutToBeRemoved);
        QObject::connect(&f.gui(), &A::dataRemoved, central, &CCentralWidget::onDataRemoved);
        const quint64 id = f.addView(DataModel::VT_SystemCheckView, QStringLiteral("Check"),
                                     CViewStates::VS_InUse | CViewStates::VS_Active);
        auto *view = qobject_cast<CSystemCheckView *>(central->view(id));
        QVERIFY(view);
        view->sourceArea()->tab()->select({ "1" });
        QVERIFY(n.allCounts() != start);
    }
    QCOMPARE(n.allCounts(), start);
}

using Print::CSystemCheckPrint;
using quorvel::Gui::Test::RecordingPaintDevice;

void TestSystemViews::reportGeometry_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<qreal>("pen");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QLine>>("rules"); // the heading row's, in order
    QTest::addColumn<QRect>("logo");
    QTest::newRow("A4 portrait") << QSize(4960, 7016) << false << 3.0 << QRect(49, 280, 4860, 6685)
                                 << QList<QLine>({ QLine(1686, 561, 1686, 6910), QLine(1934, 561, 1934, 6910),
                                                   QLine(2926, 561, 2926, 6910), QLine(3918, 561, 3918, 6609),
                                                   QLine(49, 806, 4908, 806) })
                                 << QRect(3868, 6665, 992, 280);
    QTest::newRow("A4 landscape") << QSize(7016, 4960) << true << 4.0 << QRect(70, 198, 6875, 4691)
                                  << QList<QLine>({ QLine(2385, 396, 2385, 4885), QLine(2736, 396, 2736, 4885),
                                                    QLine(4139, 396, 4139, 4885), QLine(5542, 396, 5542, 4885),
                                                    QLine(70, 570, 6943, 570) })
                                  << QRect(5893, 4612, 982, 248);
    // A portrait page on a window wider than high takes half the width.
    QTest::newRow("portrait on a wide window") << QSize(7016, 4960) << false << 4.0 << QRect(35, 198, 3437, 4726)
                                               << QList<QLine>({ QLine(1192, 396, 1192, 4885), QLine(1368, 396, 1368, 4885),
                                                                 QLine(2069, 396, 2069, 4885), QLine(2771, 396, 2771, 4672),
                                                                 QLine(35, 570, 3471, 570) })
                                               << QRect(2736, 4712, 701, 198);
}

void TestSystemViews::reportGeometry()
{
    QFETCH(QSize, window);
    QFETCH(bool, landscape);
    QFETCH(qreal, pen);
    QFETCH(QRect, frame);
    QFETCH(QList<QLine>, rules);
    QFETCH(QRect, logo);
    GuiFixture f;
    RecordingPaintDevice device(window, 600);
    CSystemCheckPrint report;
    QPainter painter(&device);
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    report.printPage(&painter, orientation, 1, 3);
    // Frame without brush, then the black title bar across it, 3 % of the height.
    QCOMPARE(device.fills.size(), 2);
    QCOMPARE(device.fills.at(0).rect, QRectF(frame));
    QVERIFY(!device.fills.at(0).brush.isValid());
    QCOMPARE(device.fills.at(1).rect, QRectF(frame.x(), frame.y(), frame.width(), int(0.03 * window.height())));
    QCOMPARE(device.fills.at(1).brush, QColor(Qt::black));
    QList<QLine> drawn;
    for (const QLineF &line : device.lines)
        drawn << line.toLine();
    QCOMPARE(drawn, rules);
    QCOMPARE(QVector<qreal>::fromList(device.lineWidths), QVector<qreal>(rules.size(), pen));
    QCOMPARE(device.pixmapTargets, QList<QRectF>({ QRectF(logo) }));
    // The painter is left with Arial 8 bold, the black pen and no brush.
    QCOMPARE(painter.font().family(), QStringLiteral("Arial"));
    QCOMPARE(painter.font().pointSize(), 8);
    QCOMPARE(painter.font().weight(), 75);
    QCOMPARE(painter.pen().color(), QColor(Qt::black));
    QCOMPARE(painter.brush().style(), Qt::NoBrush);
}

void TestSystemViews::reportTexts()
{
    GuiFixture f;
    DataModel::CProjectInfoRecord info;
    info.setProjectName(QStringLiteral("A project name long enough to be cut well before the date column begins"));
    info.setAuthorName(QStringLiteral("An author with a name long enough to run off the page"));
    f.controller().setRecord(1, &info);
    RecordingPaintDevice device(QSize(4960, 7016), 600);
    CSystemCheckPrint report;
    report.setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
    QPainter painter(&device);
    report.printPage(&painter, QPageLayout::Portrait, 1, 3);
    const QStringList texts = device.textList();
    QCOMPARE(texts.mid(0, 2), QStringList({ "Tesk V2 2.20.2", "Project: " }));
    QCOMPARE(texts.mid(3, 3), QStringList({ "Date: ", "Tue, 05.03.2024, 14:07", "Author: " }));
    QCOMPARE(texts.mid(7, 2), QStringList({ "Calibration report", "Page 1/3" }));
    QCOMPARE(texts.mid(9, 5), QStringList({ "Speaker", "Ch. name", "Ch.", "Model", "ID" }));
    QCOMPARE(texts.last(), QStringLiteral("Status"));
    QVERIFY(texts.contains("ZMF/ZLF rear Ohm"));
    // The names are cut within 0.2 w and 0.18 w, in the normal font.
    const struct
    {
        int index;
        double share;
    } names[] = { { 2, 0.2 }, { 6, 0.18 } };
    for (const auto &name : names) {
        const RecordingPaintDevice::Text &text = device.texts.at(name.index);
        QVERIFY2(text.text.endsWith(QChar(0x2026)), qPrintable(text.text));
        QVERIFY(text.font.weight() != 75);
        QVERIFY(QFontMetrics(text.font, &device).horizontalAdvance(text.text) <= int(name.share * 4960));
    }
    QCOMPARE(device.texts.at(1).font.weight(), 75);
}

void TestSystemViews::reportCells_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("calibrated");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QStringList>("cells"); // status, then calibrated, measured, deviation, min, max
    QTest::newRow("no status") << -1 << 8.0 << 8.4 << QStringList({ "--", "8", "8.4", "+5", "2", "20" });
    QTest::newRow("OK, below") << 0 << 8.0 << 7.6 << QStringList({ "OK", "8", "7.6", "-5", "2", "20" });
    QTest::newRow("failed, barely above") << 1 << 8.0 << 8.02 << QStringList({ "Failed", "8", "8.02", "+0", "2", "20" });
    QTest::newRow("other status, not measured") << 7 << 8.0 << 0.0 << QStringList({ "8", "--", "--", "2", "20" });
}

void TestSystemViews::reportCells()
{
    QFETCH(int, status);
    QFETCH(double, calibrated);
    QFETCH(double, measured);
    QFETCH(QStringList, cells);
    GuiFixture f;
    RecordingPaintDevice device(QSize(4960, 7016), 600);
    CSystemCheckPrint report;
    QPainter painter(&device);
    SystemCheckTable::CSystemCheckDelegateData data;
    data.setStatus(SystemCheckTable::SystemCheckStatus(status));
    data.setCalibrate(calibrated);
    data.setLoadCheck(measured);
    data.setZMin(2);
    data.setZMax(20);
    report.printChannelStatus(&painter, QPageLayout::Portrait, 40, data);
    report.printChannelSystemCheckData(&painter, QPageLayout::Portrait, 40, 1, data);
    QCOMPARE(device.textList(), cells);
    // Row 40 ends at 94 % of the page; group 1 starts at 0.6 w.
    for (const RecordingPaintDevice::Text &text : device.texts)
        QVERIFY(text.baseline.y() > 0.92 * 7016 && text.baseline.y() < 0.94 * 7016);
    QVERIFY(device.texts.last().baseline.x() > 0.75 * 4960);
}

void TestSystemViews::reportPdf()
{
    GuiFixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(600);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true); // the painter's window is the whole sheet
    CSystemCheckPrint report;
    report.setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
    // The report button's loop: 41 rows a page in portrait, a new page after each full one.
    const int rows = 3;
    const int perPage = 41;
    const int pages = (rows + perPage - 1) / perPage;
    QPainter painter(&printer);
    // A4 in PDF points at 600 dpi: 4958 x 7017.
    QVERIFY(qAbs(painter.window().width() - 4960) <= 2 && qAbs(painter.window().height() - 7016) <= 2);
    report.printPage(&painter, QPageLayout::Portrait, 1, pages);
    SystemCheckTable::CSystemCheckDelegateData data;
    data.setCalibrate(8.0);
    data.setLoadCheck(8.4);
    for (int row = 0; row < rows; ++row) {
        if (row > 0 && row % perPage == 0) {
            printer.newPage();
            report.printPage(&painter, QPageLayout::Portrait, row / perPage + 1, pages);
        }
        report.printChannelInfo(&painter, QPageLayout::Portrait, row % perPage, CDeviceChannelKey(1, row + 1));
        report.printChannelStatus(&painter, QPageLayout::Portrait, row % perPage, data);
        for (int group = 0; group < 3; ++group)
            report.printChannelSystemCheckData(&painter, QPageLayout::Portrait, row % perPage, group, data);
    }
    QVERIFY(painter.end());

    QProcess render;
    render.start(QStringLiteral("pdftoppm"), { "-r", "75", "-png", pdf, dir.filePath(QStringLiteral("page")) });
    QVERIFY2(render.waitForFinished(30000), "pdftoppm did not finish within 30 s");
    QCOMPARE(render.exitCode(), 0);
    QCOMPARE(QDir(dir.path()).entryList({ "page*.png" }), QStringList({ "page-1.png" })); // one page
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QCOMPARE(page.size(), QSize(620, 878)); // A4 at 75 dpi, rounded up
    // The title bar is black across the frame (between its title and page number), the margin
    // outside the frame white.
    for (double x : { 0.3, 0.5, 0.7 }) {
        for (double y : { 0.045, 0.065 })
            QVERIFY2(qGray(page.pixel(int(x * 620), int(y * 878))) < 64, qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
    }
    QCOMPARE(qGray(page.pixel(2, 438)), 255);
    PENVIK_COMPARE_GOLDEN(page.convertToFormat(QImage::Format_ARGB32), QStringLiteral("report_pdf_page1"));
}

TESK_GUI_TEST_MAIN(TestSystemViews)

#include "tst_systemviews.moc"
