// The system views for work on the equipment: the device manager with its device and details
// areas and the editing of the amplifier list, the service view with its file and remote
// boxes, on the real controller and its scripted devices with the tabs' recording stand-ins
// (the amplifier lists are the real ones, their rows given through a record store).

#include "systemviews.h"

#include <QClipboard>
#include <QGuiApplication>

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
    ATabWidgetExternalSelection *interfaces = details.tab(TID_InterfaceProperties);
    QVERIFY(qobject_cast<Tabs::InterfacesTabs::CInterfacesPropertiesTab *>(interfaces) && details.tab(TID_OstraProperties) == interfaces);
    QCOMPARE(interfaces->currentTableId(), TID_InterfaceProperties);
    QVERIFY(devices.channelsTab()->channelsTabBar()->isChannelClearVisible()
            && devices.channelsTab()->channelsTabBar()->isChannelTVClearVisible());

    // A selection of the in-project list reaches the details area only (Configuration: the
    // properties tab).
    setModes(1, 0);
    devices.setCurrentTableId(TID_AmplifiersInProject);
    QCOMPARE(tabSet(details), QStringList({ "29 Properties" }));
    QVERIFY(qobject_cast<Tabs::DevicesTabs::CDevicePropertiesDisabledTab *>(details.tab(TID_DevicePropertiesDisabled)));
    RecordStore store(f.controller());
    listDevice(store, devices.inProjectList(), 5, true);
    CStandInTab::log().clear();
    devices.inProjectList()->setSelectedItems({ "5" }, TID_AmplifiersInProject);
    // (the properties tab is real now: no stand-in of the device area hears it).
    QCOMPARE(CStandInTab::log().filter("onExternal"), QStringList());
    // One reported by the details area reaches the device area only (its channels tab, which
    // follows table 15 alone).
    CStandInTab::log().clear();
    emit details.selectionChanged({ "5/1" }, TID_DevicePropertiesDisabled);
    QVERIFY(CStandInTab::log().isEmpty());
    // Interfaces selections rebuild nothing; every switch to the interfaces builds a new content.
    devices.setCurrentTableId(TID_Interfaces);
    QPointer<ATabWidgetExternalSelection> first = details.tab(TID_InterfaceProperties);
    emit devices.interfacesTab()->selectionChanged({ "1" }, TID_Interfaces);
    QCOMPARE(details.tab(TID_InterfaceProperties), first.data());
    devices.setCurrentTableId(TID_Channels);
    QVERIFY(!first);
    devices.setCurrentTableId(TID_Interfaces);
    QVERIFY(details.tab(TID_InterfaceProperties));

    // In use reaches the tabs of both areas, once each.
    CStandInTab::log().clear();
    view.onViewInUseChanged(true);
    QVERIFY(devices.inProjectList()->isViewInUse() && devices.unassignedList()->isViewInUse());
    QCOMPARE(CStandInTab::log(), QStringList());
    QVERIFY(devices.channelsTab()->isViewInUse());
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
    // The in-project list shows the copy; the unassigned one only asks it.
    QCOMPARE(editing->tableModel(), &model);
    QVERIFY(editingUnassigned->tableModel() != &model && editingUnassigned->deviceListEditingEnabled());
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
    QVERIFY(CStandInTab::log().isEmpty());
    // Notices go to the three contents in order (the stacker passes them to its lists).
    CStandInTab::log().clear();
    area.onDataAdded(DT_Device, 5, {});
    QCOMPARE(CStandInTab::log(), QStringList());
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
    // Notices go to the pages there are now, none to a deleted one.
    const auto tellRemoval = [&area] {
        area.onDataAboutToBeRemoved(DT_Device, QVariant(QStringLiteral("1")), {});
        area.onDataRemoved(DT_Device, QVariant(QStringLiteral("1")), {});
    };
    tellRemoval();
    // NV goes last as well; AutoStandby then lands before it.
    writeDetailViews(f, 0x34);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(tabSet(area).mid(5), QStringList({ "25 GPIOs", "26 AutoStandby", "27 NV" }));
    // Pages that only go, none coming: they hear nothing more.
    writeDetailViews(f, 0x4);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(area.count(), 6);
    tellRemoval();
    writeDetailViews(f, 0x34);
    area.onDataChanged(DT_ProjectSettings, 1, detailView, {});
    QCOMPARE(area.count(), 8);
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
    tellRemoval();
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
    RecordStore store(f.controller());
    for (quint16 id : { 5, 9, 10 })
        listDevice(store, inProject, id, true);
    listDevice(store, unassigned, 7, false);
    // One list's selection clears the other's (the stacker): the last one counts.
    inProject->setSelectedItems({ "5" }, TID_AmplifiersInProject);
    unassigned->setSelectedItems({ "7" }, TID_UnassignedAmplifiers);
    inProject->setSelectedItems({ "5" }, TID_AmplifiersInProject);
    inProject->setTableSorting(2, Qt::DescendingOrder, TID_AmplifiersInProject);
    inProject->setTableSorting(1, Qt::AscendingOrder, TID_UnassignedAmplifiers); // not its table
    inProject->setDeviceListEditButtonChecked(true);
    QSignalSpy scanned(&f.gui(), &Controller::AGuiInterface::scanDevices);
    CStandInTab::log().clear();

    int opened = 0;
    whileEditing(view, [&](CDeviceEditDialog &dialog) {
        ++opened;
        // The sort setting carried in; notices reach the dialog's lists through the view.
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        dialog.tableSorting(column, order, TID_AmplifiersInProject);
        QCOMPARE(qMakePair(column, order), qMakePair(2, Qt::DescendingOrder));
        for (quint16 id : { 5, 9 })
            dialog.onDataAdded(DT_Device, QString::number(id), {});
        dialog.onDataAdded(DT_Device, QStringLiteral("7"), {});
        view.onDataAdded(DT_Device, QStringLiteral("10"), {});
        CDeviceArea &editArea = *dialog.deviceArea();
        QVERIFY(editArea.inProjectList()->tableModel()->rowOfUniqueId(QStringLiteral("10")) >= 0);
        // While it is open the view answers from the dialog.
        QCOMPARE(view.currentDeviceAreaTableId(), TID_None);
        editArea.unassignedList()->setSelectedItems({ "7" }, TID_UnassignedAmplifiers);
        QCOMPARE(view.currentDeviceAreaTableId(), TID_UnassignedAmplifiers);
        QVariantList items;
        view.selectedItems(items, TID_UnassignedAmplifiers);
        QCOMPARE(items, QVariantList({ "7" }));
        // A second request is ignored.
        emit inProject->deviceListEditButtonClicked(true);
        // What the user leaves in the dialog.
        dialog.setSelectedItems({ "9", "10" }, TID_AmplifiersInProject);
        dialog.setTableSorting(3, Qt::AscendingOrder, TID_AmplifiersInProject);
        dialog.setTableSorting(1, Qt::DescendingOrder, TID_UnassignedAmplifiers);
    });
    emit inProject->deviceListEditButtonClicked(true);
    QCOMPARE(opened, 1);
    QVERIFY(!view.deviceEditDialog());
    QVERIFY(!view.findChild<CDeviceEditDialog *>());
    // Selections cleared in the order 17, 5, 6 (the stacker asks both its lists); the combined
    // dialog selection back to the in-project list; both sort settings back; the button
    // unchecked.
    QCOMPARE(CStandInTab::log().filter("clearSelection"), QStringList());
    QVariantList selected;
    inProject->selectedItems(selected, TID_AmplifiersInProject);
    QStringList selectedIds = QVariant(selected).toStringList();
    selectedIds.sort();
    QCOMPARE(selectedIds, QStringList({ "10", "9" }));
    selected.clear();
    unassigned->selectedItems(selected, TID_UnassignedAmplifiers);
    QVERIFY(selected.isEmpty());
    int column = -1;
    Qt::SortOrder order = Qt::DescendingOrder;
    inProject->tableSorting(column, order, TID_AmplifiersInProject);
    QCOMPARE(qMakePair(column, order), qMakePair(3, Qt::AscendingOrder));
    unassigned->tableSorting(column, order, TID_UnassignedAmplifiers);
    QCOMPARE(qMakePair(column, order), qMakePair(1, Qt::DescendingOrder));
    QVERIFY(!inProject->deviceListEditButtonChecked());
    QCOMPARE(scanned.count(), scans);
    QCOMPARE(view.currentDeviceAreaTableId(), TID_AmplifiersInProject);
}

