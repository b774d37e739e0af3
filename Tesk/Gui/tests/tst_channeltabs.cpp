// The device manager's channel tabs: the channel list (rows, count, status, buttons, the two
// clears, the external selection), the channel properties tab (gathering, writes, the online
// question, rebuilds) and the seventeen details-page tabs.
#include "channeltabs.h"

void TestChannelTabs::channelRows()
{
    ChannelList l;
    const ProjectFixture &p = l.p;
    // The Tovan's second channel belongs to a multi-way group behind the first; the Ulvo is
    // not in the project.
    const QStringList rows = l.rows();
    QVERIFY(rows.contains(channelText(p.tovan, 1)) && rows.contains(channelText(p.tovan, 3)));
    QVERIFY(!rows.contains(channelText(p.tovan, 2)));
    for (const QString &id : rows)
        QVERIFY2(!id.startsWith(QStringLiteral("%1/").arg(p.unassigned)), qPrintable(id));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count()));
    QCOMPARE(l.bar()->countLabel()->toolTip(), QStringLiteral("Total number of channels in the project."));
    // Columns and their order; sorted by "ID".
    QStringList captions;
    for (int column = 0; column < l.model()->columnCount(); ++column)
        captions << l.model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({ "Speaker", "Name", "Ch.", "Status", "Model", "Amp. name", "ID" }));
    QCOMPARE(l.tab->findColumnByCCOL(ChannelTable::CCOL_Status), 3);
    QCOMPARE(l.tab->findCCOLByColumn(6), ChannelTable::CCOL_Id);
    QCOMPARE(l.tab->table()->horizontalHeader()->sortIndicatorSection(), 6);
    // Clear left of "+ Tarvex", both made disabled; hiding one deletes it.
    QVERIFY(l.bar()->channelClearButton()->x() < l.bar()->channelTVClearButton()->x() || !l.tab->isVisible());
    QCOMPARE(l.bar()->channelTVClearButton()->text(), QStringLiteral("+ Tarvex"));
    QPointer<QPushButton> tv = l.bar()->channelTVClearButton();
    l.tab->showChannelTVClear(false);
    QVERIFY(!tv && !l.bar()->isChannelTVClearVisible() && l.bar()->isChannelClearVisible());
    l.tab->showChannelTVClear(true);

    // Out of the project and back: the rows and the count follow; additions in one turn of
    // the event loop sort the table once, on the next turn.
    const QString first = channelText(p.tovan, 1);
    const QString pessaFirst = channelText(p.pessa, 1);
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    l.setChannelFlag(pessaFirst, DataModel::DCF_InProject, false);
    QVERIFY(!l.rows().contains(first) && !l.rows().contains(pessaFirst));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count() - 2));
    QCoreApplication::processEvents();
    int sorts = 0;
    QObject::connect(l.model(), &QAbstractItemModel::layoutChanged, l.tab.get(), [&sorts] { ++sorts; });
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    l.setChannelFlag(pessaFirst, DataModel::DCF_InProject, true);
    QCOMPARE(l.rows().count(), rows.count());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count()));
    QCOMPARE(sorts, 0);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 1);
    QStringList sortKeys;
    for (int row = 0; row < l.model()->rowCount(); ++row)
        sortKeys << l.model()->sortingString(row, ChannelTable::CCOL_Id);
    QStringList sorted = sortKeys;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sortKeys, sorted);
    const quint16 vantor = l.p.addDevice({ quorvel::CoreLib::DeviceType::Vantor, 0xA70000A1u }, 2, 1, true);
    QVERIFY(vantor);
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(vantor, 1)), QVariant());
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(p.unassigned, 1)), QVariant());
    l.p.controller().failReads(DataModel::ARecord::RT_DeviceChannel, channelText(p.pessa, 9));
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(p.pessa, 9)), QVariant());
    QCOMPARE(l.rows().count(), rows.count());
    // The notice of removal takes the row; the removal itself changes nothing more.
    emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    emit l.p.gui().gui().dataRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    QVERIFY(!l.rows().contains(first));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count() - 1));
    // A list built with a failing channel read leaves that channel out.
    l.p.controller().failReads(DataModel::ARecord::RT_DeviceChannel, first);
    CChannelsTab again;
    QVERIFY(!again.tableModel()->ids().contains(first));
    QCOMPARE(again.tableModel()->rowCount(), rows.count() - 1);
}

void TestChannelTabs::channelRowsWhenNeeded_data()
{
    QTest::addColumn<bool>("inUse"); // the table made by the view coming in use, else by a show
    QTest::newRow("first shown") << false;
    QTest::newRow("in use, hidden") << true;
}

