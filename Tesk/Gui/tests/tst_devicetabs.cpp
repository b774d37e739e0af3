// The device manager's tab pages over the real controller and a working project: the tab
// kit's own checks (record store, monitoring ledger, message responder, dialog opener), the
// placeholder tab and the amplifier lists (verdicts, rows by notice, monitoring across the
// mode and use transitions, the edit copy's Add, buttons, labels, Scan, Reset, Service).
#include "devicetabs.h"

// Stored records answer with exactly the members asked for that they hold; an unreadable
// one fails; the rest still comes from the project.
void TestDeviceTabs::kitRecordStore()
{
    ProjectFixture p(shippingDriver());
    RecordStore store(p.controller());
    CDeviceRecord stored(CDeviceRecord::M_Name | CDeviceRecord::M_Flags);
    stored.setDeviceId(900);
    stored.setName(QStringLiteral("Stored"));
    stored.setFlags(DataModel::DF_InProject);
    store.put(stored);
    store.putUnreadable(ARecord::RT_Device, QString::number(p.tovan));
    QCOMPARE(CDeviceKey(900).toString(), QStringLiteral("900")); // the row ids the tabs read with

    CDeviceRecord read(CDeviceRecord::M_Name | CDeviceRecord::M_Model);
    read.setUniqueId(CDeviceKey(900).toString());
    QVERIFY(p.controller().getRecord(&read));
    QCOMPARE(read.validMembers(), quint64(CDeviceRecord::M_Name | DataModel::VM_UniqueId));
    QCOMPARE(read.name(), QStringLiteral("Stored"));

    CDeviceRecord tovan(CDeviceRecord::M_Name);
    tovan.setUniqueId(CDeviceKey(p.tovan).toString());
    QVERIFY(!p.controller().getRecord(&tovan));
    CDeviceRecord pessa(CDeviceRecord::M_Name);
    pessa.setUniqueId(CDeviceKey(p.pessa).toString());
    QVERIFY(p.controller().getRecord(&pessa));
    QCOMPARE(store.reads.size(), 2);
}

// Net starts per property key; a stop without a start fails at once, a count left fails
// the check and the teardown.
void TestDeviceTabs::kitMonitoringLedger()
{
    ProjectFixture p(shippingDriver());
    const CDevicePropertyKey name(p.pessa, 0, QStringLiteral("Settings_DeviceName"));
    p.controller().addToMonitoring(name, 2); // a holder from before the check began
    QStringList failures;
    {
        TestMonitoringLedger ledger(p.gui().base());
        ledger.onFailure = [&](const QString &message) { failures << message; };
        p.controller().addToMonitoring(p.pessa, { QStringLiteral("Settings_DeviceName") }, 2);
        p.controller().addToMonitoring(name, 2);
        QCOMPARE(ledger.count(name.toString()), 2);
        p.controller().removeFromMonitoring(name, 0);
        QCOMPARE(ledger.held(), QStringList { name.toString() + " x1" });
        QVERIFY(!ledger.verifyBalanced("midway"));
        p.controller().removeFromMonitoring(p.pessa, { QStringLiteral("Settings_DeviceName") }, 0);
        QVERIFY(ledger.verifyBalanced());
        // A stop with mode 2 stops nothing: the start stays counted, and is left at the end.
        p.controller().addToMonitoring(name, 2);
        p.controller().removeFromMonitoring(name, 2);
        QCOMPARE(ledger.count(name.toString()), 1);
        p.controller().removeFromMonitoring(name, 0);
        QCOMPARE(failures.size(), 1);
        // The earlier holder's stop has no start here: it fails at once.
        p.controller().removeFromMonitoring(name, 0);
        QCOMPARE(ledger.unmatched, QStringList { name.toString() });
        QCOMPARE(failures.size(), 2);
        p.controller().addToMonitoring(name, 2);
    }
    const QString key = name.toString();
    QCOMPARE(failures, (QStringList { "monitoring left at midway: " + key + " x1",
                                      "monitoring stopped without a start: " + key,
                                      "monitoring left at teardown: " + key + " x1" }));
    p.controller().removeFromMonitoring(name, 0);
}

// Questions answered in order from the script, then the fallback; the opener records and
// answers until it goes, then the default rejects.
void TestDeviceTabs::kitMessagesAndOpener()
{
    GuiFixture f;
    MessageResponder responder(f.gui());
    responder.answers = { CMessageBoxButtons::No, CMessageBoxButtons::Yes };
    responder.fallback = CMessageBoxButtons::Cancel;
    QList<uint> got;
    for (int i = 0; i < 3; ++i) {
        CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
        emit f.gui().displayMessage(QStringLiteral("text %1").arg(i), QStringLiteral("Title"), buttons,
                                    Controller::AGuiInterface::MT_Warning);
        got << uint(buttons);
    }
    QCOMPARE(got, (QList<uint> { 0x10000, 0x4000, 0x400000 }));
    QCOMPARE(responder.texts().first(), QStringLiteral("Title|text 0|0x14000|4"));

    // The journal: writes and the facade's requests in one order.
    TabJournal journal(f);
    const quint64 view = f.addView(DataModel::VT_RemoteView, QStringLiteral("R"));
    journal.take();
    f.setViewStates(view, 1);
    emit f.gui().scanDevices();
    const QStringList lines = journal.take();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("setRecord 7 %1 0x").arg(view)), qPrintable(lines.join("|")));
    QCOMPARE(lines.at(1), QStringLiteral("scanDevices"));

    QWidget parent;
    {
        FakeDialogOpener opener;
        opener.answers = { QDialog::Accepted };
        QCOMPARE(ADialogOpener::current().openServiceFunctions(&parent), int(QDialog::Accepted));
        QCOMPARE(ADialogOpener::current().openServiceFunctions(nullptr), int(QDialog::Rejected));
        QCOMPARE(opener.calls, (QStringList { "openServiceFunctions QWidget", "openServiceFunctions null" }));
    }
    QCOMPARE(ADialogOpener::current().openServiceFunctions(&parent), int(QDialog::Rejected));
}

void TestDeviceTabs::emptyTab()
{
    Views::Tabs::CEmptyTab tab;
    QCOMPARE(int(tab.currentTableId()), 0);
    QCOMPARE(tab.tableIds(), QList<TableId> { TID_None });
    QVERIFY(tab.tabBar());
    QVERIFY(!tab.currentView());
    const ApplicationOperationMode saved = appOpMode;
    TabPump pump({ &tab });
    pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(tab.isMonitoringOffForced());
    pump.setOpMode(AOM_Edit);
    QVERIFY(!tab.isMonitoringOffForced());
    appOpMode = saved;
}