void TestSystemViews::deviceListEditingViewGoneMeanwhile_data()
{
    QTest::addColumn<bool>("viewGoes");
    QTest::newRow("view and dialog") << true;
    QTest::newRow("dialog only") << false;
}

void TestSystemViews::deviceListEditingViewGoneMeanwhile()
{
    QFETCH(bool, viewGoes);
    GuiFixture f;
    setModes(1, 1);
    DevicesUnderTest d;
    CDevicesTabInProject *inProject = d.view->deviceArea()->inProjectList();
    inProject->setDeviceListEditButtonChecked(true);
    QSignalSpy scanned(&f.gui(), &Controller::AGuiInterface::scanDevices);
    DeviceTable::CDevicesTableModelTempEdit temp(TID_AmplifiersInProject);
    // The project closes by another road during the dialog's event loop, or only the dialog
    // goes after it has put the lists on its temporary model.
    whileEditing(*d.view, [&](CDeviceEditDialog &dialog) {
        if (viewGoes) {
            d.view.reset();
            return;
        }
        d.view->deviceArea()->setDeviceListEditingEnabled(true, &temp);
        delete &dialog;
    });
    emit inProject->deviceListEditButtonClicked(true);
    QCOMPARE(scanned.count(), 0);
    if (viewGoes) {
        QVERIFY(!d.view);
        return;
    }
    // The editing state ends all the same: button unchecked, lists off the temporary model.
    CDeviceArea &devices = *d.view->deviceArea();
    QVERIFY(!d.view->deviceEditDialog());
    QVERIFY(!devices.deviceListEditingEnabled());
    QVERIFY(!devices.inProjectList()->deviceListEditButtonChecked());
    QVERIFY(devices.inProjectList()->tableModel() != &temp);
    QVERIFY(!devices.unassignedList()->deviceListEditingEnabled());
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
    details.setCurrentIndex(0); // the properties host shows its empty tab: the general page
    helpOver(view, &details);
    helpOver(view, view.viewHeader());
    QCOMPARE(f.help, QStringList({ "/P7742_ServicePortsTab.htm", "/P7742_SystemViews_Service.htm",
                                   "/P7742_SystemViews_Service.htm" }));
    QCOMPARE(CServiceView::helpPage(TID_AmplifierPresets), QStringLiteral("/P7742_AmpPresetTab.htm"));

    // A selection on the left reaches the right tabs in order, and never goes back.
    RecordStore store(f.controller());
    listDevice(store, devices.devicesTab(), 5, false);
    devices.devicesTab()->setSelectedItems({ "5" }, TID_ConnectedAmplifiers);
    QCOMPARE(details.propertiesTab()->currentTableId(), TID_AmplifierPropertiesComparison);
    QVERIFY(details.propertiesTab()->comparison());
    QCOMPARE(details.propertiesTab()->comparison()->amplifierCount(), 1);
    // The main window's Copy reaches the comparison (which, with no row selected, empties the
    // clipboard).
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(QMetaObject::invokeMethod(&view, "onActionCopy"));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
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
    // Another usable device keeps it on while the first stops being one, until it stops too.
    const quint16 other = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 6, true);
    DeviceRig::setStatus(f.base(), other, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
    const QVariant otherKey = CDeviceKey(other).toString();
    area.onDataAdded(DT_Device, otherKey, {});
    DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Found));
    area.onDataChanged(DT_Device, key, DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(area.saveAsButton()->isEnabled());
    DeviceRig::setStatus(f.base(), other, DataModel::DeviceStatusFlags(DataModel::DS_Found));
    area.onDataChanged(DT_Device, otherKey, DataModel::CDeviceRecord::M_Status, {});
    QVERIFY(!area.saveAsButton()->isEnabled());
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
    // A selected amplifier's removal stops its monitoring and leaves the selection; another
    // amplifier's touches nothing.
    r.area->onDataAboutToBeRemoved(DT_Device, QVariant(int(r.ids.at(2))), {});
    QCOMPARE(r.counts(r.power(0)), held);
    QCOMPARE(r.counts(r.power(1)), held);
    r.area->onDataAboutToBeRemoved(DT_Device, QVariant(int(r.ids.at(1))), {});
    QCOMPARE(r.counts(r.power(0)), held);
    QCOMPARE(r.counts(r.power(1)), none);
    QCOMPARE(r.area->selectedDeviceIds(), QList<unsigned short>({ r.ids.at(0) }));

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

TESK_GUI_TEST_MAIN(TestSystemViews)