// A list that waits (the edit dialog's): no table, rows or takes until it is first shown or its
// view comes in use, whatever it hears meanwhile; then the rows, order, count and monitoring of
// a list made at once.
void TestChannelTabs::channelRowsWhenNeeded()
{
    QFETCH(bool, inUse);
    ChannelList l(CChannelsTab::RP_WhenNeeded);
    const QHash<QString, QString> before = l.counts();
    const QString first = channelText(l.p.tovan, 1);
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    l.pump.setOpMode(AOM_Rehearse);
    l.pump.setOnlineMode(AOOM_Online);
    l.tab->onExternalSelectionChanged({ channelText(l.p.tovan, 3) }, TID_ChannelSelection);
    QVERIFY(!l.tab->table() && !l.model());
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(l.counts(), before);

    if (inUse)
        l.pump.setInUse(true);
    else
        l.tab->show();
    QVERIFY(l.tab->table());
    QCOMPARE(l.tab->table()->isVisible(), !inUse);
    QCoreApplication::processEvents();
    const QStringList rows = l.rows();
    const QString count = l.bar()->countLabel()->text();
    const int sortColumn = l.tab->table()->horizontalHeader()->sortIndicatorSection();
    const QHash<QString, QString> held = l.counts();
    QVERIFY(!rows.isEmpty() && !rows.contains(first));
    QCOMPARE(held != before, inUse);

    // The same list made at once, in the same state: the waiting one's takes go with it.
    l.tab = std::make_unique<CChannelsTab>();
    QCOMPARE(l.counts(), before);
    l.pump.add(l.tab.get());
    if (inUse)
        l.pump.setInUse(true);
    else
        l.tab->show();
    QCoreApplication::processEvents();
    QCOMPARE(l.rows(), rows);
    QCOMPARE(l.bar()->countLabel()->text(), count);
    QCOMPARE(l.tab->table()->horizontalHeader()->sortIndicatorSection(), sortColumn);
    QCOMPARE(l.counts(), held);
}

// Channels removed while the controller's progress runs (a project's close) leave the list when
// it is over, one removal per run of rows; the count says at once what stays.
void TestChannelTabs::channelRemovalsUnderProgressGoByRuns()
{
    ChannelList l;
    const QStringList before = l.rows();
    QVERIFY(before.size() >= 6);
    QStringList removed;
    connect(l.model(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });
    Controller::CProgressHandler *progress = l.p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const int row : { 1, 2, 4 })
        emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(before.at(row)), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(removed, QStringList());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 3));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(removed, QStringList({ "4-4", "1-2" }), 2000);
    QStringList after = before;
    for (const int row : { 4, 2, 1 })
        after.removeAt(row);
    QCOMPARE(l.rows(), after);
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 3));
}

// Channels added while the controller's progress runs (a project's open) join the list when it
// is over, in one insertion; the count says at once what is listed, and a channel that goes
// again meanwhile never shows.
void TestChannelTabs::channelAdditionsUnderProgressGoTogether()
{
    ChannelList l;
    QAbstractItemModelTester tester(l.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = l.rows();
    QVERIFY(before.size() >= 6);
    const QStringList back = { before.at(1), before.at(2), before.at(4) };
    for (const QString &id : back)
        emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.rows().size(), before.size() - 3);
    QStringList inserted;
    connect(l.model(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    Controller::CProgressHandler *progress = l.p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : back)
        emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(back.at(1)), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(inserted, QStringList());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 1));
    progress->progressFinish(false);
    const int end = before.size() - 3;
    QTRY_COMPARE_WITH_TIMEOUT(inserted, QStringList({ QStringLiteral("%1-%2").arg(end).arg(end + 1) }), 2000);
    QStringList expected = before;
    expected.removeOne(back.at(1));
    expected.sort();
    QStringList rows = l.rows();
    rows.sort();
    QCOMPARE(rows, expected);
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 1));
}

// A channel that comes back in the table's order (the last by "ID") takes its row at the end
// without a layout change on the next turn; one that does not sorts the table once; a
// selected row stays selected through both.
void TestChannelTabs::channelAdditionsInOrderKeepTheLayout()
{
    ChannelList l;
    QCoreApplication::processEvents();
    const QStringList rows = l.rows();
    QVERIFY(rows.count() >= 3);
    const QString first = rows.first();
    const QString last = rows.last();
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    l.setChannelFlag(last, DataModel::DCF_InProject, false);
    QCoreApplication::processEvents();
    QCOMPARE(l.rows(), rows.mid(1, rows.count() - 2));
    l.select({ rows.at(1) });
    int sorts = 0;
    QObject::connect(l.model(), &QAbstractItemModel::layoutChanged, l.tab.get(), [&sorts] { ++sorts; });

    l.setChannelFlag(last, DataModel::DCF_InProject, true);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 0);
    QCOMPARE(l.rows(), rows.mid(1));
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 1);
    QCOMPARE(l.rows(), rows);
    QCOMPARE(l.selected(), QStringList({ rows.at(1) }));
}


