// The service view's tab pages over the real controller and facade: the service ports tab
// with its model, info and status cells; the amplifier preset tab with its slot model, view,
// delegate and buttons.
#include "servicetabs.h"

#include <QAbstractItemModelTester>

using ServiceTabsTest::PresetRig;
using ServiceTabsTest::addPort;
using ServiceTabsTest::addFirmware;

namespace {

void removePort(GuiFixture &f, const QString &name)
{
    QVERIFY(f.controller().currentProject()->dataSet().serviceData()->removeServicePort(name));
}

QStringList rowIds(const CServicePortsTab &tab)
{
    return tab.tableModel()->ids();
}

CServicePortsModelEditor *modelEditor(const CServicePortsTab &tab, int row)
{
    auto *view = qobject_cast<QTableView *>(tab.view());
    return qobject_cast<CServicePortsModelEditor *>(view->indexWidget(tab.tableModel()->index(row, SPCOL_Model)));
}

} // namespace


// Listed ports fill the table without a count; added and removed ports set it; headers,
// flags and the port's cells.
void TestServiceTabs::portRowsAndCount()
{
    GuiFixture f;
    addPort(f, QStringLiteral("ttyUSB1"), DeviceType::Holma);
    addPort(f, QStringLiteral("ttyUSB0"), DeviceType::Mirra, {}, 3);
    CServicePortsTab tab;
    TabPump pump({ &tab });
    QLabel *label = tab.myTabBar()->countLabel();
    QCOMPARE(rowIds(tab), QStringList({ "ttyUSB0", "ttyUSB1" }));
    QCOMPARE(label->text(), QString());
    CServicePortsTableModel &model = *tab.tableModel();
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({ "Port", "Info", "Model", "Status" }));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    QCOMPARE(model.flags(model.index(0, SPCOL_Port)), plain);
    QCOMPARE(model.flags(model.index(0, SPCOL_Info)), plain | Qt::ItemIsEditable);
    QCOMPARE(model.flags(model.index(0, SPCOL_Model)), plain | Qt::ItemIsEditable);
    QCOMPARE(model.flags(model.index(0, SPCOL_Status)), plain);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.data(model.index(0, SPCOL_Port)).toString(), QStringLiteral("ttyUSB0"));
    QCOMPARE(model.data(model.index(0, SPCOL_Status)).toInt(), 3);
    QCOMPARE(model.data(model.index(0, SPCOL_Model)).toUInt(), quint32(DeviceType::Mirra));

    addPort(f, QStringLiteral("ttyS0"), DeviceType::Kelo);
    pump.added(DT_ServicePort, QStringLiteral("ttyS0"));
    pump.added(DT_Device, QStringLiteral("5")); // another type changes nothing
    QCOMPARE(rowIds(tab), QStringList({ "ttyS0", "ttyUSB0", "ttyUSB1" }));
    QCOMPARE(label->text(), QStringLiteral("3 ports detected"));
    for (const char *name : { "ttyUSB1", "ttyS0" }) {
        removePort(f, QLatin1String(name));
        pump.gone(DT_ServicePort, QLatin1String(name));
    }
    pump.removed(DT_ServicePort, QStringLiteral("ttyUSB9")); // not in the table
    QCOMPARE(rowIds(tab), QStringList({ "ttyUSB0" }));
    QCOMPARE(label->text(), QStringLiteral("1 port detected"));
    // The editors live as long as their rows.
    QVERIFY(modelEditor(tab, 0));
    removePort(f, QStringLiteral("ttyUSB0"));
    pump.gone(DT_ServicePort, QStringLiteral("ttyUSB0"));
    QCOMPARE(label->text(), QStringLiteral("0 ports detected"));
    QTRY_COMPARE(qobject_cast<QTableView *>(tab.view())->findChildren<CServicePortsModelEditor *>().count(), 0);
}

void TestServiceTabs::portModelCell_data()
{
    QTest::addColumn<quint32>("model");
    QTest::addColumn<QList<DeviceType>>("choice");
    QTest::addColumn<QString>("text");       // the text the cell draws
    QTest::addColumn<QStringList>("entries"); // the combo box's entries; none: no combo box
    QTest::addColumn<int>("current");
    const auto row = [](const char *name, DeviceType model, QList<DeviceType> choice, const char *text,
                        QStringList entries, int current) {
        QTest::newRow(name) << quint32(model) << choice << QString::fromLatin1(text) << entries << current;
    };
    row("no candidates", DeviceType::Holma, {}, "Holma", {}, -1);
    row("one candidate", DeviceType::Kelo, { DeviceType::Kelo }, "Kelo", {}, -1);
    row("three", DeviceType::Mirra, { DeviceType::Kelo, DeviceType::Mirra, DeviceType::Holma }, "",
        { "Kelo", "Mirra", "Holma" }, 1);
    row("model not among them", DeviceType::Tovan, { DeviceType::Kelo, DeviceType::Mirra }, "", { "Kelo", "Mirra" },
        -1);
}

// The Model cell: text for no or one candidate, a combo box of two or more in list order with
// the port's model chosen.
void TestServiceTabs::portModelCell()
{
    QFETCH(quint32, model);
    QFETCH(QList<DeviceType>, choice);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    GuiFixture f;
    addPort(f, QStringLiteral("ttyUSB0"), DeviceType(model), choice);
    CServicePortsTab tab;
    QCOMPARE(CServicePortsModelDelegate::cellText(QStringLiteral("ttyUSB0")), text);
    QCOMPARE(CServicePortsModelDelegate::cellText(QStringLiteral("ttyUSB7")), QString()); // unreadable
    CServicePortsModelEditor *editor = modelEditor(tab, 0);
    QVERIFY(editor);
    QComboBox *combo = editor->comboBox();
    QCOMPARE(combo != nullptr, !entries.isEmpty());
    if (!combo)
        return;
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(combo->toolTip(), QStringLiteral("Select the model of the connected amplifier."));
}

// A choice writes the model into the port's record; the change repaints and re-emits the
// selection; the same model again changes nothing.
void TestServiceTabs::portModelChoice()
{
    GuiFixture f;
    addPort(f, QStringLiteral("ttyUSB0"), DeviceType::Kelo, { DeviceType::Kelo, DeviceType::Mirra });
    CServicePortsTab tab;
    TabPump pump({ &tab });
    pump.follow(f.gui());
    qobject_cast<QTableView *>(tab.view())->selectRow(0);
    QSignalSpy selections(&tab, &CServicePortsTab::selectionChanged);
    QSignalSpy changes(tab.modelDelegate(), &CServicePortsModelDelegate::modelChanged);
    f.controller().writes.clear();
    QComboBox *combo = modelEditor(tab, 0)->comboBox();
    combo->setCurrentIndex(1);
    QCOMPARE(f.controller().writes.count(), 1);
    QVERIFY(f.controller().writes.first().startsWith(QStringLiteral("setRecord 6 ttyUSB0 ")));
    CServicePortsRecord read(CServicePortsRecord::M_Model);
    read.setUniqueId(QStringLiteral("ttyUSB0"));
    QVERIFY(f.controller().getRecord(&read));
    QCOMPARE(read.model(), DeviceType::Mirra);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().value<DeviceType>(), DeviceType::Mirra);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.first().at(0).toList(), QVariantList({ QStringLiteral("ttyUSB0") }));
    QCOMPARE(selections.first().at(1).value<TableId>(), TID_ServicePorts);

    // The same model again: no change, no signal.
    tab.modelDelegate()->onModelChanged(QStringLiteral("Mirra"), QPersistentModelIndex(tab.tableModel()->index(0, 2)));
    QCOMPARE(changes.count(), 1);
    // A name of no model is written as the unknown model.
    tab.modelDelegate()->onModelChanged(QStringLiteral("mirra"), QPersistentModelIndex(tab.tableModel()->index(0, 2)));
    QVERIFY(f.controller().getRecord(&read));
    QCOMPARE(read.model(), DeviceType::Unknown);
    // Changes without the model member repaint only.
    pump.changed(DT_ServicePort, QStringLiteral("ttyUSB0"), CServicePortsRecord::M_Status);
    QCOMPARE(selections.count(), 2);
}

void TestServiceTabs::portStatusSymbols_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("symbols");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << 1 << 1 << true;
    QTest::newRow("time-out") << 3 << 2 << false;
    QTest::newRow("found only") << 0 << 1 << false;
    QTest::newRow("other") << 2 << 1 << false;
}

// Symbols by status, 5 pixels apart, on the highlight colour of a selected row.
void TestServiceTabs::portStatusSymbols()
{
    QFETCH(int, status);
    QFETCH(int, symbols);
    QFETCH(bool, connected);
    const auto shown = CServicePortsStatusDelegate::portSymbols(status);
    QCOMPARE(shown.count(), symbols);
    QCOMPARE(shown.first().iconKey, int(CI_DeviceConnected));
    QCOMPARE(shown.first().on, connected);
    if (symbols == 2)
        QCOMPARE(shown.at(1).iconKey, int(CI_TimeoutSymbol));

    CServicePortsStatusDelegate delegate(true);
    QStyleOptionViewItem option;
    option.palette.setColor(QPalette::Highlight, Qt::red);
    option.palette.setColor(QPalette::Mid, Qt::blue);
    option.decorationSize = QSize(16, 16);
    const QPixmap plain = delegate.createPixmap(status, option, QModelIndex());
    QCOMPARE(plain.width(), symbols * 16 + (symbols - 1) * 5);
    QCOMPARE(plain.toImage().pixelColor(plain.width() - 1, plain.height() - 1), QColor(Qt::blue));
    if (symbols == 2) // the gap between the symbols shows the background
        QCOMPARE(plain.toImage().pixelColor(18, 0), QColor(Qt::blue));
    option.state |= QStyle::State_Selected;
    const QImage selected = delegate.createPixmap(status, option, QModelIndex()).toImage();
    QCOMPARE(selected.pixelColor(selected.width() - 1, selected.height() - 1), QColor(Qt::red));
}