// The three rules with and without the edit copy. Columns: table, flags, status, edit copy
// (0 none, 1 in the edited project, 2 outside it, 3 only in the copy), expected verdict.
void TestDeviceTabs::verdicts_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("verdict");
    using namespace DataModel;
    const int found = DS_Found, connected = DS_Connected, broken = DS_Found | DS_BrokenFirmwareUpdate;
    const int inProject = DF_InProject, file = DF_FileDevice;
    auto row = [](const char *name, TableId t, int f, int s, int e, int v) {
        QTest::newRow(name) << int(t) << f << s << e << v;
    };
    row("5 in project", TID_AmplifiersInProject, inProject, 0, 0, 1);
    row("5 not in project", TID_AmplifiersInProject, 0, found, 0, 2);
    row("5 edit: in edited project", TID_AmplifiersInProject, 0, 0, 1, 1);
    row("5 edit: outside, though flagged", TID_AmplifiersInProject, inProject, 0, 2, 2);
    row("6 found", TID_UnassignedAmplifiers, 0, found, 0, 1);
    row("6 connected", TID_UnassignedAmplifiers, 0, connected, 0, 1);
    row("6 neither found nor connected", TID_UnassignedAmplifiers, 0, 0, 0, 2);
    row("6 in project", TID_UnassignedAmplifiers, inProject, found, 0, 2);
    row("6 broken firmware update", TID_UnassignedAmplifiers, 0, broken, 0, 2);
    row("6 edit: outside, not found", TID_UnassignedAmplifiers, 0, 0, 2, 1);
    row("6 edit: in edited project", TID_UnassignedAmplifiers, 0, found, 1, 2);
    row("6 edit: only in the copy", TID_UnassignedAmplifiers, 0, found, 3, 2);
    row("7 found in project", TID_ConnectedAmplifiers, inProject, found, 0, 1);
    row("7 connected", TID_ConnectedAmplifiers, 0, connected, 0, 1);
    row("7 file device", TID_ConnectedAmplifiers, file, 0, 0, 1);
    row("7 neither", TID_ConnectedAmplifiers, inProject, 0, 0, 2);
    row("7 edit copy ignored", TID_ConnectedAmplifiers, 0, 0, 1, 2);
    row("5 unreadable", TID_AmplifiersInProject, -1, 0, 0, 0);
    row("6 unreadable", TID_UnassignedAmplifiers, -1, 0, 0, 0);
    row("7 unreadable", TID_ConnectedAmplifiers, -1, 0, 0, 0);
}

void TestDeviceTabs::verdicts()
{
    QFETCH(int, table);
    QFETCH(int, flags);
    QFETCH(int, status);
    QFETCH(int, edit);
    QFETCH(int, verdict);
    GuiFixture f;
    RecordStore store(f.controller());
    const QString id = idText(900);
    if (flags < 0)
        store.putUnreadable(ARecord::RT_Device, QString::number(900));
    else
        store.put(deviceRecord(900, DeviceFlags(flags), DeviceStatusFlags(status)));
    ScriptedEditModel model(TID_AmplifiersInProject);
    if (edit == 1)
        model.inProject << id;
    if (edit == 2)
        model.outside << id;
    if (edit == 3)
        model.editCopyOnly << id;
    QCOMPARE(int(VerdictAccess::judge(TableId(table), id, edit ? &model : nullptr)), verdict);
}

// Status or flags changes add and remove rows; other changes only repaint; an unreadable
// record leaves the list as it is; the count follows.
void TestDeviceTabs::rowsFollowNotices()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    QSignalSpy counts(&tab, &CDevicesTabBase::detectedDevicesCountChanged);
    const QString a = idText(900);
    store.put(deviceRecord(900, {}, DataModel::DS_Found));
    pump.added(DT_Device, a);
    QCOMPARE(rows(tab), QStringList { a });
    QCOMPARE(tab.bar()->countLabel()->text(), QStringLiteral("Additional amplifiers detected: 1"));
    // Another change of a listed device keeps it, whatever its record says now.
    store.put(deviceRecord(900, DataModel::DF_InProject, DataModel::DS_Found));
    pump.changed(DT_Device, a, CDeviceRecord::M_Name);
    QCOMPARE(rows(tab), QStringList { a });
    pump.changed(DT_Device, a, CDeviceRecord::M_Flags);
    QVERIFY(rows(tab).isEmpty());
    store.put(deviceRecord(900, {}, DataModel::DS_Connected));
    pump.changed(DT_Device, a, CDeviceRecord::M_Status);
    QCOMPARE(rows(tab), QStringList { a });
    store.putUnreadable(ARecord::RT_Device, QString::number(900));
    pump.changed(DT_Device, a, CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    QCOMPARE(rows(tab), QStringList { a });
    pump.changed(DT_DeviceChannel, a, CDeviceRecord::M_Flags); // another kind: ignored
    pump.gone(DT_Device, a);
    QVERIFY(rows(tab).isEmpty());
    QCOMPARE(tab.deviceCount(), 0);
    QList<int> seen;
    for (const QList<QVariant> &args : qAsConst(counts))
        seen << args.at(0).toInt();
    QCOMPARE(seen, (QList<int> { 1, 0, 1, 0 }));
}

// Amplifiers removed while the controller's progress runs (a project's close) leave the list
// when it is over, one removal per run of rows; the count says at once what stays.
void TestDeviceTabs::removalsUnderProgressGoByRuns()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    for (quint16 id = 901; id <= 906; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
    }
    const QStringList before = rows(tab);
    QCOMPARE(before.size(), 6);
    QStringList removed;
    connect(tab.tableModel(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });

    Controller::CProgressHandler *progress = f.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const int row : { 1, 2, 4 })
        pump.gone(DT_Device, before.at(row));
    QCoreApplication::processEvents();
    QCOMPARE(removed, QStringList());
    QCOMPARE(tab.deviceCount(), 3);
    QCOMPARE(tab.bar()->countLabel()->text(), QStringLiteral("Additional amplifiers detected: 3"));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(removed, QStringList({ "4-4", "1-2" }), 2000);
    QCOMPARE(rows(tab), QStringList({ before.at(0), before.at(3), before.at(5) }));
    QCOMPARE(tab.deviceCount(), 3);
}