// A device's notices repaint its rows, and only them, on the next turn of the event loop; a
// list not shown keeps nothing for later.
void TestChannelTabs::channelRepaintsGathered()
{
    ChannelList l;
    const ProjectFixture &p = l.p;
    quorvel::Gui::Test::PaintWatch watch(l.tab->table()->viewport());
    const auto rowRect = [&](const QString &id) {
        const int row = l.model()->rowOfUniqueId(id);
        return l.tab->table()->visualRect(l.model()->index(row, 0)).united(
            l.tab->table()->visualRect(l.model()->index(row, l.model()->columnCount() - 1)));
    };
    const auto notify = [&](quint16 device) {
        for (int n = 0; n < 5; ++n)
            emit l.p.gui().gui().dataChanged(DT_Device, QVariant::fromValue<quint16>(device),
                                             DataModel::CDeviceRecord::M_Flags, QVariant());
    };

    // Not shown: nothing waits.
    notify(p.tovan);
    QCoreApplication::processEvents();
    QCOMPARE(watch.paints, 0);

    l.tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.tab.get()));
    QTRY_VERIFY_WITH_TIMEOUT(watch.paints > 0, 5000);
    QCoreApplication::processEvents();
    watch.clear();
    notify(p.tovan);
    QCOMPARE(watch.paints, 0);
    QCoreApplication::processEvents();
    const QRect first = rowRect(channelText(p.tovan, 1));
    QVERIFY(first.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.contains(first), 5000);
    QVERIFY(watch.painted.contains(rowRect(channelText(p.tovan, 3))));
    // Only the device's rows.
    QVERIFY(!watch.painted.intersects(rowRect(channelText(p.pessa, 1))));
}

// A channel whose channel error or protection LED is lit shows the warning symbol after its
// device's connection symbol; both LEDs are monitored with the row, and their notice repaints
// the row's Status cell.
void TestChannelTabs::channelFaultStatus()
{
    using ChannelTable::CChannelStatusDelegate;
    using Symbol = CChannelStatusDelegate::StatusSymbol;
    const Symbol connected { CI_DeviceConnection, true }, warning { CI_Warning, false };
    QCOMPARE(CChannelStatusDelegate::channelSymbols(0x2, false), QVector<Symbol>({ connected }));
    QCOMPARE(CChannelStatusDelegate::channelSymbols(0x2, true), QVector<Symbol>({ connected, warning }));
    // The device's own warning or conflict stands for it: one mark only.
    for (int status : { 0x42, 0x12, 0x92 })
        QCOMPARE(CChannelStatusDelegate::channelSymbols(status, true), CChannelStatusDelegate::statusSymbols(status));

    ChannelList l;
    ProjectFixture &p = l.p;
    const QString first = channelText(p.tovan, 1);
    l.pump.setInUse(true);
    const QStringList faults = ChannelTable::channelFaultProperties();
    QCOMPARE(faults, QStringList({ "ChErr_ChannelErr", "ChErr_AmpProt" }));
    // A notice's id names a fault only as a whole key whose name is one of them.
    const QString faultText = CDevicePropertyKey(p.tovan, 1, faults.at(1)).toString();
    const QList<QPair<QString, bool>> ids = {
        { faultText, true },
        { CDevicePropertyKey(p.tovan, 1, QStringLiteral("Config_SpeakerId")).toString(), false },
        { CDevicePropertyKey(p.tovan, 1, faults.at(0) + QLatin1Char('X')).toString(), false },
        { faults.at(0), false },
        { faultText + QStringLiteral("/1"), false },
        // Only the name field counts, wherever else a fault's name stands.
        { CDevicePropertyKey(p.tovan, 1, QLatin1Char('X') + faults.at(1)).toString(), false },
        { QStringLiteral("x/") + faultText, false },
        { faults.at(1) + QStringLiteral("/0"), false },
        { faultText.left(faultText.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/x"), false },
        { faultText.left(faultText.lastIndexOf(QLatin1Char('/'))), false },
        { QStringLiteral("/") + faults.at(1) + QStringLiteral("/0"), false },
        { QString(), false },
    };
    for (const auto &id : ids) {
        CDevicePropertyKey parsed;
        QCOMPARE(ChannelTable::parseChannelFaultKey(id.first, parsed), id.second);
        if (id.second)
            QCOMPARE(parsed, CDevicePropertyKey(p.tovan, 1, faults.at(1)));
    }
    for (const QString &name : faults)
        QCOMPARE(l.monitors(CDevicePropertyKey(p.tovan, 1, name)), 1);
    const int status = l.tab->findColumnByCCOL(ChannelTable::CCOL_Status);
    QVERIFY(qobject_cast<CChannelStatusDelegate *>(l.tab->table()->itemDelegateForColumn(status)));
    const QModelIndex cell = l.model()->index(l.model()->rowOfUniqueId(first), status);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(false));

    // Stored as a device report would be, then told.
    const auto report = [&](const QString &name, int value) {
        const CDevicePropertyKey key(p.tovan, 1, name);
        DataModel::CDevicePropertyRecord record;
        record.setKey(key);
        record.setValue(value);
        p.controller().currentProject()->dataSet().setRecord(key.toString(), &record, nullptr, nullptr);
        emit p.gui().gui().dataChanged(DT_DeviceProperty, QVariant(key.toString()),
                                       DataModel::CDevicePropertyRecord::M_Value, QVariant());
    };
    l.tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.tab.get()));
    quorvel::Gui::Test::PaintWatch watch(l.tab->table()->viewport());
    QCoreApplication::processEvents();
    watch.clear();
    report(faults.at(1), 1);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(true));
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.intersects(l.tab->table()->visualRect(cell)), 5000);
    report(faults.at(1), 0);
    report(faults.at(0), 1);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(true));
    report(faults.at(0), 0);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(false));
    // A list of values (a monitoring pass's): the fault LED among other properties repaints
    // its cell.
    const auto store = [&](const QString &name, int value) {
        const CDevicePropertyKey key(p.tovan, 1, name);
        DataModel::CDevicePropertyRecord record;
        record.setKey(key);
        record.setValue(value);
        p.controller().currentProject()->dataSet().setRecord(key.toString(), &record, nullptr, nullptr);
        return QVariant(key.toString());
    };
    const QVariantList values = { store(QStringLiteral("Config_SpeakerId"), 0), store(faults.at(0), 1) };
    QCoreApplication::processEvents();
    watch.clear();
    emit p.gui().gui().dataChangedList(DT_DeviceProperty, values, DataModel::CDevicePropertyRecord::M_Value);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(true));
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.intersects(l.tab->table()->visualRect(cell)), 5000);
    store(faults.at(0), 0);
    // Another column answers nothing for the role.
    QCOMPARE(l.model()->index(cell.row(), status == 0 ? 1 : 0).data(ChannelTable::CTR_ChannelFault), QVariant());
}