// Each row's "i" opens the information of exactly its own port, also after a sort.
void TestServiceTabs::portInfoAfterSort()
{
    GuiFixture f;
    FakeDialogOpener opener;
    addPort(f, QStringLiteral("ttyUSB2"), DeviceType::Holma);
    addPort(f, QStringLiteral("ttyUSB0"), DeviceType::Holma);
    CServicePortsTab tab;
    TabPump pump({ &tab });
    addPort(f, QStringLiteral("ttyUSB1"), DeviceType::Holma);
    pump.added(DT_ServicePort, QStringLiteral("ttyUSB1"));
    auto *view = qobject_cast<QTableView *>(tab.view());
    view->sortByColumn(SPCOL_Port, Qt::DescendingOrder);
    QCOMPARE(rowIds(tab), QStringList({ "ttyUSB2", "ttyUSB1", "ttyUSB0" }));
    for (int row = 0; row < 3; ++row) {
        auto *editor = qobject_cast<CInfoButtonEditor *>(view->indexWidget(tab.tableModel()->index(row, SPCOL_Info)));
        QVERIFY(editor);
        QTRY_VERIFY(editor->button());
        QCOMPARE(editor->button()->text(), QStringLiteral("i"));
        QCOMPARE(editor->button()->toolTip(), QStringLiteral("Information about the service port"));
        editor->button()->click();
    }
    QCOMPARE(opener.calls, QStringList({ "openServicePortInfo ttyUSB2 P7742::GUI::Views::Tabs::ServicePortsTab::CServicePortsTableView",
                                         "openServicePortInfo ttyUSB1 P7742::GUI::Views::Tabs::ServicePortsTab::CServicePortsTableView",
                                         "openServicePortInfo ttyUSB0 P7742::GUI::Views::Tabs::ServicePortsTab::CServicePortsTableView" }));
}

// Show, Show + locked and leaving the view clear the selection; other changes keep it.
void TestServiceTabs::portSelectionClears()
{
    GuiFixture f;
    addPort(f, QStringLiteral("ttyUSB0"), DeviceType::Holma);
    addPort(f, QStringLiteral("ttyUSB1"), DeviceType::Holma);
    CServicePortsTab tab;
    TabPump pump({ &tab });
    QSignalSpy selections(&tab, &CServicePortsTab::selectionChanged);
    const auto selected = [&tab] {
        QList<QVariant> items;
        tab.selectedItems(items, TID_ServicePorts);
        tab.selectedItems(items, TID_Interfaces); // another table adds nothing
        return items;
    };
    qobject_cast<QTableView *>(tab.view())->selectRow(1);
    QCOMPARE(selected(), QVariantList({ QStringLiteral("ttyUSB1") }));
    QCOMPARE(selections.count(), 1);
    pump.setOpMode(AOM_Rehearse);
    QCOMPARE(selected().count(), 1);
    pump.setOpMode(AOM_Show);
    QCOMPARE(selected().count(), 0);
    qobject_cast<QTableView *>(tab.view())->selectRow(0);
    pump.setOpMode(AOM_ShowNLock);
    QCOMPARE(selected().count(), 0);
    qobject_cast<QTableView *>(tab.view())->selectRow(0);
    pump.setInUse(true);
    QCOMPARE(selected().count(), 1);
    pump.setInUse(false);
    QCOMPARE(selected().count(), 0);
    QCOMPARE(tab.tableIds(), QList<TableId>({ TID_ServicePorts }));
}

void TestServiceTabs::presetSlotNames()
{
    QCOMPARE(QStringList({ CAmplifierPresetData::slotName(3), CAmplifierPresetData::slotName(9),
                           CAmplifierPresetData::slotName(10), CAmplifierPresetData::slotName(12),
                           CAmplifierPresetData::slotName(13), CAmplifierPresetData::slotName(15),
                           CAmplifierPresetData::slotName(16) }),
             QStringList({ "03 (User)", "09 (User)", "10 (Alarm)", "12 (Alarm)", "13 (Backup)", "15 (Backup)",
                           "16 (User)" }));
}

// Rows are the union of the amplifiers' slots, counted once per amplifier: removing one
// drops only its rows; records announced again (monitoring released and re-taken) are not
// counted twice, so the last amplifier's removal leaves nothing.
void TestServiceTabs::presetRowsFollowAmplifiers()
{
    PresetRig r;
    CAmplifierPresetModel &model = *r.tab.model();
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Preset"));
    QVERIFY(!model.data(model.index(0, 0)).isValid());
    r.tab.onExternalSelectionChanged({ r.id(r.p.tovan) }, TID_Channels); // not the amplifier list
    QCOMPARE(model.amplifierCount(), 0);
    r.tab.onExternalSelectionChanged({ r.id(r.p.tovan), r.id(r.p.pessa), QStringLiteral("9999") },
                                     TID_ConnectedAmplifiers);
    QCOMPARE(model.amplifiers(), QStringList({ r.id(r.p.tovan), r.id(r.p.pessa) })); // 9999: no device
    r.slot(r.p.tovan, 1, QStringLiteral("A"));
    r.slot(r.p.tovan, 2, QStringLiteral("B"));
    r.slot(r.p.pessa, 2, QStringLiteral("B"));
    r.slot(r.p.pessa, 13, QStringLiteral("Backup"));
    r.slot(r.p.holma, 4, QStringLiteral("not shown"));
    QCOMPARE(r.column0(), QStringList({ "01 (User)", "02 (User)", "13 (Backup)" }));
    QCOMPARE(model.index(0, 2).data(), QVariant()); // the Pessa has no slot 1
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("A"));
    for (int cycle = 0; cycle < 3; ++cycle) // records re-created without a removal notice
        for (const int record : { 1, 2 })
            r.slot(r.p.tovan, record, record == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    QCOMPARE(model.propertyData(1).referenceCounter(), 2);

    r.tab.setAmplifiers({ r.id(r.p.pessa), r.id(r.p.tovan) }); // a new order keeps the columns
    QCOMPARE(model.amplifiers(), QStringList({ r.id(r.p.tovan), r.id(r.p.pessa) }));
    r.tab.removeAmplifier(r.id(r.p.pessa));
    QCOMPARE(r.column0(), QStringList({ "01 (User)", "02 (User)" }));
    QCOMPARE(model.propertyData(1).referenceCounter(), 1);
    r.pump.aboutToBeRemoved(DT_DeviceProperty, CDevicePropertyKey(r.p.tovan, 0, QStringLiteral("Preset_PresetName"), 1).toString());
    QCOMPARE(r.column0(), QStringList({ "02 (User)" }));
    r.tab.setAmplifiers({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
}

// A batch of new slot records (a monitoring pass) ends as the same records added one by one:
// the same rows, names and disagreements; the rows sorted once for the batch, not per record.
void TestServiceTabs::presetBatchAddedAsOneByOne()
{
    PresetRig r;
    CAmplifierPresetTab batched;
    const QVariantList shown = { r.id(r.p.tovan), r.id(r.p.pessa) };
    for (CAmplifierPresetTab *tab : { &r.tab, &batched }) {
        tab->onExternalSelectionChanged(shown, TID_ConnectedAmplifiers);
        auto *view = qobject_cast<QTableView *>(tab->view());
        QVERIFY(view);
        view->setSortingEnabled(true);
        view->sortByColumn(1, Qt::AscendingOrder);
    }
    QSignalSpy singleSorts(r.tab.model(), &QAbstractItemModel::layoutChanged);
    struct Slot { quint16 device; int record; const char *name; };
    const Slot given[] = { { r.p.tovan, 3, "C" }, { r.p.tovan, 1, "A" }, { r.p.pessa, 1, "Other" },
                           { r.p.pessa, 13, "Backup" }, { r.p.holma, 4, "not shown" } };
    QVariantList ids;
    for (const Slot &s : given) {
        r.slot(s.device, s.record, QString::fromLatin1(s.name));
        ids << CDevicePropertyKey(s.device, 0, QStringLiteral("Preset_PresetName"), quint16(s.record)).toString();
    }
    QSignalSpy batchSorts(batched.model(), &QAbstractItemModel::layoutChanged);
    batched.onDataAddedList(DT_DeviceProperty, ids);
    // One by one, each shown record after the first comes with two rows or more and sorts.
    QCOMPARE(singleSorts.count(), 3);
    QCOMPARE(batchSorts.count(), 1);
    const auto cells = [](CAmplifierPresetTab &tab) {
        QStringList texts;
        CAmplifierPresetModel &model = *tab.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList line;
            for (int column = 0; column < model.columnCount(); ++column)
                line << model.index(row, column).data().toString()
                            + model.index(row, column).data(Qt::ForegroundRole).value<QBrush>().color().name();
            texts << line.join(QLatin1Char('|'));
        }
        return texts;
    };
    QCOMPARE(batched.model()->rowCount(), 3);
    QCOMPARE(cells(batched), cells(r.tab));
}

// The disagreement check: numbers compare as numbers, missing and not-loaded values are
// skipped, one amplifier never differs, and the flag's signal comes once per change.
void TestServiceTabs::presetDifferences()
{
    PresetRig r;
    CAmplifierPresetModel &model = *r.tab.model();
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa), r.id(r.p.holma) });
    r.slot(r.p.tovan, 1, QStringLiteral("5"));
    r.slot(r.p.pessa, 1, QStringLiteral("5.0"));
    r.slot(r.p.holma, 1, QStringLiteral("other"), 1, false); // not loaded: skipped
    r.slot(r.p.tovan, 2, QStringLiteral("Stage"));
    QVERIFY(!model.isDifferentValue(0));
    QVERIFY(!model.isDifferentValue(1)); // only one amplifier has a value
    r.slot(r.p.holma, 2, QStringLiteral("Stage B")); // a second, disagreeing slot record appears
    QVERIFY(model.isDifferentValue(1));
    QSignalSpy flags(&model, &CAmplifierPresetModel::differentValueFlagChanged);
    r.change(r.p.pessa, QStringLiteral("Preset_PresetName"), 1, QStringLiteral("6"));
    r.change(r.p.pessa, QStringLiteral("Preset_PresetName"), 1, QStringLiteral("7"));
    QCOMPARE(flags.count(), 1);
    QCOMPARE(flags.first(), QVariantList({ 0, true }));
    r.change(r.p.pessa, QStringLiteral("Preset_PresetName"), 1, QStringLiteral("5"));
    QCOMPARE(flags.count(), 2);
    QCOMPARE(flags.last(), QVariantList({ 0, false }));
    r.change(r.p.pessa, QStringLiteral("Preset_PresetName"), 1, QStringLiteral("abc"));
    QVERIFY(model.isDifferentValue(0));
    // Removing the disagreeing amplifier leaves the row agreed.
    r.tab.removeAmplifier(r.id(r.p.pessa));
    QVERIFY(!model.isDifferentValue(0));
}