// Amplifiers added while the controller's progress runs (a project's open) join the list when it
// is over, in one insertion; the count says at once what is listed, one that leaves the list
// meanwhile (gone, or its record no longer listed) never shows.
void TestDeviceTabs::additionsUnderProgressGoTogether()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    QAbstractItemModelTester tester(tab.tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    TabPump pump({ &tab });
    store.put(deviceRecord(900, {}, DataModel::DS_Found));
    pump.added(DT_Device, idText(900));
    QStringList inserted;
    connect(tab.tableModel(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });

    Controller::CProgressHandler *progress = f.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (quint16 id = 901; id <= 906; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
        pump.changed(DT_Device, idText(id), CDeviceRecord::M_Status | CDeviceRecord::M_Flags); // still listed
    }
    pump.gone(DT_Device, idText(902));
    store.put(deviceRecord(904, {}, DeviceStatusFlags()));
    pump.changed(DT_Device, idText(904), CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    QCoreApplication::processEvents();
    QCOMPARE(inserted, QStringList());
    QCOMPARE(tab.deviceCount(), 5);
    QCOMPARE(tab.bar()->countLabel()->text(), QStringLiteral("Additional amplifiers detected: 5"));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(inserted, QStringList({ "1-4" }), 2000);
    QStringList listed = rows(tab);
    listed.sort();
    QCOMPARE(listed, QStringList({ idText(900), idText(901), idText(903), idText(905), idText(906) }));
    QCOMPARE(tab.deviceCount(), 5);
}

// Amplifiers leaving the list while the progress runs (a device list's application) stay in
// the table, uncounted, and go together when it is over: one removal per run of rows.
void TestDeviceTabs::removalsUnderProgressGoTogether()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    QAbstractItemModelTester tester(tab.tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    TabPump pump({ &tab });
    for (quint16 id = 900; id <= 905; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
    }
    QCoreApplication::processEvents();
    const QStringList before = rows(tab);
    QStringList removed;
    connect(tab.tableModel(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });

    Controller::CProgressHandler *progress = f.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const int row : { 1, 2, 3 }) {
        const quint16 id = quint16(before.at(row).toUInt());
        store.put(deviceRecord(id, DataModel::DF_InProject, DataModel::DS_Found));
        pump.changed(DT_Device, idText(id), CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    }
    QCoreApplication::processEvents();
    QCOMPARE(removed, QStringList());
    QCOMPARE(tab.deviceCount(), 3);
    QCOMPARE(tab.bar()->countLabel()->text(), QStringLiteral("Additional amplifiers detected: 3"));
    QCOMPARE(tab.tableModel()->rowOfUniqueId(before.at(2)), -1);
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(removed, QStringList({ "1-3" }), 2000);
    QCOMPARE(rows(tab), QStringList({ before.at(0), before.at(4), before.at(5) }));
}

// Amplifiers listed while device reports wait for their slices (a rig coming online) are
// counted at once and join the table together after the last slice, in one insertion, which
// sorts once into the order a sort after every row would give.
// A burst of amplifiers joining and leaving one by one while the progress runs (an open, a
// close) says the list's count once for every notice of one turn of the event loop, the true
// count; outside the progress each notice says it at once.
void TestDeviceTabs::countOfABurstUnderProgressSaidOnce()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    QSignalSpy counts(&tab, &CDevicesTabBase::detectedDevicesCountChanged);
    const auto said = [&counts] {
        QList<int> values;
        for (const QList<QVariant> &arguments : qAsConst(counts))
            values << arguments.first().toInt();
        return values;
    };
    const QString label = QStringLiteral("Additional amplifiers detected: %1");

    Controller::CProgressHandler *progress = f.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (quint16 id = 900; id <= 905; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
    }
    pump.gone(DT_Device, idText(902));
    QCOMPARE(tab.deviceCount(), 5);
    QCOMPARE(said(), QList<int>());
    QCoreApplication::processEvents();
    QCOMPARE(said(), QList<int>({ 5 }));
    QCOMPARE(tab.bar()->countLabel()->text(), label.arg(5));
    for (const quint16 id : { 900, 903, 905 })
        pump.gone(DT_Device, idText(id));
    QCoreApplication::processEvents();
    QCOMPARE(said(), QList<int>({ 5, 2 }));
    QCOMPARE(tab.bar()->countLabel()->text(), label.arg(2));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(rows(tab), QStringList({ idText(901), idText(904) }), 2000);

    counts.clear();
    pump.gone(DT_Device, idText(904));
    store.put(deviceRecord(906, {}, DataModel::DS_Found));
    pump.added(DT_Device, idText(906));
    QCOMPARE(said(), QList<int>({ 1, 2 }));
    QCOMPARE(tab.bar()->countLabel()->text(), label.arg(2));
}