void TestChannelTabs::channelButtons()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QString oneWay = channelText(p.tovan, 1);
    const QString tarvex = channelText(p.tovan, 4);
    QCOMPARE(p.speakerSetup(CDeviceChannelKey(p.tovan, 4)), ProjectFixture::kTarvexSetup);
    const quint16 fileDevice = p.addDevice(DeviceRig::kTovan, 3, 1, true);
    const quint16 timedOut = p.addDevice(DeviceRig::kTovan, 3, 2, true);
    QVERIFY(fileDevice && timedOut);
    QVERIFY(l.setDeviceFlags(fileDevice, [](CDeviceRecord &r) { r.setFileDevice(true); }));
    DeviceRig::setStatus(p.gui().base(), timedOut, DeviceRig::status(p.gui().base(), timedOut) | DataModel::DS_Timeout);
    for (quint16 device : { fileDevice, timedOut }) {
        if (!l.rows().contains(channelText(device, 1)))
            emit p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(device, 1)), QVariant());
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(device, 1), ProjectFixture::kTarvexSetup));
    }
    struct Row
    {
        const char *name;
        ApplicationOperationMode mode;
        ApplicationOnlineOperationMode online;
        QStringList selection;
        const char *buttons;
    };
    const Row rows[] = {
        { "nothing selected", AOM_Edit, AOOM_Online, {}, "00" },
        { "one-way setup", AOM_Edit, AOOM_Online, { oneWay }, "10" },
        { "Tarvex setup", AOM_Edit, AOOM_Online, { tarvex }, "11" },
        { "mixed setups", AOM_Edit, AOOM_Online, { tarvex, oneWay }, "10" },
        { "monitoring off", AOM_MonitoringOff, AOOM_Online, { tarvex }, "11" },
        { "offline", AOM_Edit, AOOM_Offline, { tarvex }, "00" },
        { "tuning", AOM_Rehearse, AOOM_Online, { tarvex }, "00" },
        { "file device", AOM_Edit, AOOM_Online, { tarvex, channelText(fileDevice, 1) }, "00" },
        { "timed out", AOM_Edit, AOOM_Online, { channelText(timedOut, 1) }, "00" },
    };
    for (const Row &row : rows) {
        l.pump.setOpMode(AOM_Edit);
        l.pump.setOnlineMode(AOOM_Online);
        l.select(row.selection);
        QCOMPARE(l.selected().count(), row.selection.count());
        l.pump.setOnlineMode(row.online);
        l.pump.setOpMode(row.mode);
        QVERIFY2(l.buttons() == QLatin1String(row.buttons), row.name);
    }
    // Show clears the selection; a speaker-setup change of a channel updates the buttons.
    l.pump.setOpMode(AOM_Edit);
    l.pump.setOnlineMode(AOOM_Online);
    l.select({ tarvex });
    QCOMPARE(l.buttons(), QStringLiteral("11"));
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 4), ProjectFixture::kOneWaySetup));
    QCOMPARE(l.buttons(), QStringLiteral("10"));
    l.pump.setOpMode(AOM_Show);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(l.buttons(), QStringLiteral("00"));
}