// Column 0 sorts 01 < 10 < 13; the selected slot stays selected when a new slot re-sorts.
void TestServiceTabs::presetSortKeepsSelection()
{
    PresetRig r;
    r.tab.setAmplifiers({ r.id(r.p.tovan) });
    r.slot(r.p.tovan, 13, QStringLiteral("x"));
    r.slot(r.p.tovan, 10, QStringLiteral("y"));
    r.slot(r.p.tovan, 1, QStringLiteral("z"));
    QCOMPARE(r.column0(), QStringList({ "01 (User)", "10 (Alarm)", "13 (Backup)" }));
    r.select({ 1 });
    r.slot(r.p.tovan, 3, QStringLiteral("w"));
    QCOMPARE(r.column0(), QStringList({ "01 (User)", "03 (User)", "10 (Alarm)", "13 (Backup)" }));
    QList<QVariant> selected;
    r.tab.selectedItems(selected, TID_AmplifierPresets);
    QCOMPARE(selected, QVariantList({ QStringLiteral("0/Preset_PresetName/10") }));
    r.tab.view()->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(r.column0().first(), QStringLiteral("13 (Backup)"));
    selected.clear();
    r.tab.selectedItems(selected, TID_AmplifierPresets);
    QCOMPARE(selected, QVariantList({ QStringLiteral("0/Preset_PresetName/10") }));
}

// The marker sits in the row of the amplifier's selected preset, moves with it and turns to
// the modified one; without a readable modified status there is none.
void TestServiceTabs::presetMarker()
{
    PresetRig r;
    CAmplifierPresetModel &model = *r.tab.model();
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa) });
    r.slot(r.p.tovan, 5, QStringLiteral("a"));
    r.slot(r.p.tovan, 7, QStringLiteral("b"));
    r.put(r.p.tovan, QStringLiteral("Settings_SelectedPreset"), 0, 5);
    r.put(r.p.tovan, QStringLiteral("Status_PresetModified"), 0, 0);
    r.put(r.p.pessa, QStringLiteral("Settings_SelectedPreset"), 0, 5); // no modified status
    const auto markers = [&model] {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows << QStringLiteral("%1%2").arg(CAmplifierPresetDelegate::markerOf(model.index(row, 1)))
                        .arg(CAmplifierPresetDelegate::markerOf(model.index(row, 2)));
        return rows;
    };
    QCOMPARE(markers(), QStringList({ "10", "00" }));
    QCOMPARE(CAmplifierPresetDelegate::markerOf(model.index(0, 0)), CAmplifierPresetDelegate::MF_None);
    r.change(r.p.tovan, QStringLiteral("Settings_SelectedPreset"), 0, 7);
    QCOMPARE(markers(), QStringList({ "00", "10" }));
    r.change(r.p.tovan, QStringLiteral("Status_PresetModified"), 0, 1);
    QCOMPARE(markers(), QStringList({ "00", "20" }));
    CAmplifierPresetDelegate delegate(true);
    QStyleOptionViewItem option;
    option.decorationSize = QSize(16, 16);
    QVERIFY(delegate.createPixmap(CAmplifierPresetDelegate::MF_Modified, option, QModelIndex()).width() > 0);
    QVERIFY(delegate.createPixmap(CAmplifierPresetDelegate::MF_None, option, QModelIndex()).isNull());
    // A painted different row: the attention colour, no crash over markers and text.
    r.tab.resize(500, 300);
    QImage image(r.tab.size(), QImage::Format_ARGB32);
    r.tab.render(&image);
}

void TestServiceTabs::presetButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selected"); // slots (records) selected
    QTest::addColumn<int>("pessaState");      // the Pessa's state of every slot; -1 not loaded
    QTest::addColumn<bool>("fileDevice");
    QTest::addColumn<QString>("buttons");
    const auto row = [](const char *name, ApplicationOperationMode mode, QList<int> slotList, int state, bool file,
                        const char *buttons) {
        QTest::newRow(name) << int(mode) << slotList << state << file << QString::fromLatin1(buttons);
    };
    row("user slot stored everywhere", AOM_Edit, { 2 }, 1, false, "SRBC");
    row("monitoring off", AOM_MonitoringOff, { 2 }, 1, false, "SRBC");
    row("tuning", AOM_Rehearse, { 2 }, 1, false, "----");
    row("show", AOM_Show, { 2 }, 1, false, "----");
    row("backup slot", AOM_Edit, { 14 }, 1, false, "-R-C");
    row("empty somewhere", AOM_Edit, { 2 }, 0, false, "S--C");
    row("not loaded", AOM_Edit, { 2 }, -1, false, "----");
    row("file device", AOM_Edit, { 2 }, 1, true, "----");
    row("two slots", AOM_Edit, { 2, 14 }, 1, false, "---C");
    row("nothing", AOM_Edit, {}, 1, false, "----");
}

void TestServiceTabs::presetButtons()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, selected);
    QFETCH(int, pessaState);
    QFETCH(bool, fileDevice);
    QFETCH(QString, buttons);
    PresetRig r;
    r.pump.setOpMode(AOM_Edit);
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa) });
    QCOMPARE(r.buttons(), QStringLiteral("----"));
    for (const int record : { 2, 14 }) {
        r.slot(r.p.tovan, record, QStringLiteral("n"));
        r.slot(r.p.pessa, record, QStringLiteral("n"), qMax(0, pessaState), pessaState >= 0);
    }
    if (fileDevice) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setDeviceId(r.p.pessa);
        device.setFlags(DataModel::DF_InProject | DataModel::DF_FileDevice);
        r.store.put(device);
    }
    QList<int> rows;
    for (const int record : selected)
        rows << r.tab.model()->rowOfUniqueId(QStringLiteral("0/Preset_PresetName/%1").arg(record));
    r.select(rows);
    r.pump.setOpMode(ApplicationOperationMode(mode));
    QCOMPARE(r.buttons(), buttons);
    if (mode == AOM_Show) {
        QList<QVariant> items;
        r.tab.selectedItems(items, TID_AmplifierPresets);
        QVERIFY(items.isEmpty()); // Show clears the selection
    }
    if (buttons == QLatin1String("SRBC")) {
        // A state change of another slot leaves the buttons; of the selected one, not.
        r.change(r.p.pessa, QStringLiteral("Preset_PresetState"), 14, 0);
        QCOMPARE(r.buttons(), buttons);
        r.change(r.p.pessa, QStringLiteral("Preset_PresetState"), 2, 0);
        QCOMPARE(r.buttons(), QStringLiteral("S--C"));
    }
}

