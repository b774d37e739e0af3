// The service view's tab pages over the real controller and facade: the service ports tab
// with its model, info and status cells.
#include "GuiFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/P7742Globals.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/serviceData.h"
#include "Gui/Views/Tabs/ServicePortsTab/CInfoButtonEditor.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsModelDelegate.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsModelEditor.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsStatusDelegate.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTab.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTabBar.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTableModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::ServicePortsTab;
using P7742::DataModel::CServicePortsRecord;
using quorvel::CoreLib::DeviceType;

namespace {

// Stores a port in the working project, as the service-port scan does.
void addPort(GuiFixture &f, const QString &name, DeviceType model, const QList<DeviceType> &choice = {},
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

class TestServiceTabs : public QObject
{
    Q_OBJECT

private slots:
    void portRowsAndCount();
    void portModelCell_data();
    void portModelCell();
    void portModelChoice();
    void portStatusSymbols_data();
    void portStatusSymbols();
    void portInfoAfterSort();
    void portSelectionClears();
};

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

TESK_GUI_TEST_MAIN(TestServiceTabs)
#include "tst_servicetabs.moc"