// A changed amplifier's row is painted again when it shows, as its own strip of the list;
// one scrolled out of sight paints nothing.
void TestDeviceTabs::changedRowPaintsOnlyItsStrip()
{
    GuiFixture f;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    for (quint16 id = 900; id < 960; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
    }
    tab.resize(760, 300);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QWidget *viewport = tab.table()->viewport();
    QList<QRect> painted;
    EventCatcher paints(viewport, QEvent::Paint, [&](QEvent *event) { painted << static_cast<QPaintEvent *>(event)->rect(); });
    QCoreApplication::processEvents();
    painted.clear();

    const int last = tab.tableModel()->rowCount() - 1;
    QVERIFY(tab.table()->rowViewportPosition(last) > viewport->height());
    pump.changed(DT_Device, rows(tab).at(last), CDeviceRecord::M_Name);
    QCoreApplication::processEvents();
    QCOMPARE(painted, QList<QRect>());

    pump.changed(DT_Device, rows(tab).at(1), CDeviceRecord::M_Name);
    QTRY_VERIFY_WITH_TIMEOUT(!painted.isEmpty(), 2000);
    const QRect strip(0, tab.table()->rowViewportPosition(1), viewport->width(), tab.table()->rowHeight(1));
    for (const QRect &rect : qAsConst(painted))
        QVERIFY2(strip.contains(rect), qPrintable(QStringLiteral("painted %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
}

// Monitoring of every row exactly while in use with monitoring on: mode 1 -> 0 -> 1, 1 <-> 2,
// in use off and on, rows added and removed in each state. Stops come before the tab notes
// the new mode or use; leaving use clears the selection first.
// Amplifiers changed together reach the device manager's lists as one batch: each row joins
// or leaves its list as its own notice would have it, and each list says its count once.
void TestDeviceTabs::changedBatchCountsOnce()
{
    GuiFixture f;
    RecordStore store(f.controller());
    Views::CDeviceManagerView view;
    QPointer<CDevicesTabInProject> inProject = view.deviceArea()->inProjectList();
    QPointer<CDevicesTabUnassigned> unassigned = view.deviceArea()->unassignedList();
    QVERIFY(inProject && unassigned);
    for (quint16 id = 900; id <= 904; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        view.onDataAdded(DT_Device, idText(id), QVariant());
    }
    QCOMPARE(unassigned->deviceCount(), 5);
    QCOMPARE(inProject->deviceCount(), 0);
    QSignalSpy inProjectCounts(inProject.data(), &CDevicesTabBase::detectedDevicesCountChanged);
    QSignalSpy unassignedCounts(unassigned.data(), &CDevicesTabBase::detectedDevicesCountChanged);
    QVariantList batch;
    for (const quint16 id : { 903, 900, 902 }) {
        store.put(deviceRecord(id, DataModel::DF_InProject, DataModel::DS_Found));
        batch << idText(id);
    }
    const quint64 changes = CDeviceRecord::M_Status | CDeviceRecord::M_Flags;
    view.onDataChangedList(DT_Device, batch, changes);
    QCoreApplication::processEvents();
    QCOMPARE(inProject->deviceCount(), 3);
    QCOMPARE(unassigned->deviceCount(), 2);
    QStringList joined = rows(*inProject);
    joined.sort();
    QCOMPARE(joined, QStringList({ idText(900), idText(902), idText(903) }));
    QCOMPARE(rows(*unassigned), QStringList({ idText(901), idText(904) }));
    // The in-project list says its count once for its rows, and once more with the unassigned
    // list's new count beside it (one by one: once per row of each).
    const auto said = [](const QSignalSpy &spy) {
        QList<int> counts;
        for (const QList<QVariant> &arguments : spy)
            counts << arguments.first().toInt();
        return counts;
    };
    QCOMPARE(said(inProjectCounts), QList<int>({ 3, 3 }));
    QCOMPARE(said(unassignedCounts), QList<int>({ 2 }));
    QCOMPARE(inProject->bar()->countLabel()->text(), QStringLiteral("Amplifiers in project: 3"));
    // A batch that moves no row says no count.
    view.onDataChangedList(DT_Device, batch, changes);
    QCOMPARE(inProjectCounts.count(), 2);
    QCOMPARE(unassignedCounts.count(), 1);
}

// Amplifiers joining the in-project list in one batch of changed notices take their monitoring
// together, in one pass through the controller (its values announced to the facade once), each
// row holding what it holds when it joins by its own notice; leaving together gives back
// exactly that.
void TestDeviceTabs::changedBatchTakesMonitoringTogether()
{
    ModeGuard modes;
    ProjectFixture p(shippingDriver());
    appOpMode = AOM_Edit;
    const QList<quint16> joining = { p.unassigned, p.addDevice(DeviceRig::kUlvo, 1, 9, false),
                                     p.addDevice(DeviceRig::kUlvo, 1, 10, false) };
    QVERIFY(!joining.contains(0));
    CDevicesTabInProject tab(nullptr, nullptr);
    TabPump pump({ &tab });
    TestMonitoringLedger ledger(p.gui().base());
    pump.setInUse(true);
    const QStringList project = ledger.held();
    QVERIFY(!project.isEmpty());
    // The facade's notices of device properties: one for each pass that announces values.
    int passes = 0;
    QObject listening;
    QObject::connect(&p.gui().gui(), &Controller::AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList, qulonglong) { passes += type == DT_DeviceProperty; });
    QObject::connect(&p.gui().gui(), &Controller::AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant, qulonglong, QVariant) { passes += type == DT_DeviceProperty; });
    int releases = 0;
    ledger.onEvent = [&](bool on, const QString &) { releases += !on; };
    const auto setInProject = [&](bool inProject) {
        QVariantList ids;
        for (const quint16 id : joining) {
            CDeviceRecord record;
            record.setDeviceId(id);
            record.setInProject(inProject);
            if (!p.controller().setRecord(QVariant(uint(id)), &record))
                return QVariantList();
            ids << idText(id);
        }
        return ids;
    };
    const quint64 changes = CDeviceRecord::M_Flags;
    // One by one: a pass for each row.
    const QVariantList ids = setInProject(true);
    QCOMPARE(ids.size(), joining.size());
    for (const QVariant &id : ids)
        pump.changed(DT_Device, id, changes);
    QCOMPARE(passes, joining.size());
    const QStringList oneByOne = ledger.held();
    QVERIFY(oneByOne.size() > project.size());
    for (const quint16 id : joining)
        QVERIFY(heldDevices(ledger).contains(QString::number(id)));
    QCOMPARE(setInProject(false), ids);
    for (const QVariant &id : ids)
        pump.changed(DT_Device, id, changes);
    QCOMPARE(ledger.held(), project);
    const int givenBack = releases;
    // Together: one pass, the same held and given back.
    QCOMPARE(setInProject(true), ids);
    passes = 0;
    tab.onDataChangedList(DT_Device, ids, changes);
    QCOMPARE(passes, 1);
    QCOMPARE(ledger.held(), oneByOne);
    for (const QVariant &id : ids)
        QVERIFY(rows(tab).contains(id.toString()) || tab.tableModel()->isPendingAppend(id.toString()));
    // The same batch again takes nothing.
    tab.onDataChangedList(DT_Device, ids, changes);
    QCOMPARE(passes, 1);
    QCOMPARE(setInProject(false), ids);
    releases = 0;
    tab.onDataChangedList(DT_Device, ids, changes);
    QCOMPARE(releases, givenBack);
    QCOMPARE(ledger.held(), project);
    ledger.onEvent = nullptr;
    pump.setInUse(false);
    QVERIFY(ledger.verifyBalanced());
}

void TestDeviceTabs::monitoringTransitions()
{
    ModeGuard modes;
    ProjectFixture p(shippingDriver());
    appOpMode = AOM_Edit;
    CDevicesTabInProject tab(nullptr, nullptr);
    TabPump pump({ &tab });
    const QStringList project = { QString::number(p.holma), QString::number(p.pessa), QString::number(p.tovan) };
    {
        TestMonitoringLedger ledger(p.gui().base());
        QStringList wrongState;
        ledger.onEvent = [&](bool on, const QString &key) {
            QList<QVariant> selected;
            tab.selectedItems(selected, TID_AmplifiersInProject);
            if (!on && (tab.isMonitoringOffForced() || !tab.isViewInUse() || !selected.isEmpty()))
                wrongState << key;
        };
        QVERIFY(ledger.held().isEmpty()); // not in use yet
        pump.setInUse(true);
        QStringList sorted = project;
        sorted.sort();
        QCOMPARE(heldDevices(ledger), sorted);
        const QStringList all = ledger.held();
        pump.setOpMode(AOM_Rehearse); // 1 -> 2: nothing
        pump.setOpMode(AOM_Edit);
        QCOMPARE(ledger.held(), all);
        pump.setOpMode(AOM_MonitoringOff);
        QVERIFY(ledger.held().isEmpty());
        // A device taken in while monitoring is off starts nothing, nor does its removal stop.
        const quint16 ulvo = p.unassigned;
        DeviceRig::setStatus(p.gui().base(), ulvo, DataModel::DS_Found);
        CDeviceRecord intoProject;
        intoProject.setDeviceId(ulvo);
        intoProject.setInProject(true);
        QVERIFY(p.controller().setRecord(QVariant(uint(ulvo)), &intoProject));
        pump.changed(DT_Device, idText(ulvo), CDeviceRecord::M_Flags);
        QVERIFY(rows(tab).contains(idText(ulvo)));
        QVERIFY(ledger.held().isEmpty());
        pump.setOpMode(AOM_Edit);
        const QStringList withUlvo = ledger.held();
        QVERIFY(withUlvo.size() > all.size());
        QVERIFY(heldDevices(ledger).contains(QString::number(ulvo)));
        tab.setSelectedItems({ idText(p.tovan) }, TID_AmplifiersInProject);
        pump.setInUse(false);
        QVERIFY(ledger.held().isEmpty());
        QList<QVariant> selected;
        tab.selectedItems(selected, TID_AmplifiersInProject);
        QVERIFY(selected.isEmpty());
        pump.setInUse(true);
        QCOMPARE(ledger.held(), withUlvo);
        // A row removed while monitored gives back exactly its own.
        pump.aboutToBeRemoved(DT_Device, idText(ulvo));
        QCOMPARE(ledger.held(), all);
        pump.setInUse(false);
        QCOMPARE(wrongState, QStringList());
        QVERIFY(ledger.verifyBalanced());
    }
}

// Add in the edit copy: a new Tovan at 0.01 with nothing selected; with several selected a
// copy of the last one in the selection list at the next free id after its own; a full range
// shows the error with the text of its case.
void TestDeviceTabs::addWithEditCopy()
{
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    RecordStore store(f.controller());
    MessageResponder responder(f.gui());
    ScriptedEditModel model(TID_AmplifiersInProject);
    CDevicesTabInProject tab(nullptr, &model);
    // The edit dialog passes the copy's changes on to its lists.
    QObject::connect(&model, &CDevicesTableModelTempEdit::tempDataChanged, &tab,
                     [&](DataType t, QVariant id, qulonglong c, QVariant v) { tab.onDataChanged(t, id, c, v); });
    tab.setDeviceListEditingEnabled(true);
    auto added = [&](int row) {
        CDeviceRecord record(CDeviceRecord::M_Model | CDeviceRecord::M_InputMode | CDeviceRecord::M_OutputMode
                             | CDeviceRecord::M_Name | CDeviceRecord::M_RemId);
        model.dataRecord(QVariant(rows(tab).value(row)), &record);
        return QStringLiteral("%1 %2 %3 '%4' %5")
            .arg(uint(record.model()), 0, 16)
            .arg(record.inputMode2())
            .arg(int(record.outputMode()))
            .arg(record.name(), record.remId().toString());
    };
    emit tab.bar()->devicesAddClicked();
    QCOMPARE(rows(tab).size(), 1);
    QCOMPARE(added(0), QStringLiteral("a7000007 1 0 '' 0.01"));

    // Two data-model amplifiers selected: the last in the selection list is copied.
    store.put(deviceRecord(900, DataModel::DF_InProject, DataModel::DS_Found, CRemId(5, 3)));
    CDeviceRecord second = deviceRecord(901, DataModel::DF_InProject, DataModel::DS_Found, CRemId(2, 7));
    second.setName(QStringLiteral("Left"));
    second.setOutputMode(DataModel::OutputMode(1));
    store.put(second);
    model.inProject << idText(900) << idText(901);
    for (quint16 id : { 900, 901 })
        tab.onDataAdded(DT_Device, idText(id), QVariant());
    QCOMPARE(rows(tab).size(), 3);
    // Sorted by remote id (once the added rows are sorted, when control returns to the event
    // loop), 901 (2.07) comes first in the selection list, 900 (5.03) last.
    QTRY_VERIFY_WITH_TIMEOUT(rows(tab).indexOf(idText(901)) < rows(tab).indexOf(idText(900)), 5000);
    tab.setSelectedItems({ idText(900), idText(901) }, TID_AmplifiersInProject);
    QList<QVariant> selection;
    tab.selectedItems(selection, TID_AmplifiersInProject);
    QCOMPARE(selection, (QList<QVariant> { idText(901), idText(900) }));
    emit tab.bar()->devicesAddClicked();
    QCOMPARE(rows(tab).size(), 4);
    QStringList made;
    for (int row = 0; row < 4; ++row)
        made << added(row);
    QVERIFY2(made.contains(QStringLiteral("a7000007 1 0 'Amp 900' 5.04")), qPrintable(made.join(" | ")));
    // The copy takes the model and modes of its source.
    tab.setSelectedItems({ idText(901) }, TID_AmplifiersInProject);
    emit tab.bar()->devicesAddClicked();
    made.clear();
    for (int row = 0; row < 5; ++row)
        made << added(row);
    QVERIFY2(made.contains(QStringLiteral("a7000007 1 1 'Left' 2.08")), qPrintable(made.join(" | ")));
    // A copy whose input mode the copy must lower (code 1): one notification naming it.
    CDeviceRecord high = deviceRecord(902, DataModel::DF_InProject, DataModel::DS_Found, CRemId(7, 1));
    high.setInputMode2(6);
    store.put(high);
    model.inProject << idText(902);
    tab.onDataAdded(DT_Device, idText(902), QVariant());
    tab.setSelectedItems({ idText(902) }, TID_AmplifiersInProject);
    emit tab.bar()->devicesAddClicked();
    QCOMPARE(rows(tab).size(), 7);
    QCOMPARE(responder.texts(),
             QStringList { QStringLiteral("Notification|%1|0x400|1").arg(P7742Text::inputModeChangedNotification().arg("7.02")) });
    responder.questions.clear();
    // Several lowered amplifiers: still one notification, their remote ids joined by ", ".
    model.lowered = { CRemId(7, 2), CRemId(12, 30) };
    emit tab.bar()->devicesAddClicked();
    model.lowered.clear();
    QCOMPARE(rows(tab).size(), 8);
    QCOMPARE(responder.texts(),
             QStringList { QStringLiteral("Notification|%1|0x400|1")
                               .arg(P7742Text::inputModeChangedNotification().arg("7.02, 12.30")) });
    responder.questions.clear();

    model.rangeFull = true;
    emit tab.bar()->devicesAddClicked();
    tab.clearSelection(TID_AmplifiersInProject);
    emit tab.bar()->devicesAddClicked();
    const QString app = QCoreApplication::applicationName();
    QCOMPARE(responder.texts(),
             (QStringList { QStringLiteral("Error adding device|%1 cannot determine an unused ID.\nFailed to add a new device.|0x400|4").arg(app),
                            QStringLiteral("Error adding device|%1 cannot determine an unused ID. \nFailed to add a new device.|0x400|4").arg(app) }));
    QCOMPARE(rows(tab).size(), 8);
}

// A selection added to the project from the detected list leaves that list when the edit
// copy's list of changes is over, each run of rows in one removal, before the click returns; the
// count and the buttons follow. One left out of the selection stays.
void TestDeviceTabs::addedSelectionLeavesByRuns()
{
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    RecordStore store(f.controller());
    ScriptedEditModel model(TID_AmplifiersInProject);
    CDevicesTabUnassigned tab(nullptr, &model);
    TabPump pump({ &tab });
    // The edit dialog passes the copy's changes on to its lists.
    QObject::connect(&model, &CDevicesTableModelTempEdit::tempDataChanged, &tab,
                     [&](DataType t, QVariant id, qulonglong c, QVariant v) { tab.onDataChanged(t, id, c, v); });
    tab.setDeviceListEditingEnabled(true);
    for (quint16 id = 901; id <= 906; ++id) {
        store.put(deviceRecord(id, {}, DataModel::DS_Connected, CRemId(3, quint8(id - 900))));
        pump.added(DT_Device, idText(id));
    }
    QTRY_COMPARE_WITH_TIMEOUT(rows(tab).size(), 6, 2000);
    const QStringList before = rows(tab);
    QStringList removed;
    connect(tab.tableModel(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });
    tab.setSelectedItems({ before.at(0), before.at(1), before.at(2), before.at(4), before.at(5) }, TID_UnassignedAmplifiers);
    QVERIFY(tab.bar()->addButton()->isEnabled());

    emit tab.bar()->devicesAddClicked();
    QCOMPARE(removed, QStringList({ "4-5", "0-2" }));
    QCOMPARE(rows(tab), QStringList({ before.at(3) }));
    QCOMPARE(tab.deviceCount(), 1);
    QList<QVariant> selection;
    tab.selectedItems(selection, TID_UnassignedAmplifiers);
    QCOMPARE(selection, QList<QVariant>());
    QVERIFY(!tab.bar()->addButton()->isEnabled());
    for (const int row : { 0, 1, 2, 4, 5 })
        QVERIFY2(model.deviceInProject(before.at(row)), qPrintable(before.at(row)));
    QVERIFY(!model.deviceInProject(before.at(3)));
}

// Edit only in modes 0 and 1; Add and Delete also need editing; a selected file device
// disables Delete; the labels follow both lists' counts.
void TestDeviceTabs::inProjectButtonsAndLabels()
{
    InProjectRig rig;
    RecordStore &store = rig.store;
    CDevicesTabInProject &tab = rig.tab;
    TabPump &pump = rig.pump;
    CDevicesTabBarInProject *bar = tab.bar();
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("Amplifiers in project: 0"));
    QCOMPARE(bar->additionalLabel()->text(), QStringLiteral("|  Additional amplifiers detected: 0"));
    store.put(deviceRecord(900, DataModel::DF_InProject, {}));
    store.put(deviceRecord(901, DataModel::DF_InProject | DataModel::DF_FileDevice, {}));
    pump.added(DT_Device, idText(900));
    pump.added(DT_Device, idText(901));
    tab.onAdditionalDevicesCountChanged(3);
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("Amplifiers in project: 2"));
    QCOMPARE(bar->additionalLabel()->text(), QStringLiteral("|  Additional amplifiers detected: 3"));

    struct Case
    {
        ApplicationOperationMode mode;
        bool editing;
        QVariantList selection;
        QString expected; // edit, add, delete
    };
    const QList<Case> cases = {
        { AOM_MonitoringOff, false, {}, "100" },
        { AOM_Edit, false, { idText(900) }, "100" },
        { AOM_Edit, true, {}, "111" }, // Delete open with nothing selected
        { AOM_MonitoringOff, true, { idText(900) }, "111" },
        { AOM_Edit, true, { idText(900), idText(901) }, "110" },
        { AOM_Rehearse, true, { idText(900) }, "000" },
        { AOM_Show, true, {}, "000" },
        { AOM_ShowNLock, false, {}, "000" },
    };
    for (const Case &c : cases) {
        pump.setOpMode(c.mode);
        tab.setDeviceListEditingEnabled(c.editing);
        tab.setSelectedItems(c.selection, TID_AmplifiersInProject);
        const QString got = QStringLiteral("%1%2%3")
                                .arg(bar->editButton()->isEnabled())
                                .arg(bar->addButton()->isEnabled())
                                .arg(bar->deleteButton()->isEnabled());
        QVERIFY2(got == c.expected, qPrintable(QStringLiteral("mode %1 editing %2: %3").arg(c.mode).arg(c.editing).arg(got)));
    }
    // Show clears the selection.
    pump.setOpMode(AOM_Edit);
    tab.setSelectedItems({ idText(900) }, TID_AmplifiersInProject);
    pump.setOpMode(AOM_Show);
    QList<QVariant> selected;
    tab.selectedItems(selected, TID_AmplifiersInProject);
    QVERIFY(selected.isEmpty());
    // The edit button's click reaches the host; its tooltip follows the state.
    QSignalSpy edits(&tab, &CDevicesTabInProject::deviceListEditButtonClicked);
    pump.setOpMode(AOM_Edit);
    tab.setDeviceListEditingEnabled(false);
    QTest::mouseClick(bar->editButton(), Qt::LeftButton);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.at(0).at(0).toBool(), true);
    QCOMPARE(bar->editButton()->toolTip(), QStringLiteral("Disable editing of the amplifiers list."));
    tab.setDeviceListEditButtonChecked(false);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(bar->editButton()->toolTip(), QStringLiteral("Enable editing of the amplifiers list."));
}