// The four actions: the dialogs and questions, and the commands each amplifier gets.
void TestServiceTabs::presetActions()
{
    PresetRig r;
    TabJournal journal(r.p.gui());
    MessageResponder messages(r.p.gui().gui());
    FakeDialogOpener opener;
    r.pump.setOpMode(AOM_Edit);
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa), r.id(r.p.holma) });
    r.slot(r.p.tovan, 2, QStringLiteral("Stage"));
    r.slot(r.p.pessa, 2, QStringLiteral("Stage"), 0);
    r.slot(r.p.holma, 2, QStringLiteral("Stage"));
    r.slot(r.p.tovan, 3, QString(), 0);
    r.slot(r.p.pessa, 3, QString(), 0);
    r.slot(r.p.holma, 3, QString(), 0);
    CAmplifierPresetTabBar &bar = *r.tab.myTabBar();
    const QString tovan = QString::number(r.p.tovan);
    const QString pessa = QString::number(r.p.pessa);
    const QString holma = QString::number(r.p.holma);

    // Store proposes the first amplifier's name; a cancel writes nothing.
    r.select({ 0 });
    bar.saveButton()->click();
    opener.answers = { QDialog::Accepted };
    opener.texts << QStringLiteral("Show A");
    r.select({ 1 });
    bar.saveButton()->click();
    QCOMPARE(opener.calls.at(0).section(' ', 0, 1), QStringLiteral("openAmplifierPresetSave 02"));
    QVERIFY(opener.calls.at(0).contains(QStringLiteral("(User)|Stage")));
    QVERIFY(opener.calls.at(1).contains(QStringLiteral("03 (User)|undefined")));
    // The name goes to each amplifier before its store command; the Holma's device class
    // has no presets, so it gets the name only.
    QCOMPARE(journal.with(QStringLiteral("saveDevicePreset")),
             QStringList({ "saveDevicePreset " + tovan + " 3", "saveDevicePreset " + pessa + " 3" }));
    const QString named = QStringLiteral("setRecord 4 %1/0/Preset_PresetName/3 0x100001");
    QVERIFY(journal.lines.indexOf(named.arg(tovan)) < journal.lines.indexOf("saveDevicePreset " + tovan + " 3"));
    QVERIFY(journal.lines.indexOf(named.arg(pessa)) > journal.lines.indexOf("saveDevicePreset " + tovan + " 3"));
    QVERIFY(journal.lines.contains(named.arg(holma)));

    // Recall asks, then loads only where the slot holds a preset (the Pessa's is empty, so the
    // button is off: the state changed after the buttons were set).
    messages.answers = { CMessageBoxButtons::No, CMessageBoxButtons::Yes };
    r.select({ 0 });
    QVERIFY(!bar.loadButton()->isEnabled());
    r.tab.metaObject()->invokeMethod(&r.tab, "onLoadDevicePreset");
    r.tab.metaObject()->invokeMethod(&r.tab, "onLoadDevicePreset");
    QCOMPARE(messages.texts().first(),
             QStringLiteral("Recall AmpPreset|You are about to recall the selected AmpPreset. This might change the "
                            "current loudspeaker configuration, output settings, level, etc. \n\nDo you want to "
                            "proceed?|0x14000|4")
                 .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    QCOMPARE(journal.with(QStringLiteral("loadDevicePreset")),
             QStringList({ "loadDevicePreset " + tovan + " 2 " })); // no backup slot; the Pessa's slot is empty

    // Back up and recall: the chosen backup slot with the selected one, to every amplifier.
    journal.take();
    opener.answers = { QDialog::Accepted };
    opener.texts << QStringLiteral("14 (Backup)");
    r.tab.setAmplifiers({ r.id(r.p.tovan) });
    r.select({ 0 });
    r.tab.metaObject()->invokeMethod(&r.tab, "onBackupAndLoadDevicePreset");
    QVERIFY(opener.calls.last().endsWith(QStringLiteral("|13 (Backup),14 (Backup),15 (Backup) null")));
    QCOMPARE(journal.with(QStringLiteral("loadDevicePreset")), QStringList({ "loadDevicePreset " + tovan + " 2 14" }));

    // Clear: "s" only for several slots.
    messages.answers = { CMessageBoxButtons::Yes, CMessageBoxButtons::Yes };
    bar.clearButton()->click();
    r.select({ 0, 1 });
    bar.clearButton()->click();
    const QStringList texts = messages.texts();
    QVERIFY(texts.at(texts.count() - 2).contains(QStringLiteral("selected AmpPreset.")));
    QVERIFY(texts.last().contains(QStringLiteral("selected AmpPresets.")));
    QCOMPARE(journal.with(QStringLiteral("clearDevicePreset")),
             QStringList({ "clearDevicePreset " + tovan + " 2", "clearDevicePreset " + tovan + " 2",
                           "clearDevicePreset " + tovan + " 3" }));
}

// The preset properties are monitored per shown amplifier while the view is in use and
// monitoring is on; every take is given back.
void TestServiceTabs::presetMonitoring()
{
    PresetRig r;
    TestMonitoringLedger ledger(r.p.gui().base());
    const auto heldDevices = [&ledger] {
        QSet<QString> devices;
        for (const QString &key : ledger.held())
            devices.insert(key.section('/', 0, 0));
        QStringList sorted = devices.values();
        sorted.sort();
        return sorted;
    };
    r.pump.setOpMode(AOM_Edit);
    r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa) });
    QVERIFY(ledger.held().isEmpty()); // not in use
    r.pump.setInUse(true);
    QCOMPARE(heldDevices(), QStringList({ r.id(r.p.tovan), r.id(r.p.pessa) }));
    QVERIFY(ledger.held().join(' ').contains(QStringLiteral("Preset_PresetName")));
    r.tab.setAmplifiers({ r.id(r.p.pessa) });
    QCOMPARE(heldDevices(), QStringList({ r.id(r.p.pessa) }));
    r.pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(ledger.held().isEmpty());
    r.tab.appendAmplifier(r.id(r.p.tovan)); // monitoring off: nothing taken
    QVERIFY(ledger.held().isEmpty());
    r.pump.setOpMode(AOM_Edit);
    QCOMPARE(heldDevices(), QStringList({ r.id(r.p.tovan), r.id(r.p.pessa) }));
    r.pump.setInUse(false);
    ledger.verifyBalanced("out of use");
}

// The table is made once, at the first change to the amplifiers or service ports, with the
// firmware known by then; captions, cells, flags by mode and later additions.
void TestServiceTabs::firmwareTable()
{
    GuiFixture f;
    const QString local = addFirmware(f, DeviceType::Tovan, QStringLiteral("2.1.0"), CFirmwareRecord::AV_Local);
    CFirmwareTab tab;
    QSignalSpy current(&tab, &CFirmwareTab::currentTableIdChanged);
    QCOMPARE(tab.currentTableId(), TID_None);
    tab.onExternalCurrentTabChanged(TID_Interfaces);
    tab.onExternalCurrentTabChanged(TID_Channels);
    QVERIFY(!tab.view());
    QCOMPARE(tab.myTabBar()->label()->text(), QString());
    const QString online = addFirmware(f, DeviceType::Pessa, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Download);
    tab.onExternalCurrentTabChanged(TID_ServicePorts);
    CFirmwareView *view = tab.view();
    QVERIFY(view);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.first().first().value<TableId>(), TID_FirmwareFiles);
    tab.onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
    QCOMPARE(tab.view(), view); // made once
    QCOMPARE(current.count(), 1);
    QCOMPARE(tab.myTabBar()->label()->text(), QStringLiteral("Amplifier firmware"));
    QCOMPARE(tab.myTabBar()->updateButton()->text(), QStringLiteral("Update amplifier"));

    CFirmwareModel &model = *tab.model();
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({ "Model", "Version", "Available", "Action", "Rel. notes", "Remark" }));
    QCOMPARE(model.ids(), QStringList({ online, local })); // by model: Pessa, Tovan
    QCOMPARE(model.index(0, FCOL_Model).data().toString(), QStringLiteral("Pessa"));
    QCOMPARE(model.index(0, FCOL_Available).data().toString(), QStringLiteral("Online"));
    QCOMPARE(model.index(1, FCOL_Available).data().toString(), QStringLiteral("Local"));
    const QModelIndex action = model.index(0, FCOL_Action);
    const QModelIndex localAction = model.index(1, FCOL_Action);
    f.setOpMode(AOM_Edit);
    QVERIFY(!(model.flags(action) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(1, FCOL_ReleaseNotes)) & Qt::ItemIsEditable);
    f.setOpMode(AOM_Rehearse);
    QVERIFY(model.flags(action) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(localAction) & Qt::ItemIsEditable));

    // An unknown availability shows its number and is logged.
    CFirmwareRecord *stored = f.controller().currentProject()->dataSet().serviceData()->amplifierFirmwareData(local);
    stored->setAvailability(CFirmwareRecord::Availability(7));
    QTest::ignoreMessage(QtWarningMsg, "Unknown firmware availability: 7");
    QCOMPARE(model.index(1, FCOL_Available).data().toInt(), 7);

    // Firmware announced later is appended and sorted in.
    const QString holma = addFirmware(f, DeviceType::Holma, QStringLiteral("1.0.0"), CFirmwareRecord::AV_Download);
    emit f.gui().amplifierFirmwareAdded(*f.controller().currentProject()->dataSet().serviceData()->amplifierFirmwareData(holma), 3);
    QCOMPARE(model.ids().first(), holma);
    // The release-notes button asks for that firmware's notes.
    QSignalSpy info(&tab, &CFirmwareTab::clickedInfoButton);
    auto *button = qobject_cast<P7742::GUI::Views::Tabs::ServicePortsTab::CInfoButtonEditor *>(view->indexWidget(model.index(0, FCOL_ReleaseNotes)));
    QVERIFY(button);
    QTRY_VERIFY(button->button());
    QCOMPARE(button->button()->toolTip(), QStringLiteral("Open the release notes."));
    button->button()->click();
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().at(1).toString(), holma);
}

// The action cell by record and by loading notification; Escape on "X" cancels.
void TestServiceTabs::firmwareActionStates()
{
    GuiFixture f;
    const QString online = addFirmware(f, DeviceType::Pessa, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Download);
    const QString running = addFirmware(f, DeviceType::Tovan, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Download, 40);
    const QString local = addFirmware(f, DeviceType::Ulvo, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Local);
    CFirmwareTab tab;
    tab.onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
    CFirmwareView &view = *tab.view();
    const int row = tab.model()->rowOfUniqueId(online);
    const auto state = [&view, &tab](const QString &id) {
        CFirmwareActionEditor *editor = view.actionEditor(tab.model()->rowOfUniqueId(id));
        if (!editor)
            return QStringLiteral("no editor");
        if (editor->downloadButton())
            return QStringLiteral("%1 %2").arg(editor->actionState()).arg(editor->downloadButton()->text());
        if (editor->cancelButton())
            return QStringLiteral("%1 %2").arg(editor->actionState()).arg(editor->cancelButton()->text());
        return QStringLiteral("%1 empty").arg(editor->actionState());
    };
    QCOMPARE(QStringList({ state(online), state(running), state(local) }),
             QStringList({ "1 Download", "2 X", "0 empty" }));
    QSignalSpy downloads(&tab, &CFirmwareTab::downloadFirmwareNow);
    QSignalSpy cancels(&tab, &CFirmwareTab::downloadFirmwareCancel);
    view.actionEditor(row)->downloadButton()->click();
    QCOMPARE(downloads.count(), 1);
    QCOMPARE(downloads.first().at(1).toString(), online);

    const auto notify = [&f](LoadingState s, const QString &id, int param) {
        emit f.gui().loadingProgressChanged(s, LT_AmplifierFirmware, id, param);
    };
    notify(LS_Started, online, 0);
    QCOMPARE(state(online), QStringLiteral("2 X"));
    tab.resize(700, 300);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QPushButton *cancel = view.actionEditor(row)->cancelButton();
    QVERIFY(cancel->width() <= 24 && cancel->width() == cancel->height());
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Escape);
    QTRY_COMPARE(cancels.count(), 1);
    notify(LS_Running, online, 50);
    notify(LS_Ended, online, 1); // failed or cancelled: Download again
    QCOMPARE(state(online), QStringLiteral("1 Download"));
    notify(LS_Started, online, 0);
    notify(LS_Ended, online, 0); // complete: empty
    QCOMPARE(state(online), QStringLiteral("0 empty"));
    notify(LS_Ended, QStringLiteral("nothing/0"), 0); // no row: nothing
    // Removing the row closes both editors.
    QVERIFY(tab.model()->removeRows(row, 1));
    QTRY_COMPARE(view.findChildren<CFirmwareActionEditor *>().count(), 2);
}