void TestChannelTabs::channelClears_data()
{
    QTest::addColumn<bool>("tarvex");
    QTest::addColumn<uint>("answer");
    QTest::addColumn<QStringList>("resets"); // "<type> <channel>" for the Tovan's 1 and 3
    QTest::newRow("clear, No") << false << uint(CMessageBoxButtons::No) << QStringList();
    QTest::newRow("clear, Yes") << false << uint(CMessageBoxButtons::Yes) << QStringList({ "6 1", "6 3" });
    QTest::newRow("Tarvex, No") << true << uint(CMessageBoxButtons::No) << QStringList();
    QTest::newRow("Tarvex, Yes") << true << uint(CMessageBoxButtons::Yes)
                                 << QStringList({ "9 1", "9 3", "6 1", "6 3" });
}

void TestChannelTabs::channelClears()
{
    QFETCH(bool, tarvex);
    QFETCH(uint, answer);
    QFETCH(QStringList, resets);
    ChannelList l;
    ProjectFixture &p = l.p;
    for (int channel : { 1, 3 })
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, channel), ProjectFixture::kTarvexSetup));
    l.select({ channelText(p.tovan, 1), channelText(p.tovan, 3) });
    QCOMPARE(l.buttons(), QStringLiteral("11"));
    l.journal.take();
    l.responder.answers = { CMessageBoxButtons::StandardButton(answer) };
    QTest::mouseClick(tarvex ? l.bar()->channelTVClearButton() : l.bar()->channelClearButton(), Qt::LeftButton);
    const QString text = tarvex ? QStringLiteral("You are about to clear all user adjustable settings and Tarvex data of "
                                                 "the selected channels.\n\nDo you want to proceed?")
                                : QStringLiteral("You are about to clear all user adjustable settings of the selected "
                                                 "channels.\n\nDo you want to proceed?");
    QCOMPARE(l.responder.texts(), QStringList({ QStringLiteral("Clear channel|%1|0x14000|4").arg(text) }));
    QStringList expected;
    for (const QString &reset : resets)
        expected << QStringLiteral("objectReset %1 %2").arg(p.tovan).arg(reset);
    QCOMPARE(l.journal.with(QStringLiteral("objectReset")), expected);
}

void TestChannelTabs::channelExternalSelection()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QString a = channelText(p.tovan, 1), b = channelText(p.tovan, 3), c = channelText(p.pessa, 1);
    QSignalSpy emitted(l.tab.get(), &CChannelsTab::selectionChanged);
    // Not in use, or another table: nothing.
    l.tab->onExternalSelectionChanged({ a }, TID_ChannelSelection);
    l.pump.setInUse(true);
    for (TableId table : { TID_AmplifiersInProject, TID_UnassignedAmplifiers, TID_ConnectedAmplifiers, TID_Channels })
        l.tab->onExternalSelectionChanged({ a }, table);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(emitted.count(), 0);
    // A change: one emission with the ids as received; the same ids again: none.
    const QVariantList ab{ a, b, QStringLiteral("999/1") };
    l.tab->onExternalSelectionChanged(ab, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(emitted.at(0).at(0).toList(), ab);
    QCOMPARE(emitted.at(0).at(1).value<TableId>(), TID_Channels);
    QStringList shown = l.selected();
    shown.sort();
    QCOMPARE(shown, QStringList({ a, b }));
    l.tab->onExternalSelectionChanged({ b, a }, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 1);
    // Replacing a by c: a deselected, c selected, one emission.
    l.tab->onExternalSelectionChanged({ b, c }, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 2);
    shown = l.selected();
    shown.sort();
    QCOMPARE(shown, QStringList({ b, c }));
    // The user's own selection reports with table 17 after every change.
    l.select({ a });
    QVERIFY(emitted.count() >= 3);
    QCOMPARE(emitted.last().at(0).toList(), QVariantList({ a }));
    QCOMPARE(emitted.last().at(1).value<TableId>(), TID_Channels);
}