// Add only while editing, Reset only outside it and online; both need a selection without a
// file device or a found but unconnected one; Add also refuses unsupported firmware or
// loudspeakers, Reset a time-out. Scan follows the online mode.
void TestDeviceTabs::unassignedButtons()
{
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    using namespace DataModel;
    store.put(deviceRecord(900, {}, DS_Connected));
    store.put(deviceRecord(901, DF_FileDevice, DS_Connected));
    store.put(deviceRecord(902, {}, DS_Found)); // found, not connected
    store.put(deviceRecord(903, {}, DS_Connected | DS_Timeout));
    store.put(deviceRecord(904, {}, DS_Connected | DS_FirmwareNotSupported));
    for (quint16 id : { 900, 901, 902, 903, 904 })
        pump.added(DT_Device, idText(id));
    QCOMPARE(rows(tab).size(), 5);
    struct Case
    {
        ApplicationOperationMode mode;
        ApplicationOnlineOperationMode online;
        bool editing;
        QVariantList selection;
        QString expected; // add, reset, scan
    };
    const QList<Case> cases = {
        { AOM_Edit, AOOM_Online, false, { idText(900) }, "011" },
        { AOM_Edit, AOOM_Online, true, { idText(900) }, "101" },
        { AOM_Edit, AOOM_Offline, false, { idText(900) }, "000" },
        { AOM_Edit, AOOM_Online, false, {}, "001" },
        { AOM_Edit, AOOM_Online, true, { idText(900), idText(901) }, "001" },
        { AOM_Edit, AOOM_Online, false, { idText(900), idText(901) }, "001" },
        { AOM_Edit, AOOM_Online, true, { idText(902) }, "001" },
        { AOM_Edit, AOOM_Online, false, { idText(902) }, "001" },
        { AOM_Edit, AOOM_Online, false, { idText(903) }, "001" },
        { AOM_Edit, AOOM_Online, true, { idText(903) }, "101" },
        { AOM_Edit, AOOM_Online, true, { idText(904) }, "001" },
        { AOM_Edit, AOOM_Online, false, { idText(904) }, "011" },
        { AOM_Rehearse, AOOM_Online, false, { idText(900) }, "001" },
        { AOM_MonitoringOff, AOOM_Online, true, { idText(900) }, "101" },
    };
    for (const Case &c : cases) {
        pump.setOpMode(c.mode);
        pump.setOnlineMode(c.online);
        tab.setDeviceListEditingEnabled(c.editing);
        tab.setSelectedItems(c.selection, TID_UnassignedAmplifiers);
        CDevicesTabBarUnassigned *bar = tab.bar();
        const QString got = QStringLiteral("%1%2%3")
                                .arg(bar->addButton()->isEnabled())
                                .arg(bar->resetButton()->isEnabled())
                                .arg(bar->scanButton()->isEnabled());
        QVERIFY2(got == c.expected, qPrintable(QVariant(c.selection).toStringList().join(",") + QStringLiteral(" mode %1 online %2 editing %3: %4")
                                                   .arg(c.mode).arg(c.online).arg(c.editing).arg(got)));
    }
}