// The update button: in use, modes 0 and 1, a firmware selected and the controller's yes;
// the update dialog opens only when the update starts.
void TestServiceTabs::firmwareUpdateButton()
{
    GuiFixture f;
    FakeDialogOpener opener;
    QStringList requests;
    f.controller().onRequest = [&requests](const QString &line) { requests << line; };
    f.controller().updatePossible = true;
    const QString firmware = addFirmware(f, DeviceType::Pessa, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Local);
    CFirmwareTab tab;
    TabPump pump({ &tab });
    QPushButton *update = tab.myTabBar()->updateButton();
    pump.setOpMode(AOM_Edit);
    tab.onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
    tab.onExternalSelectionChanged({ QStringLiteral("5"), QStringLiteral("6") }, TID_ConnectedAmplifiers);
    pump.setInUse(true);
    QVERIFY(!update->isEnabled()); // nothing selected
    requests.clear();
    tab.view()->selectRow(0);
    QVERIFY(update->isEnabled());
    QCOMPARE(requests.last(), QStringLiteral("firmwareUpdatePossible 0 5,6|") + firmware);
    f.controller().updatePossible = false;
    tab.onExternalSelectionChanged({ QStringLiteral("5") }, TID_ConnectedAmplifiers);
    QVERIFY(!update->isEnabled());
    f.controller().updatePossible = true;
    tab.onExternalCurrentTabChanged(TID_Interfaces); // remembered, nothing recomputed
    QVERIFY(!update->isEnabled());
    tab.onExternalCurrentTabChanged(TID_ServicePorts);
    tab.onExternalSelectionChanged({ QStringLiteral("ttyUSB0") }, TID_ServicePorts);
    QVERIFY(update->isEnabled());
    QCOMPARE(requests.last(), QStringLiteral("firmwareUpdatePossible 7 ttyUSB0|") + firmware);

    f.controller().updateStarts = false;
    update->click();
    QVERIFY(opener.calls.isEmpty());
    f.controller().updateStarts = true;
    update->click();
    QCOMPARE(opener.calls, QStringList({ "openFirmwareUpdate P7742::GUI::Views::Tabs::FirmwareTab::CFirmwareTab" }));

    pump.setOpMode(AOM_Rehearse);
    QVERIFY(!update->isEnabled());
    pump.setOpMode(AOM_Show);
    QVERIFY(!tab.view()->selectionModel()->hasSelection());
    pump.setOpMode(AOM_Edit);
    tab.view()->selectRow(0);
    QVERIFY(update->isEnabled());
    pump.setInUse(false);
    QVERIFY(!tab.view()->selectionModel()->hasSelection());
    f.controller().onRequest = nullptr;
}

// The three notes; the connection-problem table lists only the amplifiers found but not
// connected, its first part singular or plural by the number of amplifiers given.
void TestServiceTabs::propertiesNotice()
{
    using Views::Tabs::PropertiesTab::CPropertiesAmplifierNoticeTab;
    ProjectFixture p{ shippingDriver() };
    ServiceTabsTest::setTovanStatus(p);
    const QString heading = QStringLiteral("\nID\tIP Address");
    const QString one = QStringLiteral("The selected device was found on the network but a connection could not be "
                                       "established.\nPlease verify its IP configuration.");
    const QString several = QStringLiteral("A connection could not be established with at least one of the selected "
                                           "devices.\nPlease verify their IP configuration.");
    const QString tovanLine = QStringLiteral("\n1.05\t192.0.2.15");
    QCoreApplication::setApplicationName(QStringLiteral("TeskTest"));
    struct Case { const char *name; QList<quint16> ids; CPropertiesAmplifierNoticeTab::Note note; QString text; };
    const Case cases[] = {
        { "no amplifier", {}, CPropertiesAmplifierNoticeTab::N_NoAmplifier,
          QStringLiteral("Note: Detailed information can only be provided when TeskTest is online and an item has "
                         "been selected on the left-hand side.") },
        { "too many", { p.tovan }, CPropertiesAmplifierNoticeTab::N_TooManyAmplifiers,
          QStringLiteral("Note: The maximum number of selected devices permitted for comparison has been exceeded.") },
        { "one found", { p.tovan }, CPropertiesAmplifierNoticeTab::N_ConnectionProblem, one + heading + tovanLine },
        { "two, one found", { p.holma, p.tovan }, CPropertiesAmplifierNoticeTab::N_ConnectionProblem,
          several + heading + tovanLine },
        { "none found", { p.holma }, CPropertiesAmplifierNoticeTab::N_ConnectionProblem, one + heading },
    };
    CPropertiesAmplifierNoticeTab tab;
    QCOMPARE(tab.currentTableId(), TID_PropertiesNotice);
    QVERIFY(qobject_cast<Views::Tabs::PropertiesTab::CPropertiesAmplifierNoticeTabBar *>(tab.tabBar()));
    QCOMPARE(tab.text(), QString());
    for (const Case &c : cases) {
        tab.setAmplifiers(c.ids, c.note);
        QVERIFY2(tab.text() == c.text, qPrintable(QStringLiteral("%1: %2").arg(c.name, tab.text())));
    }
    tab.clear();
    QCOMPARE(tab.currentView(), nullptr);
    tab.setAmplifiers({}, CPropertiesAmplifierNoticeTab::N_NoAmplifier);
}

// Every control type's control, item order, editability and navigation kind; the filter
// property without value texts becomes the disabled button.
void TestServiceTabs::propertyControlTable()
{
    using namespace Views::Tabs::PropertiesTab;
    using C = PropertyControl;
    using O = ItemOrder;
    struct Row { quint32 type; C control; O order; bool editable; int kind; };
    const Row rows[] = {
        { 0, C::None, O::Kept, false, 0 },        { 1, C::None, O::Kept, false, 1 },
        { 2, C::Combo, O::Kept, false, 1 },       { 3, C::Combo, O::Kept, true, 1 },
        { 4, C::SpinBox, O::Kept, false, 2 },     { 5, C::Toggle, O::Kept, false, 3 },
        { 6, C::LineEdit, O::Kept, false, 4 },    { 7, C::PasswordEdit, O::Kept, false, 0 },
        { 8, C::DisabledButton, O::Kept, false, 0 }, { 9, C::None, O::Kept, false, 0 },
        { 10, C::None, O::Kept, false, 0 },       { 11, C::Combo, O::Ascending, false, 1 },
        { 12, C::Combo, O::Descending, false, 1 }, { 13, C::Combo, O::Ascending, false, 1 },
        { 14, C::Combo, O::Descending, false, 1 }, { 15, C::None, O::Kept, false, 0 },
    };
    for (const Row &row : rows) {
        const PropertyControlRule rule = propertyControlRule(row.type);
        const QByteArray name = QByteArray::number(row.type);
        QVERIFY2(rule.control == row.control && rule.order == row.order, name);
        QVERIFY2(rule.editableCombo == row.editable && int(rule.kind) == row.kind, name);
    }
    const QString filter = QStringLiteral("Config_FilterHP");
    QCOMPARE(effectiveControlType(4, filter, 0), 8u);
    QCOMPARE(effectiveControlType(4, filter, 3), 4u);
    QCOMPARE(effectiveControlType(2, filter, 0), 2u);
    QCOMPARE(effectiveControlType(4, QStringLiteral("config_FilterHP"), 0), 4u);
}

void TestServiceTabs::propertyRangeFill_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("last");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("step 0.5") << 0.0 << 2.0 << 0.5 << 5 << 2.0;
    QTest::newRow("tenths keep the last") << 0.0 << 0.3 << 0.1 << 4 << 0.3;
    QTest::newRow("step 0") << 1.0 << 2.0 << 0.0 << 1 << 1.0;
    QTest::newRow("negative step") << 1.0 << 2.0 << -1.0 << 1 << 1.0;
    QTest::newRow("step not finite") << 1.0 << 2.0 << nan << 1 << 1.0;
    QTest::newRow("max below min") << 2.0 << 1.0 << 1.0 << 0 << 0.0;
    QTest::newRow("infinite max") << 0.0 << inf << 1.0 << 0 << 0.0;
    QTest::newRow("10^9 items cut") << 0.0 << 1e9 << 1.0 << 10000 << 9999.0;
}

void TestServiceTabs::propertyRangeFill()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(int, count);
    QFETCH(double, last);
    if (count == Views::Tabs::PropertiesTab::kMaxRangeItems)
        QTest::ignoreMessage(QtWarningMsg, "A list of 1000000001 range values is cut to 10000");
    const QList<double> values = Views::Tabs::PropertiesTab::rangeValues(min, max, step);
    QCOMPARE(values.size(), count);
    if (count > 0) {
        QCOMPARE(values.first(), min);
        QVERIFY(qFuzzyCompare(values.last() + 1, last + 1));
    }
}