void TestChannelTabs::propertiesGathering()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3), pessa1 = channelText(p.pessa, 1);
    // Construction outside a channel selection: the cleared page, its one entry at 65535.
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
    auto *list = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsComboBox *>(t.speaker());
    QVERIFY(list);
    QCOMPARE(list->comboBox()->itemData(0).toInt(), 65535);
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), 0);
    QVERIFY(!t.enabled(t.name()) && !t.enabled(t.speaker()));

    // One channel: its name and setup, its device's setups in their order, no marks.
    t.setName(tovan1, QStringLiteral("Left"));
    t.setName(tovan3, QStringLiteral("Right"));
    t.setName(pessa1, QStringLiteral("Left"));
    t.setChannelFlag(tovan1, DataModel::DCF_CustomChannelNameSupported, true);
    t.setChannelFlag(tovan3, DataModel::DCF_CustomChannelNameSupported, true);
    t.setChannelFlag(pessa1, DataModel::DCF_CustomChannelNameSupported, false);
    const QList<quint16> tovanSetups = supportedSetups(p, tovan1);
    QVERIFY(tovanSetups.size() >= 2);
    const quint16 setupA = tovanSetups.at(1);
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 1), setupA));
    t.select({ tovan1 });
    QStringList names;
    for (quint16 id : tovanSetups)
        names << t.setupName(id);
    QCOMPARE(t.entries(), names);
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), QStringLiteral("Left"));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(setupA));
    QVERIFY(t.enabled(t.name()) && t.enabled(t.speaker()));
    QVERIFY(!t.differs(t.name()) && !t.differs(t.speaker()));

    // Two channels with different names and setups: both marked; the setups both offer, in
    // the first channel's order.
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 3), ProjectFixture::kTarvexSetup));
    t.select({ tovan1, tovan3 });
    QVERIFY(t.differs(t.name()) && t.differs(t.speaker()));
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), QStringLiteral("Left"));
    QList<quint16> common = tovanSetups;
    quorvel::CoreLib::intersect(common, supportedSetups(p, tovan3));
    names.clear();
    for (quint16 id : common)
        names << t.setupName(id);
    QCOMPARE(t.entries(), names);
    // A Pessa first: its name shown (a channel without custom names is named after its
    // amplifier), so marked; it lacks custom names, so the name is not editable for the
    // whole selection; the list offers what both have, in the Pessa's order.
    CDeviceChannelRecord pessaRecord(CDeviceChannelRecord::M_ChannelName);
    pessaRecord.setUniqueId(QVariant(pessa1));
    QVERIFY(p.controller().getRecord(&pessaRecord));
    t.select({ pessa1, tovan1 });
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), pessaRecord.channelName());
    QCOMPARE(t.differs(t.name()), pessaRecord.channelName() != QLatin1String("Left"));
    QVERIFY(!t.enabled(t.name()));
    // Two channels with one name: no mark.
    t.setName(tovan3, QStringLiteral("Left"));
    t.select({ tovan1, tovan3 });
    QVERIFY(!t.differs(t.name()));
    common = supportedSetups(p, pessa1);
    quorvel::CoreLib::intersect(common, tovanSetups);
    names.clear();
    for (quint16 id : common)
        names << t.setupName(id);
    if (common.isEmpty())
        names << QStringLiteral("No loudspeaker available");
    QCOMPARE(t.entries(), names);

    // No common setup: the single disabled entry at value 0.
    QList<quint16> none;
    QString without;
    for (quint16 device : { p.holma, p.pessa }) {
        const QString other = channelText(device, 1);
        none = tovanSetups;
        quorvel::CoreLib::intersect(none, supportedSetups(p, other));
        if (none.isEmpty()) {
            without = other;
            break;
        }
    }
    QVERIFY2(!without.isEmpty(), "a fixture device without a setup in common with the Tovan");
    t.select({ tovan1, without });
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available" }));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), 0);
    QVERIFY(!t.enabled(t.speaker()));

    // Another table, or nothing selected: cleared.
    t.select({ tovan1 }, TID_AmplifiersInProject);
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
    QCOMPARE(t.tab->sourceTableId(), TID_None);
    t.select({});
    QVERIFY(!t.enabled(t.name()));
}