// While editing, a selection with amplifiers found but not connected (a refused connection, a
// connection limit) keeps Add disabled and the bar names them with the reason each record
// holds, once for all when they share it; the tool tip lists the amplifiers per reason. A
// selection of connected ones clears it, and outside editing there is nothing to say.
void TestDeviceTabs::unassignedNotConnectedNotice()
{
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    RecordStore store(f.controller());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    TabPump pump({ &tab });
    pump.setOnlineMode(AOOM_Online);
    using namespace DataModel;
    store.put(deviceRecord(900, {}, DS_Found | DS_Connected, CRemId(10, 1)));
    QVariantList notConnected;
    for (quint16 n = 0; n < 7; ++n) {
        store.put(deviceRecord(quint16(901 + n), {}, DS_Found, CRemId(10, quint8(2 + n))));
        notConnected << idText(quint16(901 + n));
    }
    using quorvel::RemLib::DeviceConnectFailure;
    const DeviceConnectFailure reasons[] = { quorvel::RemLib::DCF_SessionLimit, quorvel::RemLib::DCF_SessionLimit,
                                             quorvel::RemLib::DCF_Refused, quorvel::RemLib::DCF_DescriptorLimit,
                                             quorvel::RemLib::DCF_Other };
    for (quint16 n = 0; n < 5; ++n) {
        CDeviceRecord record = deviceRecord(quint16(908 + n), {}, DS_Found, CRemId(10, quint8(9 + n)));
        record.setConnectFailure(reasons[n]);
        store.put(record);
    }
    for (quint16 id = 900; id <= 912; ++id)
        pump.added(DT_Device, idText(id));
    struct Case
    {
        bool editing;
        QVariantList selection;
        bool add;
        QString notice;
        QString tipLines = QString(); // the tool tip's end: the amplifiers per known reason
    };
    const QList<Case> cases = {
        { true, { idText(900), idText(901), idText(902) }, false,
          "2 selected amplifiers not connected: 10.02, 10.03. Deselect them to add the others." },
        { true, QVariantList({ idText(900) }) + notConnected, false,
          "7 selected amplifiers not connected: 10.02, 10.03, 10.04, 10.05, 10.06 and 2 more. Deselect them to add the "
          "others." },
        { true, { idText(903) }, false, "1 selected amplifier not connected: 10.04. Deselect it to add the others." },
        { true, { idText(900) }, true, "" },
        { false, { idText(901) }, false, "" },
        { true, { idText(908), idText(909) }, false,
          "2 selected amplifiers not connected: 10.09, 10.10 (the number of connections reached its limit). Deselect "
          "them to add the others.",
          "\n\nThe number of connections reached its limit: 10.09, 10.10." },
        { true, { idText(900), idText(908), idText(910), idText(909), idText(901), idText(912) }, false,
          "5 selected amplifiers not connected: 10.02, 10.09, 10.10 (the number of connections reached its limit), 10.11 "
          "(the connection was refused), 10.13. Deselect them to add the others.",
          "\n\nThe number of connections reached its limit: 10.09, 10.10.\nThe connection was refused: 10.11." },
        { true, { idText(911) }, false,
          "1 selected amplifier not connected: 10.12 (the limit of open files was reached). Deselect it to add the "
          "others.",
          "\n\nThe limit of open files was reached: 10.12." },
        // A reason the module could not tell is no reason to name.
        { true, { idText(912), idText(901) }, false,
          "2 selected amplifiers not connected: 10.02, 10.13. Deselect them to add the others." },
    };
    CDevicesTabBarUnassigned *bar = tab.bar();
    for (const Case &c : cases) {
        tab.setDeviceListEditingEnabled(c.editing);
        tab.setSelectedItems(c.selection, TID_UnassignedAmplifiers);
        const QString what = QVariant(c.selection).toStringList().join(",") + QStringLiteral(" editing %1").arg(c.editing);
        QVERIFY2(bar->addButton()->isEnabled() == c.add, qPrintable(what));
        QCOMPARE(bar->noticeLabel()->text(), c.notice);
        const QString tip = bar->noticeLabel()->toolTip();
        QCOMPARE(tip.contains(QStringLiteral("limit")), !c.notice.isEmpty());
        if (!c.notice.isEmpty())
            QVERIFY2(tip.endsWith(QStringLiteral("added to the project.") + c.tipLines), qPrintable(tip));
    }
}