// The comparison model over stored property records: headers, amplifier columns, rows by the
// filter counted per amplifier, the difference check, editability, writes, "Apply to all"
// only into editable cells, the sort and the column names.
void TestServiceTabs::comparisonModel()
{
    using namespace Views::Tabs::PropertiesTab;
    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    TabJournal journal(p.gui());
    struct Modes // the global operation mode for a scope
    {
        explicit Modes(ApplicationOperationMode op) : old(appOpMode) { appOpMode = op; }
        ~Modes() { appOpMode = old; }
        ApplicationOperationMode old;
    };
    const Modes modes(AOM_Edit);
    QVERIFY(p.controller().addAmpPropertyFilter(QStringLiteral("Cmp"), { "Config_Gain", "Config_Name" }));
    const QString tovan = QString::number(p.tovan);
    const QString pessa = QString::number(p.pessa);
    const auto put = [&store](quint16 device, int channel, const QString &name, const QVariant &value,
                              DataModel::DevicePropertyFlags flags = DataModel::DPF_Loaded | DataModel::DPF_Editable) {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags |
                                CDevicePropertyRecord::M_DisplayName | CDevicePropertyRecord::M_ValueStringIndex);
        r.setKey(CDevicePropertyKey(device, channel, name, 1));
        r.setValue(value);
        r.setFlags(flags);
        r.setDisplayName(name.section(QLatin1Char('_'), 1));
        r.setValueStringIndex(0);
        store.put(r);
    };

    CPropertiesAmplifierModel model;
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(QStringList({ model.headerData(0, Qt::Horizontal).toString(), model.headerData(1, Qt::Horizontal).toString(),
                           model.headerData(2, Qt::Horizontal).toString() }),
             QStringList({ "Name", "Device/Ch.", "Rec." }));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole).isValid());

    model.setFilter(QStringLiteral("Cmp"));
    QVERIFY(model.appendAmplifier(tovan));
    QVERIFY(model.appendAmplifier(tovan)); // already shown: nothing inserted
    QVERIFY(!model.appendAmplifier(QStringLiteral("9999")));
    QCOMPARE(model.amplifiers(), QStringList({ tovan }));
    put(p.tovan, 0, QStringLiteral("Config_Gain"), QStringLiteral("12.5"));
    put(p.tovan, 10, QStringLiteral("Config_Gain"), QStringLiteral("ABC"));
    put(p.tovan, 2, QStringLiteral("Config_Name"), QStringLiteral("x"), DataModel::DPF_Loaded);
    put(p.tovan, 0, QStringLiteral("Settings_Other"), 1);
    model.addProperties({ "0/Config_Gain/1", "10/Config_Gain/1", "2/Config_Name/1", "0/Settings_Other/1" }, tovan);
    model.addProperties({ "0/Config_Gain/1" }, tovan); // announced again: counted once
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.propertyData(0).referenceCounter(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Gain"));
    QCOMPARE(model.index(1, 1).data(), QVariant(10));
    QCOMPARE(model.index(0, 3).data(), QVariant(QStringLiteral("12.5")));
    QVERIFY(model.index(0, 0).data(Qt::UserRole).canConvert<CServiceAmplifierPropertyData>());
    QCOMPARE(QMetaType::type("P7742::GUI::Views::Tabs::PropertiesTab::CServiceAmplifierPropertyData"),
             qMetaTypeId<CServiceAmplifierPropertyData>());
    model.checkForDifferentValues(1);
    QVERIFY(!model.isDifferentValue(1)); // one amplifier never differs

    QSignalSpy flagged(&model, &CPropertiesAmplifierModel::differentValueFlagChanged);
    QVERIFY(model.appendAmplifier(pessa));
    put(p.pessa, 0, QStringLiteral("Config_Gain"), 12.5, DataModel::DPF_Loaded);
    put(p.pessa, 10, QStringLiteral("Config_Gain"), QStringLiteral("abc"));
    model.addProperties({ "0/Config_Gain/1", "10/Config_Gain/1" }, pessa);
    for (int row = 0; row < model.rowCount(); ++row)
        model.checkForDifferentValues(row);
    QVERIFY(!model.isDifferentValue(0)); // "12.5" and 12.5
    QVERIFY(model.isDifferentValue(1));  // "ABC" and "abc"
    QCOMPARE(flagged.count(), 1);
    QVERIFY(!model.index(2, 4).data().isValid()); // the Pessa has no name row

    // Editable only with the flag, in modes 0 and 1; a write goes to the cell's record.
    QVERIFY(model.flags(model.index(0, 3)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, 4)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(2, 3)).testFlag(Qt::ItemIsEditable));
    {
        const Modes show(AOM_Show);
        QVERIFY(!model.flags(model.index(0, 3)).testFlag(Qt::ItemIsEditable));
    }
    QVERIFY(!model.setData(model.index(0, 3), QVariant(), Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 1), 3, Qt::EditRole));
    const auto writes = [&journal] { // the journal hears a write from more than one side
        QStringList lines = journal.with(QStringLiteral("setRecord"));
        lines.removeDuplicates();
        journal.lines.clear();
        return lines;
    };
    journal.lines.clear();
    model.setData(model.index(0, 3), 7, Qt::EditRole);
    const QString tovanGain = QStringLiteral("setRecord 4 %1/0/Config_Gain/1 0x100001").arg(tovan);
    QCOMPARE(writes(), QStringList({ tovanGain }));

    // "Apply to all" skips the read-only cell of the Pessa; a cell not loaded is no source.
    QVERIFY(model.setRowData(model.index(0, 3)));
    QCOMPARE(writes(), QStringList({ tovanGain }));
    put(p.pessa, 10, QStringLiteral("Config_Gain"), QStringLiteral("abc"), DataModel::DevicePropertyFlags());
    QVERIFY(!model.setRowData(model.index(1, 4)));

    // Channels sort as text; a persistent index moves with its row; amplifier columns do not sort.
    const QPersistentModelIndex gain10(model.index(1, 3));
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(model.ids(), QStringList({ "0/Config_Gain/1", "10/Config_Gain/1", "2/Config_Name/1" }));
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(model.ids(), QStringList({ "2/Config_Name/1", "10/Config_Gain/1", "0/Config_Gain/1" }));
    QCOMPARE(gain10.row(), 1);
    model.sort(3, Qt::AscendingOrder);
    QCOMPARE(model.ids().first(), QStringLiteral("2/Config_Name/1"));
    // Rows of one name list their channels in order (as numbers), whatever order they had.
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(model.ids(), QStringList({ "0/Config_Gain/1", "10/Config_Gain/1", "2/Config_Name/1" }));
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.ids(), QStringList({ "2/Config_Name/1", "0/Config_Gain/1", "10/Config_Gain/1" }));

    QTest::ignoreMessage(QtWarningMsg, "updateAmpHeader column=2 no amp column");
    model.updateAmpHeader(2, QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, "updateAmpHeader amp=2 >= m_amps.size()=2");
    model.updateAmpHeader(5, QStringLiteral("x"));
    model.updateAmpHeader(4, QStringLiteral("Renamed"));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Renamed"));

    // Removing amplifiers takes their rows; the last one leaves none.
    QVERIFY(model.removeAmplifier(tovan));
    QCOMPARE(model.ids(), QStringList({ "0/Config_Gain/1", "10/Config_Gain/1" }));
    QVERIFY(!model.removeAmplifier(tovan));
    QVERIFY(model.removeAmplifier(pessa));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 3);
}

// Amplifiers leaving the comparison take the rows left without one and their columns as runs
// of neighbours, each run in one removal.
void TestServiceTabs::comparisonModelRemovesByRuns()
{
    using namespace Views::Tabs::PropertiesTab;
    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    QVERIFY(p.controller().addAmpPropertyFilter(QStringLiteral("Cmp"), { "Config_Gain" }));
    const QList<QPair<quint16, int>> cells{ { p.tovan, 0 }, { p.tovan, 1 }, { p.tovan, 2 }, { p.pessa, 2 } };
    for (const auto &cell : cells) {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags
                                | CDevicePropertyRecord::M_DisplayName);
        r.setKey(CDevicePropertyKey(cell.first, cell.second, QStringLiteral("Config_Gain"), 1));
        r.setValue(1.5);
        r.setFlags(DataModel::DPF_Loaded);
        r.setDisplayName(QStringLiteral("Gain"));
        store.put(r);
    }
    const QString tovan = QString::number(p.tovan);
    const QString holma = QString::number(p.holma);
    const QString pessa = QString::number(p.pessa);
    CPropertiesAmplifierModel model;
    model.setFilter(QStringLiteral("Cmp"));
    for (const QString &id : { tovan, holma, pessa })
        QVERIFY(model.appendAmplifier(id));
    model.addProperties({ "0/Config_Gain/1", "1/Config_Gain/1", "2/Config_Gain/1" }, tovan);
    model.addProperties({ "2/Config_Gain/1" }, pessa);
    QCOMPARE(model.rowCount(), 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList removed;
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("rows %1-%2").arg(first).arg(last); });
    connect(&model, &QAbstractItemModel::columnsRemoved, this, [&](const QModelIndex &, int first, int last) {
        removed << QStringLiteral("columns %1-%2").arg(first).arg(last);
    });

    // The Tovan alone holds two neighbouring rows: they go together, then its column.
    QVERIFY(model.removeAmplifier(tovan));
    QCOMPARE(removed, QStringList({ "rows 0-1", "columns 3-3" }));
    QCOMPARE(model.ids(), QStringList({ "2/Config_Gain/1" }));
    // Two neighbouring columns at once (one not shown is passed over): one removal each.
    removed.clear();
    QCOMPARE(model.removeAmplifiers({ pessa, QStringLiteral("9999"), holma, pessa }), 2);
    QCOMPARE(removed, QStringList({ "rows 0-0", "columns 3-4" }));
    QCOMPARE(model.amplifiers(), QStringList());
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.removeAmplifiers({ tovan }), 0);
}