void TestChannelTabs::propertiesWrites()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3);
    t.select({ tovan1, tovan3 });
    auto writes = [&] { return t.calls(QStringLiteral("setDeviceProperty")); };
    auto written = [&](const QString &name, const QString &value) {
        QStringList expected;
        for (int channel : { 1, 3 })
            expected << QStringLiteral("setDeviceProperty(%1,%2)").arg(CDevicePropertyKey(t.localId(p.tovan), channel, name).toString(), value);
        return expected;
    };
    // The name goes to both channels, no question.
    t.clearCalls();
    t.tryAction(CChannelPropertiesPage::F_ChannelName, QStringLiteral("Stage"));
    QCOMPARE(writes(), written(QStringLiteral("Config_ChannelName"), QStringLiteral("Stage")));
    QVERIFY(t.responder.questions.isEmpty());

    // Offline a setup change is written without a question.
    t.clearCalls();
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTwoWaySetup));
    QVERIFY(t.responder.questions.isEmpty());
    QCOMPARE(writes(), written(QStringLiteral("Config_SpeakerId"), QString::number(ProjectFixture::kTwoWaySetup)));

    // Online: Cancel writes nothing, refuses the change and shows the stored setup again.
    const QList<quint16> offered = supportedSetups(p, tovan1);
    QVERIFY(offered.size() >= 2 && offered.contains(ProjectFixture::kTarvexSetup));
    const quint16 stored = offered.first() == ProjectFixture::kTarvexSetup ? offered.at(1) : offered.first();
    for (int channel : { 1, 3 })
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, channel), stored));
    setModes(AOM_Edit, AOOM_Online);
    t.areaTable = TID_Channels; // the rebuild reads the device area's selection
    t.areaSelection = QStringList{ tovan1, tovan3 };
    t.select({ tovan1, tovan3 });
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(stored));
    t.clearCalls();
    t.responder.answers = { CMessageBoxButtons::Cancel };
    t.speaker()->setRemoteValue(int(ProjectFixture::kTarvexSetup), QVariant(), true);
    int result = -1;
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTarvexSetup), &result);
    const QString question = QStringLiteral("Change loudspeaker setup|You are about to change the active loudspeaker "
                                            "setup while %1 is online. This might harm the connected loudspeakers."
                                            "\n\nDo you want to proceed?|0x400400|3")
                                 .arg(QCoreApplication::applicationName());
    QCOMPARE(t.responder.texts(), QStringList({ question }));
    QVERIFY(writes().isEmpty());
    QCOMPARE(result, int(quorvel::Gui::CRemoteActionData::ResultRefused));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(stored));
    // Ok writes to every selected channel; a key that is not a control changes nothing.
    t.responder.answers = { CMessageBoxButtons::Ok };
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTarvexSetup), &result);
    QCOMPARE(result, 0);
    QCOMPARE(writes(), written(QStringLiteral("Config_SpeakerId"), QString::number(ProjectFixture::kTarvexSetup)));
    t.clearCalls();
    t.tryAction(7, 1);
    quorvel::Gui::CRemoteActionData odd;
    odd.functionKey = QStringLiteral("x");
    emit t.page->tryAction(odd);
    QVERIFY(writes().isEmpty());
}

void TestChannelTabs::propertiesModesAndRebuilds()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3);
    t.areaTable = TID_Channels;
    t.areaSelection = QStringList{ tovan1 };
    // Outside Configuration the page is cleared; back in it refills from the device area.
    for (ApplicationOperationMode mode : { AOM_Rehearse, AOM_Show, AOM_ShowNLock, AOM_MonitoringOff }) {
        setModes(AOM_Edit, AOOM_Online);
        t.tab->onAppOpModeChanged(AOM_Edit, AOM_Edit);
        QCOMPARE(t.tab->selection(), QVariantList({ tovan1 }));
        setModes(mode, AOOM_Online);
        t.tab->onAppOpModeChanged(AOM_Edit, mode);
        QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
        QVERIFY(!t.enabled(t.name()) && !t.enabled(t.speaker()));
    }
    setModes(AOM_Edit, AOOM_Online);
    t.tab->onExternalCurrentTabChanged(TID_Channels);
    QCOMPARE(t.tab->selection(), QVariantList({ tovan1 }));
    QVERIFY(t.enabled(t.speaker()));

    // Rebuilds: only a selected channel's change in the mask, or a device's initialized flag.
    // Each rebuild reads the device area; its selection is changed to see it.
    struct Row
    {
        const char *name;
        DataType type;
        QVariant id;
        quint64 changes;
        bool rebuilt;
    };
    const Row rows[] = {
        { "selected channel name", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_ChannelName, true },
        { "selected channel setup", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_SpeakerSetup, true },
        { "selected channel output mode", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_OutputMode, true },
        { "selected channel flags", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_Flags, false },
        { "other channel name", DT_DeviceChannel, tovan3, CDeviceChannelRecord::M_ChannelName, false },
        { "device initialized", DT_Device, p.tovan, quint64(1) << 53, true },
        { "device status", DT_Device, p.tovan, CDeviceRecord::M_Status, false },
    };
    for (const Row &row : rows) {
        t.select({ tovan1 });
        t.areaSelection = QStringList{ tovan3 };
        t.tab->onDataChanged(row.type, row.id, row.changes, QVariant());
        const QVariantList expected = row.rebuilt ? QVariantList({ tovan3 }) : QVariantList({ tovan1 });
        QVERIFY2(t.tab->selection() == expected, row.name);
    }
}