// Scan: Control held asks for the broken-update scan, else the device scan; while a scan runs
// presses, double clicks, Space and keypad Enter are swallowed. Reset: No does nothing, Yes
// resets each selected amplifier with a valid key in selection order.
void TestDeviceTabs::scanAndReset()
{
    ModeGuard modes;
    ProjectFixture p(shippingDriver());
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    TabJournal journal(p.gui());
    MessageResponder responder(p.gui().gui());
    CDevicesTabUnassigned tab(nullptr, nullptr);
    tab.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
    quorvel::Gui::CPushButton *scan = tab.bar()->scanButton();
    QVERIFY(scan->isEnabled());
    QTest::mouseClick(scan, Qt::LeftButton);
    QTest::mouseClick(scan, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(journal.with("scan"), (QStringList { "scanDevices", "scanForFirmwareUpdateBrokenDevices" }));
    journal.take();
    emit p.gui().gui().deviceScanStarted(0);
    QVERIFY(scan->loadingArrowVisible());
    QVERIFY(scan->isChecked());
    QCOMPARE(scan->loadingArrowDuration(), 1500);
    QTest::mouseClick(scan, Qt::LeftButton);
    QTest::mouseDClick(scan, Qt::LeftButton);
    scan->setFocus();
    QTest::keyClick(scan, Qt::Key_Space);
    QTest::keyClick(scan, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(journal.with("scan"), QStringList());
    emit p.gui().gui().deviceScanFinished(0);
    QVERIFY(!scan->loadingArrowVisible());
    QVERIFY(!scan->isCheckable());
    QTest::keyClick(scan, Qt::Key_Space);
    QCOMPARE(journal.with("scan"), QStringList { "scanDevices" });

    // Reset over the Connected list (the action is the base's for both bars), on two of the
    // project's amplifiers read as connected and outside the project.
    RecordStore store(p.controller());
    store.put(deviceRecord(p.tovan, {}, DataModel::DS_Connected, CRemId(1, 5)));
    store.put(deviceRecord(p.pessa, {}, DataModel::DS_Connected, CRemId(1, 6)));
    CDevicesTabConnected connected(nullptr);
    QStringList listed = rows(connected);
    QVERIFY2(listed.size() >= 2, qPrintable(listed.join(",")));
    connected.setSelectedItems({ listed.at(1), listed.at(0) }, TID_ConnectedAmplifiers);
    QList<QVariant> order;
    connected.selectedItems(order, TID_ConnectedAmplifiers);
    responder.answers = { CMessageBoxButtons::No, CMessageBoxButtons::Yes };
    emit connected.bar()->devicesResetClicked();
    QCOMPARE(journal.with("deviceReset"), QStringList());
    emit connected.bar()->devicesResetClicked();
    QStringList expected;
    for (const QVariant &id : qAsConst(order))
        expected << QStringLiteral("deviceReset ") + id.toString();
    QCOMPARE(journal.with("deviceReset"), expected);
    QCOMPARE(responder.questions.at(0).title, QStringLiteral("Reset amplifier"));
    QCOMPARE(responder.questions.at(0).text,
             QStringLiteral("You are about to restore the default settings of the selected amplifiers.\n\nDo you want to proceed?"));
    QCOMPARE(responder.questions.at(0).buttons, uint(CMessageBoxButtons::Yes | CMessageBoxButtons::No));
    QCOMPARE(responder.questions.at(0).type, 4);
}

// "Service..." hidden at Standard, shown on the access notice without a rebuild, enabled for
// exactly one allowed amplifier; it asks for the service functions, then opens the dialog.
// Reset's rule and tooltip; the count label's texts.
void TestDeviceTabs::connectedServiceAndButtons()
{
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    RecordStore store(f.controller());
    TabJournal journal(f);
    FakeDialogOpener opener;
    CDevicesTabConnected tab(nullptr);
    TabPump pump({ &tab });
    CDevicesTabBarConnected *bar = tab.bar();
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("0 amplifiers detected"));
    QVERIFY(!bar->devicesServiceVisible());
    emit f.gui().accessServiceMode(true);
    QVERIFY(bar->devicesServiceVisible());

    store.put(deviceRecord(900, {}, DataModel::DS_Connected));
    pump.added(DT_Device, idText(900));
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("1 amplifier detected"));
    store.put(deviceRecord(901, {}, DataModel::DS_Found | DataModel::DS_Connected));
    store.put(deviceRecord(902, DataModel::DF_InProject, DataModel::DS_Connected));
    store.put(deviceRecord(903, DataModel::DF_FileDevice, {}));
    store.put(deviceRecord(904, {}, DataModel::DS_Found));
    store.put(deviceRecord(905, {}, DataModel::DS_Connected | DataModel::DS_Timeout));
    for (quint16 id : { 901, 902, 903, 904, 905 })
        pump.added(DT_Device, idText(id));
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("6 amplifiers detected"));

    const QString notPossible = QStringLiteral(
        "Reset to default settings not possible. The selected items include a device that is part of your project.");
    const QString defaultTip = QStringLiteral("Reset the selected amplifiers to default settings.");
    struct Case
    {
        QVariantList selection;
        ApplicationOnlineOperationMode online;
        QString expected; // reset, service
    };
    const QList<Case> cases = {
        { { idText(900) }, AOOM_Online, "11" },
        { { idText(900), idText(901) }, AOOM_Online, "10" },
        { { idText(900), idText(902) }, AOOM_Online, "00" },
        { { idText(903) }, AOOM_Online, "00" },
        { { idText(904) }, AOOM_Online, "00" },
        { { idText(905) }, AOOM_Online, "00" },
        { {}, AOOM_Online, "00" },
        { { idText(900) }, AOOM_Offline, "00" },
    };
    for (const Case &c : cases) {
        pump.setOnlineMode(c.online);
        tab.setSelectedItems(c.selection, TID_ConnectedAmplifiers);
        const QString got = QStringLiteral("%1%2").arg(bar->resetButton()->isEnabled()).arg(bar->serviceButton()->isEnabled());
        QVERIFY2(got == c.expected, qPrintable(QStringList(QVariant(c.selection).toStringList()).join(",") + ": " + got));
        const bool withProject = c.selection.contains(idText(902));
        QCOMPARE(bar->resetButton()->toolTip(), withProject ? notPossible : defaultTip);
        QCOMPARE(bar->scanButton()->isEnabled(), c.online == AOOM_Online);
    }

    pump.setOnlineMode(AOOM_Online);
    tab.setSelectedItems({ idText(900) }, TID_ConnectedAmplifiers);
    opener.onOpen = [&](const QString &) { QCOMPARE(journal.with("serviceFunctionRequest").size(), 1); };
    QTest::mouseClick(bar->serviceButton(), Qt::LeftButton);
    QCOMPARE(journal.with("serviceFunctionRequest"), QStringList { "serviceFunctionRequest 0 " + idText(900) });
    QCOMPARE(opener.calls, QStringList { "openServiceFunctions P7742::GUI::Views::Tabs::DevicesTabs::CDevicesTabConnected" });
    emit f.gui().accessServiceMode(false);
    QVERIFY(!bar->devicesServiceVisible());
}