// The editor's control per record: the numeric field with decimals, unit and prefix and its
// commit text; the filter button; the toggle's names, state and commits; the masked password
// field; no control for a display type.
void TestServiceTabs::propertyEditorControls()
{
    using namespace Views::Tabs::PropertiesTab;
    const auto record = [](const QString &name, quint32 type, const QVariant &value) {
        CDevicePropertyRecord r;
        r.setKey(CDevicePropertyKey(1, 0, name, 1));
        r.setControlType(DataModel::SimpleControlType(type));
        r.setValue(value);
        r.setRange(0, 10);
        r.setStep(0.5);
        r.setValueStringIndex(0);
        r.setDisplayName(QStringLiteral("Shown"));
        return r;
    };
    QWidget host;
    host.resize(200, 30);

    CDevicePropertyRecord gain = record(QStringLiteral("Config_Gain"), 4, 2.0);
    gain.setDecimals(2);
    gain.setUnit(QStringLiteral("Hz"));
    gain.setSecondDisplayName(QStringLiteral("Gain"));
    auto *spinEditor = new CAmplifierPropertiesEditor(&host);
    QVERIFY(spinEditor->setupControl(gain));
    auto *spin = qobject_cast<CDoubleSpinBox *>(spinEditor->control());
    QVERIFY(spin);
    QCOMPARE(spin->decimals(), 2);
    QCOMPARE(spin->suffix(), QStringLiteral(" Hz"));
    QCOMPARE(spin->prefix(), QStringLiteral("Gain "));
    QCOMPARE(spinEditor->delegateControl(), 2);
    QSignalSpy committed(spinEditor, &CAmplifierPropertiesEditor::valueChanged);
    gain.setValue(4.0); // from the device: no commit
    spinEditor->onRecordChanged(gain, CDevicePropertyRecord::M_Value);
    QCOMPARE(spin->value(), 4.0);
    QCOMPARE(committed.count(), 0);
    host.show();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("2.5"));
    QTest::keyClick(spin, Qt::Key_Return);
    QVERIFY(!committed.isEmpty()); // the field announces a change, and Return once more
    for (const QList<QVariant> &commit : qAsConst(committed))
        QCOMPARE(commit.at(1).toString(), QStringLiteral("2.500100000000000"));

    auto *filterEditor = new CAmplifierPropertiesEditor(&host);
    QVERIFY(filterEditor->setupControl(record(QStringLiteral("Config_FilterHP"), 4, 1)));
    auto *filterButton = qobject_cast<quorvel::Gui::CPushButton *>(filterEditor->control());
    QVERIFY(filterButton && !filterButton->isEnabled() && filterButton->text().isEmpty());
    QCOMPARE(filterEditor->simpleControlType(), 8u);

    CDevicePropertyRecord mute = record(QStringLiteral("Config_Mute"), 5, 1);
    auto *toggleEditor = new CAmplifierPropertiesEditor(&host);
    QVERIFY(toggleEditor->setupControl(mute));
    auto *toggle = qobject_cast<quorvel::Gui::CPushButton *>(toggleEditor->control());
    QVERIFY(toggle && toggle->isEnabled() && toggle->isChecked());
    QCOMPARE(toggle->text(), QStringLiteral("Shown"));
    QSignalSpy toggled(toggleEditor, &CAmplifierPropertiesEditor::valueChanged);
    toggle->click();
    toggle->click();
    QCOMPARE(QStringList({ toggled.at(0).at(1).toString(), toggled.at(1).at(1).toString() }), QStringList({ "0", "1" }));
    mute.setSecondDisplayName(QStringLiteral("---"));
    toggleEditor->onRecordChanged(mute, CDevicePropertyRecord::M_SecondDisplayName);
    QCOMPARE(toggleEditor->control(), toggle); // updated in place
    QVERIFY(!toggle->isEnabled());

    auto *passwordEditor = new CAmplifierPropertiesEditor(&host);
    QVERIFY(passwordEditor->setupControl(record(QStringLiteral("Settings_Password"), 7, QStringLiteral("SECRET"))));
    auto *password = qobject_cast<QLineEdit *>(passwordEditor->control());
    QVERIFY(password);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(qobject_cast<const CDevicePasswordValidator *>(password->validator()));
    QCOMPARE(password->maxLength(), 10);
    QCOMPARE(passwordEditor->delegateControl(), 0);

    auto *display = new CAmplifierPropertiesEditor(&host);
    QVERIFY(!display->setupControl(record(QStringLiteral("Status_Temp"), 9, 40)));
    QCOMPARE(display->control(), nullptr);
    QCOMPARE(display->simpleControlType(), 0u);
}

// The comparison cells: decimals and unit, the password mask, an editor built from the cell's
// record, and the attention fill of a row whose amplifiers disagree.
void TestServiceTabs::comparisonDelegate()
{
    using namespace Views::Tabs::PropertiesTab;
    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    QVERIFY(p.controller().addAmpPropertyFilter(QStringLiteral("Cells"), { "Config_Freq", "Settings_Password", "Config_Label" }));
    const auto put = [&store](quint16 device, const QString &name, const QVariant &value, quint32 type, int decimals,
                              const QString &unit) {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags |
                                CDevicePropertyRecord::M_DisplayName | CDevicePropertyRecord::M_ValueStringIndex |
                                CDevicePropertyRecord::M_Unit | CDevicePropertyRecord::M_Decimals |
                                CDevicePropertyRecord::M_ControlType | CDevicePropertyRecord::M_Min |
                                CDevicePropertyRecord::M_Max | CDevicePropertyRecord::M_Step);
        r.setKey(CDevicePropertyKey(device, 0, name, 1));
        r.setValue(value);
        r.setFlags(DataModel::DPF_Loaded | DataModel::DPF_Writeable | DataModel::DPF_Editable);
        r.setDisplayName(name);
        r.setValueStringIndex(0);
        r.setUnit(unit);
        r.setDecimals(decimals);
        r.setControlType(DataModel::SimpleControlType(type));
        r.setRange(0, 20000);
        r.setStep(0.01);
        store.put(r);
    };
    const QString tovan = QString::number(p.tovan);
    const QString pessa = QString::number(p.pessa);
    put(p.tovan, QStringLiteral("Config_Freq"), 12.3456, 4, 2, QStringLiteral("Hz"));
    put(p.tovan, QStringLiteral("Settings_Password"), QStringLiteral("SECRET"), 7, 0, QString());
    put(p.tovan, QStringLiteral("Config_Label"), QStringLiteral("Stage"), 6, 0, QString());
    put(p.pessa, QStringLiteral("Config_Freq"), 50.0, 4, 2, QStringLiteral("Hz"));
    CPropertiesAmplifierModel model;
    model.setFilter(QStringLiteral("Cells"));
    QVERIFY(model.appendAmplifier(tovan) && model.appendAmplifier(pessa));
    model.addProperties({ "0/Config_Freq/1", "0/Settings_Password/1", "0/Config_Label/1" }, tovan);
    model.addProperties({ "0/Config_Freq/1" }, pessa);
    CPropertiesAmplifierDelegate delegate(true);
    const auto cell = [&model](const char *row, int column) { return model.index(model.rowOfUniqueId(QLatin1String(row)), column); };
    QCOMPARE(delegate.cellText(cell("0/Config_Freq/1", 3)), QStringLiteral("12.35 Hz"));
    QCOMPARE(delegate.cellText(cell("0/Settings_Password/1", 3)), CPropertiesAmplifierDelegate::PasswordMask);
    QCOMPARE(delegate.cellText(cell("0/Config_Label/1", 3)), QStringLiteral("Stage"));
    QCOMPARE(delegate.cellText(cell("0/Config_Label/1", 4)), QString()); // the Pessa has none
    QCOMPARE(delegate.cellText(cell("0/Config_Freq/1", 0)), QStringLiteral("Config_Freq"));

    QWidget host;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&host, QStyleOptionViewItem(), cell("0/Config_Freq/1", 3)));
    delegate.setEditorData(editor.get(), cell("0/Config_Freq/1", 3));
    auto *cellEditor = qobject_cast<CAmplifierPropertiesEditor *>(editor.get());
    QVERIFY(cellEditor && qobject_cast<CDoubleSpinBox *>(cellEditor->control()));
    QCOMPARE(delegate.editorAt(cell("0/Config_Freq/1", 3)), editor.get());

    // 12.3456 and 50: the row differs, so its unselected cells are filled in the attention colour.
    const int freqRow = model.rowOfUniqueId(QStringLiteral("0/Config_Freq/1"));
    model.checkForDifferentValues(freqRow);
    QVERIFY(model.isDifferentValue(freqRow));
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = QApplication::palette();
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(freqRow, 0));
    }
    const auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    const QColor expected = style ? style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0).color() : QColor(Qt::red);
    QCOMPARE(image.pixelColor(2, 2), expected);
}