void TestChannelTabs::detailsTabIds()
{
    using namespace Tabs::DevicesTabs;
    const std::vector<std::pair<std::function<CTabWidgetDetailsPage *()>, int>> tabs = {
        { [] { return new CChannelGeneralTab; }, 8 },     { [] { return new CChannelEqTab; }, 9 },
        { [] { return new CChannelLevelsTab; }, 10 },     { [] { return new CChannelFreqGenTab; }, 11 },
        { [] { return new CChannelLmTab; }, 12 },         { [] { return new CChannelStavikTab; }, 13 },
        { [] { return new CChannelDiagnosticsTab; }, 14 }, { [] { return new CDeviceGeneralTab; }, 18 },
        { [] { return new CDeviceInputMonTab; }, 19 },    { [] { return new CDeviceInputGainTab; }, 20 },
        { [] { return new CDeviceOperatingModeTab; }, 21 }, { [] { return new CDeviceInfoTab; }, 22 },
        { [] { return new CDeviceDiagnosticTab; }, 23 },  { [] { return new CDeviceMCLTab; }, 24 },
        { [] { return new CDeviceGPIOTab; }, 25 },        { [] { return new CDeviceAutoStandbyTab; }, 26 },
        { [] { return new CDeviceNarviTab; }, 27 },
    };
    GuiFixture f;
    for (const auto &[make, id] : tabs) {
        std::unique_ptr<CTabWidgetDetailsPage> tab(make());
        QCOMPARE(int(tab->currentTableId()), id);
        QCOMPARE(tab->tableIds(), QList<TableId>({ TableId(id) }));
        QList<QVariant> items{ QStringLiteral("kept") };
        tab->selectedItems(items, TableId(id));
        tab->clearSelection(TableId(id));
        QCOMPARE(items, QList<QVariant>({ QStringLiteral("kept") }));
    }
}

void TestChannelTabs::detailsTabPages()
{
    using namespace Tabs::DevicesTabs;
    Project pr;
    ProjectFixture &p = pr.p;
    TestMonitoringLedger monitoring(p.gui().base()); // the pages' monitoring, given back with them
    std::vector<std::unique_ptr<CTabWidgetDetailsPage>> tabs;
    tabs.emplace_back(new CChannelGeneralTab);
    tabs.emplace_back(new CChannelLmTab);
    tabs.emplace_back(new CDeviceGeneralTab);
    tabs.emplace_back(new CDeviceGPIOTab);
    tabs.emplace_back(new CDeviceInfoTab);
    tabs.emplace_back(new CDeviceNarviTab);
    auto shown = [&] {
        QStringList classes;
        for (const auto &tab : tabs) {
            const QWidget *page = tab->page();
            QString name = page ? QString::fromLatin1(page->metaObject()->className()) : QStringLiteral("-");
            name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
            classes << (name == QLatin1String("CDetailsPageSelectionNotice") ? QStringLiteral("notice")
                        : name == QLatin1String("-")                         ? name
                                                                             : QStringLiteral("page"));
        }
        return classes.join(' ');
    };
    auto select = [&](const QStringList &ids, TableId table) {
        QList<QVariant> items;
        for (const QString &id : ids)
            items << QVariant(id);
        for (const auto &tab : tabs)
            tab->onExternalSelectionChanged(items, table);
    };
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(0x3F));
    p.controller().setRecord(settings.uniqueId(), &settings);
    const QString amp = QString::number(p.tovan), channel = channelText(p.tovan, 1);

    // Offline every tab shows the notice, whatever is selected.
    setModes(AOM_Edit, AOOM_Offline);
    select({ channel }, TID_Channels);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));
    select({ amp }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));
    // Online: a channel gives pages on the channel tabs only, an amplifier on the device tabs
    // only, two items the notice everywhere.
    setModes(AOM_Edit, AOOM_Online);
    select({ channel }, TID_Channels);
    QCOMPARE(shown(), QStringLiteral("page page - - - -"));
    select({ amp }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("- - page page page page"));
    select({ amp, QString::number(p.pessa) }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));

    // A detail-view change rebuilds only the optional tabs (LM, GPIOs, NV here), from the
    // device area's selection (a channel now): the others keep what they show.
    select({ amp }, TID_AmplifiersInProject);
    for (const auto &tab : tabs) {
        if (tab->page())
            tab->page()->setObjectName(QStringLiteral("before"));
    }
    const QScopedValueRollback<DeviceAreaSelection> restore(deviceAreaSelection());
    deviceAreaSelection() = [&](QList<QVariant> &items) {
        items << QVariant(channel);
        return TID_Channels;
    };
    for (const auto &tab : tabs)
        tab->onDataChanged(DT_ProjectSettings, settings.uniqueId(), DataModel::CProjectSettingsRecord::M_DetailView, QVariant());
    QStringList after;
    for (const auto &tab : tabs)
        after << (!tab->page() ? QStringLiteral("none") : tab->page()->objectName() == QLatin1String("before") ? QStringLiteral("kept") : QStringLiteral("new"));
    QCOMPARE(after.join(' '), QStringLiteral("none new kept none kept none"));
    tabs.clear();
    QVERIFY(monitoring.verifyBalanced());
    setModes(AOM_Undefined, AOOM_Offline);
}

void TestChannelTabs::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "channels" });
}

// The channel list of the working project with both buttons, online in Configuration, its
// first row selected.
void TestChannelTabs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    ChannelList l;
    QVERIFY(!l.rows().isEmpty());
    l.tab->resize(760, 240);
    l.tab->table()->selectRow(0);
    const QString fault = screenshot.check(l.tab.get(), QStringLiteral("channeltabs_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

TESK_GUI_TEST_MAIN(TestChannelTabs)