// The host's selection and sort state: ids without a row clear the selection; the sort state
// is read and set only for the tab's own TableId and read only while sorting is on.
void TestDeviceTabs::selectionAndSorting()
{
    InProjectRig rig;
    RecordStore &store = rig.store;
    CDevicesTabInProject &tab = rig.tab;
    TabPump &pump = rig.pump;
    store.put(deviceRecord(900, DataModel::DF_InProject, {}, CRemId(2, 1)));
    store.put(deviceRecord(901, DataModel::DF_InProject, {}, CRemId(1, 1)));
    pump.added(DT_Device, idText(900));
    pump.added(DT_Device, idText(901));
    auto selected = [&tab] {
        QList<QVariant> items;
        tab.selectedItems(items, TID_AmplifiersInProject);
        return items;
    };
    tab.setSelectedItems({ idText(900), idText(901) }, TID_AmplifiersInProject);
    QCOMPARE(selected().size(), 2);
    tab.setSelectedItems({ idText(900) }, TID_UnassignedAmplifiers); // not this tab's
    QCOMPARE(selected().size(), 2);
    tab.setSelectedItems({ idText(999) }, TID_AmplifiersInProject);
    QVERIFY(selected().isEmpty());

    // Sort by "Name" (column 1) descending and read it back; a foreign TableId neither sets
    // nor reads; with sorting off the outputs stay as they were.
    tab.setTableSorting(1, Qt::DescendingOrder, TID_AmplifiersInProject);
    tab.setTableSorting(0, Qt::AscendingOrder, TID_UnassignedAmplifiers);
    int column = -7;
    Qt::SortOrder order = Qt::AscendingOrder;
    tab.tableSorting(column, order, TID_UnassignedAmplifiers);
    QCOMPARE(column, -7);
    tab.tableSorting(column, order, TID_AmplifiersInProject);
    QCOMPARE(column, 1);
    QCOMPARE(order, Qt::DescendingOrder);
    QCOMPARE(rows(tab).first(), idText(901)); // "Amp 901" before "Amp 900"
    tab.table()->setSortingEnabled(false);
    column = -7;
    tab.tableSorting(column, order, TID_AmplifiersInProject);
    QCOMPARE(column, -7);

    // Ctrl+A over a disabled amplifier, then two blocks of rows: the ids of the rows the
    // selection model counts as fully selected, in its order (a disabled row's cells are not
    // selectable).
    store.put(deviceRecord(902, DataModel::DF_InProject | DataModel::DF_Disabled, {}, CRemId(1, 2)));
    pump.added(DT_Device, idText(902));
    const auto modelRows = [&tab] {
        QList<QVariant> items;
        for (const QModelIndex &row : tab.table()->selectionModel()->selectedRows())
            items << QVariant(tab.tableModel()->uniqueId(row.row()));
        return items;
    };
    tab.table()->selectAll();
    QCOMPARE(selected().size(), 2);
    QCOMPARE(selected(), modelRows());
    QItemSelectionModel *selection = tab.table()->selectionModel();
    const QAbstractItemModel *model = tab.table()->model();
    selection->select(model->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(selected(), modelRows());
    QVERIFY(!selected().isEmpty());
}

void TestDeviceTabs::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "inproject", "unassigned", "connected" });
}

// Each list with its bar over three amplifiers, one of them selected, online in
// Configuration (the connected list at the Service level, so "Service..." shows).
void TestDeviceTabs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    ModeGuard modes;
    GuiFixture f;
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    RecordStore store(f.controller());
    const bool inProject = widget == QLatin1String("inproject");
    const DeviceFlags flags = inProject ? DeviceFlags(DataModel::DF_InProject) : DeviceFlags();
    store.put(deviceRecord(900, flags, DataModel::DS_Found | DataModel::DS_Connected, CRemId(0, 1)));
    store.put(deviceRecord(901, flags, DataModel::DS_Found | DataModel::DS_Connected, CRemId(0, 2)));
    store.put(deviceRecord(902, flags, DataModel::DS_Found, CRemId(1, 12)));
    std::unique_ptr<CDevicesTabBase> tab;
    if (inProject)
        tab = std::make_unique<CDevicesTabInProject>(nullptr, nullptr);
    else if (widget == QLatin1String("unassigned"))
        tab = std::make_unique<CDevicesTabUnassigned>(nullptr, nullptr);
    else
        tab = std::make_unique<CDevicesTabConnected>(nullptr);
    emit f.gui().accessServiceMode(true);
    TabPump pump({ tab.get() });
    for (quint16 id : { 900, 901, 902 })
        pump.added(DT_Device, idText(id));
    if (auto *listed = dynamic_cast<CDevicesTabInProject *>(tab.get()))
        listed->onAdditionalDevicesCountChanged(2);
    pump.setOpMode(AOM_Edit);
    pump.setOnlineMode(AOOM_Online);
    tab->setSelectedItems({ idText(901) }, tab->currentTableId());
    QCOMPARE(rows(*tab).size(), 3);
    tab->resize(760, 200);
    const QString fault = screenshot.check(tab.get(), QStringLiteral("devicetabs_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

TESK_GUI_TEST_MAIN_WITH(TestDeviceTabs, "-NoNagScreens")