// The comparison view: its column widths, editors only on writeable cells and enabled in
// modes 0 and 1, a device name change renaming its column, and "Apply to all" offered only
// with two amplifiers.
void TestServiceTabs::comparisonView()
{
    using namespace Views::Tabs::PropertiesTab;
    struct Widths { int viewWidth; int amplifiers; int amplifierWidth; };
    for (const Widths &w : { Widths{ 700, 0, 0 }, Widths{ 600, 5, 125 }, Widths{ 1200, 2, 210 } }) {
        QStandardItemModel columns(0, 3 + w.amplifiers);
        CPropertiesAmplifierView view;
        view.setModel(&columns);
        view.resize(w.viewWidth, 300);
        view.resizeColumns();
        QCOMPARE(view.columnWidth(1), 90);
        QCOMPARE(view.columnWidth(2), 50);
        if (w.amplifiers == 0)
            QCOMPARE(view.columnWidth(0), w.viewWidth - 140);
        for (int column = 3; column < 3 + w.amplifiers; ++column)
            QCOMPARE(view.columnWidth(column), w.amplifierWidth);
        if (w.amplifiers == 2) // the name column takes the rest
            QCOMPARE(view.columnWidth(0), w.viewWidth - 140 - 2 * 210);
    }

    // A long property name gives up width so that one amplifier's cell, step buttons and all,
    // stays inside the pane.
    {
        QStandardItemModel rows(0, 4);
        rows.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Device/Ch."), QStringLiteral("Rec."),
                                         QStringLiteral("Amp 1") });
        rows.appendRow({ new QStandardItem(QStringLiteral("Settings_A_Very_Long_Property_Name_For_The_Name_Column")),
                         new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("1")),
                         new QStandardItem(QStringLiteral("5")) });
        CPropertiesAmplifierView view;
        view.setModel(&rows);
        view.resize(420, 200);
        view.resizeColumns();
        QVERIFY(view.columnWidth(0) >= 120);
        QCOMPARE(view.columnWidth(3), 125);
        QVERIFY2(view.columnWidth(0) + 90 + 50 + 125 <= 420, qPrintable(QString::number(view.columnWidth(0))));
        // Narrower still (Service > Properties at 1024x768: 6 pixels scrolled across, the step
        // buttons cut): the channel and record columns narrow to their texts and the one
        // amplifier's column takes what is left, so that nothing scrolls across.
        for (const int width : { 380, 300 }) {
            view.resize(width, 200);
            view.resizeColumns();
            int sum = 0;
            for (int column = 0; column < 4; ++column)
                sum += view.columnWidth(column);
            QVERIFY2(sum <= view.columnsWidth(), qPrintable(QStringLiteral("%1 in %2").arg(sum).arg(view.columnsWidth())));
            QVERIFY(view.columnWidth(1) < 90);
            QCOMPARE(view.columnWidth(0), 120);
        }
        QVERIFY(view.columnWidth(3) < 125);
    }

    ProjectFixture p{ shippingDriver() };
    RecordStore store{ p.controller() };
    QVERIFY(p.controller().addAmpPropertyFilter(QStringLiteral("View"), { "Config_Label", "Status_Temp", "Settings_DeviceName" }));
    const auto put = [&store](quint16 device, const QString &name, const QVariant &value, DataModel::DevicePropertyFlags flags) {
        CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags |
                                CDevicePropertyRecord::M_DisplayName | CDevicePropertyRecord::M_ControlType |
                                CDevicePropertyRecord::M_Max);
        r.setKey(CDevicePropertyKey(device, 0, name, 1));
        r.setValue(value);
        r.setFlags(flags);
        r.setDisplayName(name);
        r.setControlType(DataModel::SimpleControlType(6));
        r.setMaxValue(20);
        store.put(r);
    };
    const auto editable = DataModel::DPF_Loaded | DataModel::DPF_Writeable | DataModel::DPF_Editable;
    put(p.tovan, QStringLiteral("Config_Label"), QStringLiteral("A"), editable);
    put(p.tovan, QStringLiteral("Status_Temp"), 40, DataModel::DPF_Loaded);
    put(p.pessa, QStringLiteral("Config_Label"), QStringLiteral("B"), editable);
    const QString tovan = QString::number(p.tovan);
    const QString pessa = QString::number(p.pessa);
    CPropertiesAmplifierModel model;
    CPropertiesAmplifierView view;
    CPropertiesAmplifierDelegate delegate(true);
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    connect(&model, &QAbstractItemModel::rowsInserted, &view, &CPropertiesAmplifierView::onRowsInserted);
    connect(&model, &QAbstractItemModel::columnsInserted, &view, &CPropertiesAmplifierView::onColumnsInserted);
    connect(&model, &QAbstractItemModel::columnsAboutToBeRemoved, &view, &CPropertiesAmplifierView::onColumnsAboutToBeRemoved);
    model.setFilter(QStringLiteral("View"));
    QVERIFY(model.appendAmplifier(tovan));
    model.addProperties({ "0/Config_Label/1", "0/Status_Temp/1" }, tovan);
    const int label = model.rowOfUniqueId(QStringLiteral("0/Config_Label/1"));
    const int temp = model.rowOfUniqueId(QStringLiteral("0/Status_Temp/1"));
    QVERIFY(qobject_cast<CAmplifierPropertiesEditor *>(delegate.editorAt(model.index(label, 3))));
    QVERIFY(!delegate.editorAt(model.index(temp, 3))); // read-only: painted text only
    auto *editor = qobject_cast<CAmplifierPropertiesEditor *>(delegate.editorAt(model.index(label, 3)));
    const ApplicationOperationMode oldMode = appOpMode;
    const auto restoreMode = qScopeGuard([oldMode] { appOpMode = oldMode; });
    for (const ApplicationOperationMode mode : { AOM_Show, AOM_Edit }) {
        appOpMode = mode;
        view.updateEditorState();
        QCOMPARE(editor->isEnabled(), mode == AOM_Edit);
    }

    // One amplifier: no context menu; two: Apply to all writes the value into the other's cell.
    emit editor->customContextMenuRequested(model.index(label, 3));
    QVERIFY(!view.contextMenu());
    QVERIFY(model.appendAmplifier(pessa));
    model.addProperties({ "0/Config_Label/1" }, pessa);
    QVERIFY(delegate.editorAt(model.index(label, 4)));
    TabJournal journal(p.gui());
    emit editor->customContextMenuRequested(model.index(label, 3));
    QVERIFY(view.contextMenu());
    QCOMPARE(view.contextMenu()->actions().size(), 1);
    QCOMPARE(view.contextMenu()->actions().first()->text(), QStringLiteral("Apply to all"));
    view.contextMenu()->actions().first()->trigger();
    QVERIFY(journal.lines.contains(QStringLiteral("setRecord 4 %1/0/Config_Label/1 0x100001").arg(pessa)));

    // A line edit sends its text only when it differs from the cell's.
    auto *labelEdit = qobject_cast<QLineEdit *>(editor->control());
    QVERIFY(labelEdit);
    journal.lines.clear();
    emit labelEdit->editingFinished();
    QVERIFY(journal.with(QStringLiteral("setRecord")).isEmpty());
    labelEdit->setText(QStringLiteral("C"));
    emit labelEdit->editingFinished();
    QVERIFY(journal.lines.contains(QStringLiteral("setRecord 4 %1/0/Config_Label/1 0x100001").arg(tovan)));

    // The amplifier's name property renames its column.
    CDevicePropertyRecord name(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    name.setKey(CDevicePropertyKey(p.pessa, 0, QStringLiteral("Settings_DeviceName"), 1));
    name.setValue(QStringLiteral("Left hang"));
    store.put(name);
    view.onDataChanged(DT_DeviceProperty, name.uniqueId(), CDevicePropertyRecord::M_Value);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Left hang"));

    QVERIFY(model.removeAmplifier(pessa)); // its editors close with the column
    QVERIFY(!delegate.editorAt(model.index(label, 4)));
}

// The comparison bar: the driver's filters then the user's, each sorted, "all" in any case
// left out; an exact-case choice; the user's pick, Copy and Paste reported.
void TestServiceTabs::comparisonTabBar()
{
    using namespace Views::Tabs::PropertiesTab;
    ProjectFixture p{ shippingDriver() };
    for (const char *name : { "zeta", "ALL", "Alpha" })
        QVERIFY(p.controller().addAmpPropertyFilter(QLatin1String(name), { "Config_Gain" }));
    QStringList expected = p.controller().ampPropertyFilterList(0);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const QString &name) { return name.toLower() == QLatin1String("all"); }),
                   expected.end());
    expected << QStringLiteral("Alpha") << QStringLiteral("zeta");
    CPropertiesAmplifierTabBar bar;
    QStringList listed;
    for (int i = 0; i < bar.filterCombo()->count(); ++i)
        listed << bar.filterCombo()->itemText(i);
    QCOMPARE(listed, expected);
    bar.setFilter(QStringLiteral("zeta"));
    QCOMPARE(bar.currentFilter(), QStringLiteral("zeta"));
    bar.setFilter(QStringLiteral("ALPHA")); // no such entry: the current one stays
    QCOMPARE(bar.currentFilter(), QStringLiteral("zeta"));

    QSignalSpy filter(&bar, &CPropertiesAmplifierTabBar::filterChanged);
    QSignalSpy copied(&bar, &CPropertiesAmplifierTabBar::copy);
    QSignalSpy pasted(&bar, &CPropertiesAmplifierTabBar::paste);
    emit bar.filterCombo()->textActivated(QStringLiteral("Alpha"));
    QCOMPARE(filter.count(), 1);
    QCOMPARE(filter.first().first().toString(), QStringLiteral("Alpha"));
    bar.enablePaste(false);
    QTest::mouseClick(bar.copyButton(), Qt::LeftButton);
    QTest::mouseClick(bar.pasteButton(), Qt::LeftButton); // disabled: nothing
    QCOMPARE(copied.count(), 1);
    QCOMPARE(pasted.count(), 0);
    bar.enableFilterChange(false);
    QVERIFY(!bar.filterCombo()->isEnabled());
}

TESK_GUI_TEST_MAIN(TestServiceTabs)
