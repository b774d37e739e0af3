// The record tables over the real controller and data model: the record and item models
// (rows, cell reads, edits through the facade, sorts), and the table's views, delegates and
// cell editors.
#include "DeviceTableModels.h"
#include "GuiFixture.h"
#include "MessageCapture.h"
#include "SignalRecorder.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/group.h"
#include "Gui/ASingleButtonEditor.h"
#include "Gui/CTableEditDelegate.h"
#include "Gui/CTableView.h"
#include "Gui/CTreeView.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModelItem.h"
#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetModel.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierModel.h"
#include "Gui/recordModel/AItemRecordModel.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CRemId.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <numeric>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::DataModel;
using namespace GuiTables;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// The facade with its cell writes recorded as "setData <table> <id> <column> <value>" and
// answered with accept.
class RecordingFacade : public CGuiInterface
{
public:
    bool setData(TableId tableId, const QString &id, int column, const QVariant &value) override
    {
        calls << QStringLiteral("setData %1 %2 %3 %4").arg(int(tableId)).arg(id).arg(column).arg(value.toString());
        return accept;
    }
    QStringList calls;
    bool accept = true;
};

// A working project with devices (id, name, remote id).
struct Devices
{
    void add(quint16 id, const QString &name, const CRemId &remId = CRemId(1, 1))
    {
        quorvel::RemLib::CDeviceInfo info(name, quorvel::CoreLib::DeviceType::Mirra);
        info.remId = remId;
        DeviceReport report;
        report.channelCount = 2;
        QVERIFY(f.controller().currentProject()->dataSet().commonData()->addDevice(id, info, report));
    }
    // The device's name changed in the data model alone, without a notice.
    void rename(quint16 id, const QString &name)
    {
        auto *device = const_cast<ADeviceData *>(f.controller().currentProject()->dataSet().commonData()->device(id));
        QVERIFY(device);
        device->setName(name);
    }
    GuiFixture f;
};

// The identifiers of a model's rows.
QStringList rows(const ARecordModel &model)
{
    return model.ids();
}


// A cell editor of a given kind: a button (3), a line edit (kind 1) or no control (0).
class GridEditor : public ASingleButtonEditor
{
public:
    GridEditor(QWidget *parent, char kind)
        : ASingleButtonEditor(parent)
        , m_kind(kind)
    {
        if (kind == 'L') {
            m_edit = new QLineEdit(this);
            m_edit->installEventFilter(this);
        }
    }
    QPushButton *createButton() override { return m_kind == 'B' ? new QPushButton(QStringLiteral("Go")) : nullptr; }
    QWidget *control() const override { return m_kind == 'B' ? ASingleButtonEditor::control() : m_edit.data(); }
    int delegateControl() const override { return m_kind == 'B' ? DC_SingleButton : m_kind == 'L' ? 1 : DC_None; }

private:
    char m_kind;
    QPointer<QLineEdit> m_edit;
};

// Opens editors by a plan of rows of cell kinds: 'B' button, 'L' line edit, '0' an editor
// without control, '-' none.
class GridDelegate : public CTabItemDelegate
{
public:
    GridDelegate(QStringList plan, QObject *parent)
        : CTabItemDelegate(true, parent)
        , m_plan(std::move(plan))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new GridEditor(parent, kind(index));
        editor->setModelIndex(index);
        const_cast<GridDelegate *>(this)->onCreateEditor(editor);
        return editor;
    }
    char kind(const QModelIndex &index) const { return m_plan.at(index.row()).at(index.column()).toLatin1(); }

private:
    QStringList m_plan;
};

// A shown table view over devices 1 ... rows with editors by plan (and cells editable where
// the plan has an editor); current cell (0, 0).
struct Grid
{
    Grid(Devices &devices, const QStringList &plan)
        : delegate(new GridDelegate(plan, &view))
    {
        QStringList ids;
        for (int row = plan.count(); row >= 1; --row) {
            devices.add(quint16(row), QStringLiteral("Amp %1").arg(row));
            ids << QString::number(row);
        }
        model.setIds(ids); // rows 1, 2, ...
        model.editable = [plan](int row, int column) { return plan.at(row).at(column) != QLatin1Char('-'); };
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        for (int row = 0; row < plan.count(); ++row) {
            for (int column = 0; column < 3; ++column) {
                if (plan.at(row).at(column) != QLatin1Char('-'))
                    view.openPersistentEditor(model.index(row, column));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(buttonsMade(plan), 2000);
        view.setCurrentIndex(model.index(0, 0));
        view.setFocus();
    }
    bool buttonsMade(const QStringList &plan) const
    {
        for (int row = 0; row < plan.count(); ++row) {
            for (int column = 0; column < 3; ++column) {
                if (plan.at(row).at(column) == QLatin1Char('B') && !control(row, column))
                    return false;
            }
        }
        return true;
    }
    CDelegateEditor *editor(int row, int column) const
    {
        return qobject_cast<CDelegateEditor *>(delegate->editorAt(model.index(row, column)));
    }
    QWidget *control(int row, int column) const
    {
        CDelegateEditor *e = editor(row, column);
        return e ? e->control() : nullptr;
    }
    QString current() const
    {
        return QStringLiteral("%1,%2").arg(view.currentIndex().row()).arg(view.currentIndex().column());
    }
    DeviceModel model;
    CTableView view;
    GridDelegate *delegate; // the view's child
};

// A shown table view over devices 1 ... rows, named by name (else "a"), rows in reverse.
struct ShownTable
{
    ShownTable(Devices &devices, int rows, const QSize &size, const std::function<QString(int id)> &name = {})
    {
        QStringList ids;
        for (int id = 1; id <= rows; ++id) {
            devices.add(quint16(id), name ? name(id) : QStringLiteral("a"));
            ids << QString::number(id);
        }
        model.setIds(ids);
        view.setModel(&model);
        view.resize(size);
        view.show();
        exposed = QTest::qWaitForWindowExposed(&view);
    }
    DeviceModel model;
    CTableView view;
    bool exposed = false;
};

// The rows of a view's column widths.
QList<int> widths(const QTableView &view)
{
    QList<int> list;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        list << view.columnWidth(column);
    return list;
}

std::unique_ptr<ARecordModel> makeModel(bool items, TableId tableId = TID_None)
{
    if (items)
        return std::make_unique<DeviceItemModel>(tableId);
    return std::make_unique<DeviceModel>(tableId);
}

} // namespace

class TestRecordTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // --- models ---
    void cellsReadTheRecords_data();
    void cellsReadTheRecords();
    void setIdsShowsTheListReversed_data() { modelKinds(); }
    void setIdsShowsTheListReversed();
    void sorts_data();
    void sorts();
    void smallSortsEmitNothing_data() { modelKinds(); }
    void smallSortsEmitNothing();
    void unreadableRowSortsFirst_data() { modelKinds(); }
    void unreadableRowSortsFirst();
    void persistentIndexesFollowTheSort_data() { modelKinds(); }
    void persistentIndexesFollowTheSort();
    void sortAfterChangesEqualsAFullStableSort_data();
    void sortAfterChangesEqualsAFullStableSort();
    void resortTellsALayoutOnlyWhenRowsMove_data() { modelKinds(); }
    void resortTellsALayoutOnlyWhenRowsMove();
    void rowLookupsAndBadRanges_data() { modelKinds(); }
    void rowLookupsAndBadRanges();
    void rowLookupsFollowEveryChange();
    void burstRemovalsGoByRuns_data() { modelKinds(); }
    void burstRemovalsGoByRuns();
    void burstAppendsGoTogether();
    void itemValues();
    void itemResort();
    void editsGoToTheFacade_data() { modelKinds(); }
    void editsGoToTheFacade();
    void recordTooLargeForTheBuffer();
    void propertyTablesTellTheNeededSize();

    // --- delegates and editors ---
    void rowHeightAtLeast31_data();
    void rowHeightAtLeast31();
    void editorRegisterFollowsTheSort();
    void buttonGeometry_data();
    void buttonGeometry();
    void buttonKeys();
    void selectedLook();
    void textEditor();

    // --- views ---
    void initSortSortsWithoutScrolling();
    void columnWidths_data();
    void columnWidths();
    void scrollBarNarrowsTheColumns();
    void columnFitsItsTexts();
    void fittingColumnMeasuresOnlyRowsInView();
    void fittingColumnMeasuresTheNewHeightsRows();
    void rowLinesBelowTheLastRow_data();
    void rowLinesBelowTheLastRow();
    void moveCursor_data();
    void moveCursor();
    void moveCursorWithHiddenEnds();
    void moveCursorNoWrapPastHiddenEnd();
    void findRangeItem();
    void treeKeepsTheCollapseState();
    void treeCollapseMovesTheCurrentRow();
    void treeOverAnotherModel();

private:
    static void modelKinds();
    std::unique_ptr<Devices> m_devices;
};

void TestRecordTables::init()
{
    m_devices = std::make_unique<Devices>();
}

void TestRecordTables::cleanup()
{
    m_devices.reset();
}

void TestRecordTables::modelKinds()
{
    QTest::addColumn<bool>("items");
    QTest::newRow("record model") << false;
    QTest::newRow("item model") << true;
}

void TestRecordTables::cellsReadTheRecords_data()
{
    modelKinds();
}

void TestRecordTables::cellsReadTheRecords()
{
    QFETCH(bool, items);
    m_devices->add(5, QStringLiteral("Front L"), CRemId(1, 5));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("5"), QStringLiteral("77") });
    QCOMPARE(rows(*model), QStringList({ "77", "5" }));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Front L"));
    QCOMPARE(model->index(1, 1).data(Qt::EditRole).toString(), QStringLiteral("1.05"));
    // No such device, a role that is not served, an index of another model, a row past the end.
    QVERIFY(!model->index(0, 0).data().isValid());
    QVERIFY(!model->index(1, 0).data(Qt::ToolTipRole).isValid());
    DeviceModel other;
    other.setIds({ QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5") });
    QVERIFY(!model->data(other.index(2, 0)).isValid());
    // A read the controller refuses shows nothing.
    m_devices->f.controller().failReads(ARecord::RT_Device, QStringLiteral("5"));
    QVERIFY(!model->index(1, 0).data().isValid());
    QCOMPARE(model->property("tableId").toInt(), int(TID_None));
    // Without a buffer the record comes from the heap, for the caller.
    std::unique_ptr<ARecord> heap(model->constructRecord(nullptr, 0));
    QVERIFY(dynamic_cast<TableDeviceRecord *>(heap.get()));
}

void TestRecordTables::setIdsShowsTheListReversed()
{
    QFETCH(bool, items);
    for (quint16 id : { 1, 2, 3 })
        m_devices->add(id, QStringLiteral("Same"));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    QCOMPARE(rows(*model), QStringList({ "3", "2", "1" }));
    model->sort(0, Qt::AscendingOrder);
    QCOMPARE(rows(*model), QStringList({ "3", "2", "1" }));
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(rows(*model), QStringList({ "3", "2", "1" }));
    model->setIds({});
    QCOMPARE(model->rowCount(), 0);
}

void TestRecordTables::sorts_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("expected");
    // Rows before the sort: 4 "b", 3 "10", 2 "9", 1 "a"; remote ids 1.04, 2.03, 1.02, 3.01.
    for (const bool items : { false, true }) {
        const char *kind = items ? "item" : "record";
        QTest::addRow("%s: text order, 10 before 9", kind) << items << 0 << Qt::AscendingOrder
                                                          << QStringList({ "3", "2", "1", "4" });
        QTest::addRow("%s: descending", kind) << items << 0 << Qt::DescendingOrder << QStringList({ "4", "1", "2", "3" });
        QTest::addRow("%s: second column", kind) << items << 1 << Qt::AscendingOrder
                                                << QStringList({ "2", "4", "3", "1" });
        QTest::addRow("%s: no member keeps the order", kind) << items << 2 << Qt::AscendingOrder
                                                            << QStringList({ "4", "3", "2", "1" });
    }
}

void TestRecordTables::sorts()
{
    QFETCH(bool, items);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, expected);
    m_devices->add(1, QStringLiteral("a"), CRemId(3, 1));
    m_devices->add(2, QStringLiteral("9"), CRemId(1, 2));
    m_devices->add(3, QStringLiteral("10"), CRemId(2, 3));
    m_devices->add(4, QStringLiteral("b"), CRemId(1, 4));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") });
    SignalRecorder spy(model.get());
    model->sort(column, order);
    QCOMPARE(rows(*model), expected);
    QCOMPARE(spy.only({ "layoutAboutToBeChanged", "layoutChanged" }).count(), 2);
}

void TestRecordTables::smallSortsEmitNothing()
{
    QFETCH(bool, items);
    m_devices->add(1, QStringLiteral("a"));
    auto model = makeModel(items);
    SignalRecorder spy(model.get());
    model->sort(0, Qt::AscendingOrder);
    model->setIds({ QStringLiteral("1") });
    spy.take();
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(spy.take(), QStringList());
}

// A row whose read fails sorts by the empty text in both kinds of model, not by a text left
// over from another row.
void TestRecordTables::unreadableRowSortsFirst()
{
    QFETCH(bool, items);
    m_devices->add(1, QStringLiteral("c"));
    m_devices->add(2, QStringLiteral("z"));
    m_devices->add(3, QStringLiteral("a"));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1") }); // 1 c, 2 z, 3 a
    m_devices->f.controller().failReads(ARecord::RT_Device, QStringLiteral("2"));
    model->sort(0, Qt::AscendingOrder);
    QCOMPARE(rows(*model), QStringList({ "2", "3", "1" }));
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(rows(*model), QStringList({ "1", "3", "2" }));
}

void TestRecordTables::persistentIndexesFollowTheSort()
{
    QFETCH(bool, items);
    m_devices->add(1, QStringLiteral("c"));
    m_devices->add(2, QStringLiteral("a"));
    m_devices->add(3, QStringLiteral("b"));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1") }); // c, a, b
    QTableView view;
    view.setModel(model.get());
    view.selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(model->index(2, 1), QItemSelectionModel::NoUpdate);
    view.openPersistentEditor(model->index(1, 0));
    QWidget *editor = view.indexWidget(model->index(1, 0));
    QVERIFY(editor);

    model->sort(0, Qt::AscendingOrder); // a, b, c
    QCOMPARE(rows(*model), QStringList({ "2", "3", "1" }));
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(model->uniqueId(selected.first().row()), QStringLiteral("1"));
    QCOMPARE(view.currentIndex(), model->index(1, 1));
    QCOMPARE(view.indexWidget(model->index(0, 0)), editor);
}

void TestRecordTables::sortAfterChangesEqualsAFullStableSort_data()
{
    QTest::addColumn<QStringList>("names");    // devices 1 ..., the rows of the first sort
    QTest::addColumn<QStringList>("appended"); // the devices after them, appended after it
    QTest::addColumn<QStringList>("renamed");  // "<device>=<name>" before the second sort
    QTest::addColumn<int>("removedRow");       // a row removed before the appends, or -1
    QTest::addColumn<Qt::SortOrder>("order");
    struct Case
    {
        const char *name;
        QStringList names;
        QStringList appended;
        QStringList renamed;
        int removedRow;
    };
    const Case cases[] = {
        { "appended after the rows", { "b", "d", "f" }, { "h", "g" }, {}, -1 },
        { "appended before the rows", { "b", "d", "f" }, { "a", "A" }, {}, -1 },
        { "appended among the rows", { "b", "d", "f" }, { "e", "c", "a", "g" }, {}, -1 },
        { "equal names", { "b", "d", "d", "f" }, { "d", "b", "f", "d" }, {}, -1 },
        { "texts of a kind", { "Amp 10", "amp 9", "Ämp 2" }, { "Amp 9", "amp 10", "", "Amp 2" }, {}, -1 },
        { "nothing appended", { "c", "a", "b" }, {}, {}, -1 },
        { "a row renamed", { "b", "d", "f" }, { "c" }, { "2=z" }, -1 },
        { "rows renamed to equal texts", { "b", "d", "f" }, { "d" }, { "1=d", "3=a" }, -1 },
        { "a row removed", { "b", "d", "f", "h" }, { "e", "a" }, {}, 1 },
    };
    for (const Case &c : cases) {
        for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder })
            QTest::addRow("%s, %s", c.name, order == Qt::AscendingOrder ? "ascending" : "descending")
                << c.names << c.appended << c.renamed << c.removedRow << order;
    }
}

// A sort of a table that was sorted before, after rows came, went and changed their texts,
// gives the order a stable sort of every row by the locale-aware compare of its text gives
// (rows of equal texts in the order they stood), in both kinds of model, sorted or resorted.
void TestRecordTables::sortAfterChangesEqualsAFullStableSort()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, appended);
    QFETCH(QStringList, renamed);
    QFETCH(int, removedRow);
    QFETCH(Qt::SortOrder, order);
    const QStringList all = names + appended;
    QStringList firstIds;
    QStringList appendedIds;
    for (int i = 0; i < all.count(); ++i) {
        m_devices->add(quint16(i + 1), all.at(i));
        (i < names.count() ? firstIds : appendedIds).prepend(QString::number(i + 1)); // a block stands reversed
    }
    QHash<QString, QString> nameOf;
    const auto name = [&](const QString &id, const QString &text) {
        m_devices->rename(id.toUShort(), text);
        nameOf.insert(id, text);
    };
    const QCollator collator(QLocale::system().collation());
    const auto stableSorted = [&](QStringList ids) {
        std::stable_sort(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
            const int compared = collator.compare(nameOf.value(a), nameOf.value(b));
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        return ids;
    };
    for (const bool items : { false, true }) {
        for (const bool resort : { false, true }) {
            const QString label = QStringLiteral("%1 model, %2").arg(items ? "item" : "record", resort ? "resort" : "sort");
            for (int i = 0; i < all.count(); ++i)
                name(QString::number(i + 1), all.at(i));
            auto model = makeModel(items);
            QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            model->setIds(firstIds);
            model->sort(0, order);
            QCOMPARE(rows(*model), stableSorted(rows(*model)));
            for (const QString &rename : qAsConst(renamed))
                name(rename.section('=', 0, 0), rename.section('=', 1));
            if (removedRow >= 0)
                QVERIFY(model->removeRows(removedRow, 1));
            if (!appendedIds.isEmpty())
                QVERIFY(model->insertRowsEx(model->rowCount(), appendedIds.count(), appendedIds));
            const QStringList expected = stableSorted(rows(*model));
            if (resort)
                model->resort(0, order);
            else
                model->sort(0, order);
            QVERIFY2(rows(*model) == expected,
                     qPrintable(label + QLatin1String(": ") + rows(*model).join(' ') + QLatin1String(" != ") + expected.join(' ')));
        }
    }
}

// A resort tells the layout change only when rows move (a sort always tells it); when they
// do, the selection, the current cell and an open editor follow their rows.
void TestRecordTables::resortTellsALayoutOnlyWhenRowsMove()
{
    QFETCH(bool, items);
    quint16 id = 0;
    for (const char *name : { "a", "b", "c", "d", "0" })
        m_devices->add(++id, QLatin1String(name));
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2") }); // b, a, c
    QTableView view;
    view.setModel(model.get());
    const QStringList layout = { "layoutAboutToBeChanged", "layoutChanged" };
    SignalRecorder spy(model.get());
    model->resort(0, Qt::AscendingOrder);
    QCOMPARE(rows(*model), QStringList({ "1", "2", "3" }));
    QCOMPARE(spy.only(layout).count(), 2);
    view.selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(model->index(2, 1), QItemSelectionModel::NoUpdate);
    view.openPersistentEditor(model->index(0, 0));
    QWidget *editor = view.indexWidget(model->index(0, 0));
    QVERIFY(editor);

    struct Step
    {
        const char *append;
        Qt::SortOrder order;
        QStringList rows;
        int layoutSignals;
    };
    const Step steps[] = {
        { nullptr, Qt::AscendingOrder, { "1", "2", "3" }, 0 },
        { "4", Qt::AscendingOrder, { "1", "2", "3", "4" }, 0 }, // in order at the end
        { "5", Qt::AscendingOrder, { "5", "1", "2", "3", "4" }, 2 },
        { nullptr, Qt::DescendingOrder, { "4", "3", "2", "1", "5" }, 2 },
        { nullptr, Qt::DescendingOrder, { "4", "3", "2", "1", "5" }, 0 },
    };
    for (const Step &step : steps) {
        spy.take();
        if (step.append)
            QVERIFY(model->insertRowsEx(model->rowCount(), 1, { QLatin1String(step.append) }));
        model->resort(0, step.order);
        QCOMPARE(rows(*model), step.rows);
        QCOMPARE(spy.only(layout).count(), step.layoutSignals);
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(model->uniqueId(selected.first().row()), QStringLiteral("2"));
        QCOMPARE(model->uniqueId(view.currentIndex().row()), QStringLiteral("3"));
        QCOMPARE(view.currentIndex().column(), 1);
        QCOMPARE(view.indexWidget(model->index(model->rowOfUniqueId(QStringLiteral("1")), 0)), editor);
    }
    // A sort tells it all the same.
    spy.take();
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(spy.only(layout).count(), 2);
}

void TestRecordTables::rowLookupsAndBadRanges()
{
    QFETCH(bool, items);
    auto model = makeModel(items);
    model->setIds({ QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a") }); // a, a, b
    QCOMPARE(model->uniqueId(-1), QString());
    QCOMPARE(model->uniqueId(model->rowCount()), QString());
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("x")), -1);
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("a")), 0);
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("A")), -1);

    SignalRecorder spy(model.get());
    QVERIFY(!model->removeRows(model->rowCount() - 1, 2));
    QVERIFY(!model->removeRows(-1, 1));
    QVERIFY(!model->removeRows(0, 0));
    QVERIFY(!model->insertRowsEx(model->rowCount() + 1, 1, { QStringLiteral("x") }));
    QVERIFY(!model->insertRowsEx(0, 0, { QStringLiteral("x") }));
    QVERIFY(!model->insertRowsEx(0, 2, { QStringLiteral("x") })); // fewer identifiers than rows
    QCOMPARE(spy.take(), QStringList());
    QCOMPARE(rows(*model), QStringList({ "a", "a", "b" }));

    QVERIFY(model->insertRowsEx(model->rowCount(), 1, { QStringLiteral("c") }));
    QVERIFY(model->removeRows(0, 1));
    QCOMPARE(rows(*model), QStringList({ "a", "b", "c" }));
    model->setUniqueId(2, QStringLiteral("d"));
    QCOMPARE(model->uniqueId(2), QStringLiteral("d"));
    // The base's replaceId looks at the base's list, which an item model leaves empty.
    QCOMPARE(model->replaceId(QStringLiteral("b"), QStringLiteral("e")), !items);
    QCOMPARE(spy.only({ "rowsInserted", "rowsRemoved" }).count(), 2);
}

// The row of an identifier (its first row) stays right through appends, removals at the end
// and in the middle, inserts at the front, renames and sorts, duplicates included.
void TestRecordTables::rowLookupsFollowEveryChange()
{
    auto model = makeModel(false);
    const QStringList names = { "a", "b", "c", "d", "x" };
    auto agrees = [&] {
        const QStringList now = rows(*model);
        for (const QString &id : names) {
            if (model->rowOfUniqueId(id) != now.indexOf(id))
                return false;
        }
        return true;
    };
    model->setIds({ "c", "a", "b", "a" }); // a, b, a, c
    QVERIFY(agrees());
    QVERIFY(model->insertRowsEx(model->rowCount(), 2, { "d", "a" })); // ..., a, d
    QVERIFY(agrees());
    QVERIFY(model->removeRows(0, 1)); // the first a goes: the next a is found
    QVERIFY(agrees());
    QVERIFY(model->removeRows(1, 2)); // from the middle
    QVERIFY(agrees());
    QVERIFY(model->removeRows(model->rowCount() - 1, 1)); // from the end
    QVERIFY(agrees());
    QVERIFY(model->insertRowsEx(0, 1, { "x" }));
    QVERIFY(agrees());
    model->setUniqueId(0, QStringLiteral("d"));
    QVERIFY(agrees());
    QVERIFY(model->replaceId(QStringLiteral("b"), QStringLiteral("c")));
    QVERIFY(agrees());
    model->sort(0, Qt::DescendingOrder);
    QVERIFY(agrees());

    // A gap that holds every row of a duplicate, one that holds its first two of three, and a
    // long run of appends and removals anywhere (past the point where the index starts afresh).
    model->setIds({ "c", "a", "b", "a" }); // a, b, a, c
    QVERIFY(model->removeRows(0, 3));
    QVERIFY(agrees());
    model->setIds({ "d", "a", "c", "a", "a" }); // a, a, c, a, d
    QVERIFY(model->removeRows(0, 2));
    QVERIFY(agrees());
    for (int step = 0; step < 400; ++step) {
        QVERIFY(model->insertRowsEx(model->rowCount(), 1, { names.at(step % names.size()) }));
        const int count = 1 + (step / 2) % 2;
        if (step % 2 == 1)
            QVERIFY(model->removeRows((step * 7) % (model->rowCount() - count + 1), count));
        QVERIFY2(agrees(), qPrintable(QString::number(step)));
    }
}

// Removals asked for in a burst go as one removal per run of contiguous rows, from the last run
// up; until then the rows stay but are no longer found, and a change of the rows applies the
// burst first. Views see a consistent model throughout.
void TestRecordTables::burstRemovalsGoByRuns()
{
    QFETCH(bool, items);
    auto model = makeModel(items);
    QStringList ids;
    for (int id = 10; id >= 1; --id)
        ids << QString::number(id);
    model->setIds(ids); // 1 ... 10
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList removed;
    connect(model.get(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });

    for (const char *id : { "2", "3", "4", "6", "9", "10", "7" })
        QVERIFY2(model->removeIdLater(QLatin1String(id)), id);
    QVERIFY(!model->removeIdLater(QStringLiteral("3"))); // asked for already
    QVERIFY(!model->removeIdLater(QStringLiteral("x")));
    QCOMPARE(model->rowCount(), 10);
    QCOMPARE(model->pendingRemovalRows(), 7);
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("3")), -1);
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("5")), 4);
    QCOMPARE(removed, QStringList());
    model->applyPendingRemovals();
    QCOMPARE(removed, QStringList({ "8-9", "5-6", "1-3" }));
    QCOMPARE(rows(*model), QStringList({ "1", "5", "8" }));
    model->applyPendingRemovals();
    QCOMPARE(removed.count(), 3);

    // The same identifier back before the burst ends: the old row goes first, the new one stays.
    removed.clear();
    QVERIFY(model->removeIdLater(QStringLiteral("5")));
    QVERIFY(model->insertRowsEx(model->rowCount(), 1, { QStringLiteral("5") }));
    QCOMPARE(removed, QStringList({ "1-1" }));
    QCOMPARE(rows(*model), QStringList({ "1", "8", "5" }));
    QCOMPARE(model->pendingRemovalRows(), 0);
    // Other rows removed meanwhile: the burst still takes its own rows only.
    QVERIFY(model->removeIdLater(QStringLiteral("8")));
    QVERIFY(model->removeRows(0, 1));
    QCOMPARE(rows(*model), QStringList({ "8", "5" }));
    QCOMPARE(model->pendingRemovalRows(), 1);
    model->applyPendingRemovals();
    QCOMPARE(rows(*model), QStringList({ "5" }));
}

// Appends asked for in a burst come in one insertion at the end, in the order asked for; one
// taken back stays out, one whose identifier has a row by then is not listed twice, a new id
// list forgets the burst.
void TestRecordTables::burstAppendsGoTogether()
{
    auto model = makeModel(false);
    model->setIds({ QStringLiteral("2"), QStringLiteral("1") }); // 1, 2
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList inserted;
    connect(model.get(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    for (const char *id : { "3", "4", "5", "6" })
        model->appendIdLater(QLatin1String(id));
    QVERIFY(model->forgetPendingAppend(QStringLiteral("4")));
    QVERIFY(!model->forgetPendingAppend(QStringLiteral("4")));
    QVERIFY(model->isPendingAppend(QStringLiteral("5")));
    QCOMPARE(model->pendingAppendRows(), 3);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->rowOfUniqueId(QStringLiteral("3")), -1);
    QVERIFY(model->insertRowsEx(model->rowCount(), 1, { QStringLiteral("6") }));
    inserted.clear();
    QVERIFY(model->applyPendingAppends());
    QCOMPARE(inserted, QStringList({ "3-4" }));
    QCOMPARE(rows(*model), QStringList({ "1", "2", "6", "3", "5" }));
    QCOMPARE(model->pendingAppendRows(), 0);
    QVERIFY(!model->applyPendingAppends());

    model->appendIdLater(QStringLiteral("7"));
    model->setIds({ QStringLiteral("1") });
    QCOMPARE(model->pendingAppendRows(), 0);
    QVERIFY(!model->applyPendingAppends());
    QCOMPARE(rows(*model), QStringList({ "1" }));
}

void TestRecordTables::itemValues()
{
    DeviceItemModel model;
    model.setIds({ QStringLiteral("1"), QStringLiteral("2") });
    model.items().append(QStringLiteral("3"));
    QCOMPARE(model.index(0, 0).data(Qt::UserRole), QVariant(0));
    QVERIFY(!model.index(2, 0).data(Qt::UserRole).isValid());
    SignalRecorder spy(&model);
    QVERIFY(model.setData(model.index(1, 2), QStringLiteral("kept"), Qt::UserRole));
    QVERIFY(!model.setData(model.index(1, 2), QStringLiteral("x"), Qt::ToolTipRole));
    QCOMPARE(spy.take(), QStringList());
    QCOMPARE(model.index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("kept"));
    // The value travels with its row through a removal.
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("kept"));

    AItemRecordModel::CItems items;
    items = QStringList({ "a", "b" });
    QCOMPARE(items.dataAt(1), QVariant(0));
    items.setIds({ "a", "b" });
    QVERIFY(!items.dataAt(1).isValid());
    QCOMPARE(items.indexOf(QStringLiteral("a"), -1), -1);
    QCOMPARE(items.indexOf(QStringLiteral("b"), -1), 1);
    QVERIFY(items.contains(QStringLiteral("B"), Qt::CaseInsensitive));
    QVERIFY(!items.contains(QStringLiteral("B")));
}

void TestRecordTables::itemResort()
{
    AItemRecordModel::CItems items;
    items.insert(0, QStringLiteral("a"), 1);
    items.insert(1, QStringLiteral("b"), 2);
    items.insert(2, QStringLiteral("c"), 3);
    {
        MessageCapture capture;
        QVERIFY(!items.resort({ "c", "x", "a" }));
        QCOMPARE(capture.count(QtWarningMsg,
                               "Invalid list 'ids': The list contains other elements than the original list. Sort not "
                               "possible. (file %s line %d",
                               { "*" }),
                 1);
    }
    QCOMPARE(items.ids(), QStringList({ "a", "b", "c" }));
    QVERIFY(items.resort({ "c", "a", "b" }));
    QCOMPARE(items.ids(), QStringList({ "c", "a", "b" }));
    QCOMPARE(items.dataAt(0), QVariant(3));
    QVERIFY(items.resort({ "b", "b" }));
    QCOMPARE(items.count(), 2);
    QCOMPARE(items.dataAt(1), QVariant(2));
    items.removeAt(0);
    items.clear();
    QCOMPARE(items.count(), 0);
}

void TestRecordTables::editsGoToTheFacade()
{
    QFETCH(bool, items);
    m_devices->add(5, QStringLiteral("Old"));
    auto model = makeModel(items, TID_AmplifiersInProject);
    model->setIds({ QStringLiteral("5") });
    RecordingFacade facade;
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *installed = app->guiInterface();
    app->installGuiInterface(&facade);
    const auto restore = qScopeGuard([&] { app->installGuiInterface(installed); });

    SignalRecorder spy(model.get());
    for (const bool accept : { true, false }) {
        facade.accept = accept;
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("New"), Qt::EditRole));
    }
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("Shown"), Qt::DisplayRole));
    QVERIFY(!model->setData(model->index(1, 0), QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("x"), Qt::ToolTipRole));
    QCOMPARE(facade.calls, QStringList({ "setData 5 5 1 New", "setData 5 5 1 New", "setData 5 5 0 Shown" }));
    QCOMPARE(spy.only({ "dataChanged" }).count(), 3);
    // The cell shows what the data model holds.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Old"));
}

void TestRecordTables::recordTooLargeForTheBuffer()
{
    m_devices->add(5, QStringLiteral("Front"));
    DeviceTableModel<OversizedRecord> model;
    model.setIds({ QStringLiteral("5") });
    MessageCapture capture;
    QVERIFY(!model.index(0, 0).data().isValid());
    QCOMPARE(model.sortingString(0, 0), QString());
    QCOMPARE(capture.count(QtWarningMsg, "Given memory block is too small! %s %d", { "*" }), 2);
}

void TestRecordTables::propertyTablesTellTheNeededSize()
{
    // The two device-property tables also say how large a block their record needs.
    P7742::GUI::Views::Tabs::PropertiesTab::CPropertiesAmplifierModel properties;
    P7742::GUI::Views::Tabs::AmplifierPresetTab::CAmplifierPresetModel presets;
    MessageCapture capture;
    alignas(std::max_align_t) char small[8];
    QVERIFY(!properties.constructRecord(small, sizeof small));
    QVERIFY(!presets.constructRecord(small, sizeof small));
    const QStringList warnings = capture.texts(QtWarningMsg);
    QCOMPARE(warnings.size(), 2);
    const QString needed = QStringLiteral(". Needed: %1").arg(sizeof(P7742::DataModel::CDevicePropertyRecord));
    QVERIFY2(warnings.at(0).startsWith(QLatin1String("Given memory block is too small! Gui/Views/Tabs/propertiesDeviceTab "))
                 && warnings.at(0).endsWith(needed),
             qPrintable(warnings.at(0)));
    QVERIFY2(warnings.at(1).startsWith(QLatin1String("Given memory block is too small! "))
                 && warnings.at(1).contains(QLatin1String("CAmplifierPresetModel.cpp")) && warnings.at(1).endsWith(needed),
             qPrintable(warnings.at(1)));
}

// --- delegates and editors ---

void TestRecordTables::rowHeightAtLeast31_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("height");
    QTest::newRow("low row") << 20 << 31;
    QTest::newRow("tall row") << 40 << 40;
}

void TestRecordTables::rowHeightAtLeast31()
{
    QFETCH(int, content);
    QFETCH(int, height);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QSize(10, content), Qt::SizeHintRole);
    CTabItemDelegate delegate(true);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)).height(), height);
}

void TestRecordTables::editorRegisterFollowsTheSort()
{
    Grid grid(*m_devices, { "B--", "B--", "B--" }); // rows of devices 1, 2, 3
    CDelegateEditor *ofDevice1 = grid.editor(0, 0);
    QVERIFY(ofDevice1);
    grid.model.sort(0, Qt::DescendingOrder);
    QCOMPARE(rows(grid.model), QStringList({ "3", "2", "1" }));
    QCOMPARE(grid.editor(2, 0), ofDevice1);
    QCOMPARE(ofDevice1->modelIndex().row(), 2);
    QVERIFY(!grid.delegate->editorAt(grid.model.index(2, 1)));
    grid.view.closePersistentEditor(grid.model.index(2, 0));
    QVERIFY(!grid.delegate->editorAt(grid.model.index(2, 0)));
}

void TestRecordTables::buttonGeometry_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("maximumWidth");
    QTest::addColumn<QRect>("button");
    QTest::newRow("wide cell") << QSize(100, 29) << 60 << QRect(20, 2, 60, 24);
    QTest::newRow("small cell") << QSize(30, 20) << QWIDGETSIZE_MAX << QRect(2, 2, 26, 16);
}

void TestRecordTables::buttonGeometry()
{
    QFETCH(QSize, cell);
    QFETCH(int, maximumWidth);
    QFETCH(QRect, button);
    QWidget cellArea;
    cellArea.resize(200, 100);
    auto *editor = new GridEditor(&cellArea, 'B');
    QVERIFY(!editor->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(editor->button(), 2000);
    QCOMPARE(editor->button()->parentWidget(), editor);
    editor->button()->setMaximumWidth(maximumWidth);
    cellArea.show();
    editor->button()->setMinimumSize(0, 0); // the application style's minimum for buttons aside
    editor->resize(cell);
    QTRY_COMPARE_WITH_TIMEOUT(editor->button()->geometry(), button, 2000);
}

// The keys on a focused cell button: Left to the previous button cell, Up and Page Down
// swallowed, Shift+Up to the table.
void TestRecordTables::buttonKeys()
{
    Grid grid(*m_devices, { "BBB", "BBB" });
    grid.view.setCurrentIndex(grid.model.index(1, 1));
    grid.control(1, 1)->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(grid.control(1, 1)->hasFocus(), 2000);

    QTest::keyClick(grid.control(1, 1), Qt::Key_Left);
    QCOMPARE(grid.current(), QStringLiteral("1,0"));
    QCOMPARE(QApplication::focusWidget(), grid.control(1, 0));
    QTest::keyClick(grid.control(1, 0), Qt::Key_Up);
    QCOMPARE(grid.current(), QStringLiteral("1,0"));
    QTest::keyClick(grid.control(1, 0), Qt::Key_PageDown);
    QCOMPARE(grid.current(), QStringLiteral("1,0"));
    QTest::keyClick(grid.control(1, 0), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(grid.current(), QStringLiteral("0,0"));
    QCOMPARE(QApplication::focusWidget(), grid.control(1, 0)); // Shift: the focus stays

    QSignalSpy clicked(grid.editor(0, 2), SIGNAL(clickedButton(QPersistentModelIndex, bool)));
    QTest::mouseClick(grid.control(0, 2), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).value<QPersistentModelIndex>(), QPersistentModelIndex(grid.model.index(0, 2)));
    QCOMPARE(clicked.first().at(1).toBool(), false);
}

void TestRecordTables::selectedLook()
{
    GridEditor editor(nullptr, 'L');
    auto *combo = new QComboBox(&editor);
    QLineEdit *child = editor.findChild<QLineEdit *>();
    const QPalette application = QApplication::palette();
    QVERIFY(application.color(QPalette::Mid) != application.color(QPalette::Highlight));

    editor.select(true);
    QCOMPARE(child->palette().color(QPalette::Mid), application.color(QPalette::Highlight));
    QCOMPARE(child->palette().color(QPalette::Button), application.color(QPalette::Highlight));
    QCOMPARE(combo->palette().color(QPalette::Base), application.color(QPalette::Highlight));
    QCOMPARE(combo->view()->palette().color(QPalette::Window), application.color(QPalette::Highlight));
    QCOMPARE(editor.palette().color(QPalette::Mid), application.color(QPalette::Mid));

    QPalette marked = child->palette();
    marked.setColor(QPalette::Mid, Qt::red);
    child->setPalette(marked);
    editor.select(true); // no change of state: nothing redone
    QCOMPARE(child->palette().color(QPalette::Mid), QColor(Qt::red));

    editor.select(false);
    QCOMPARE(child->palette(), application);
    QCOMPARE(editor.palette(), application);
    QVERIFY(!editor.isSelected());
}

void TestRecordTables::textEditor()
{
    m_devices->add(5, QStringLiteral("Front"));
    DeviceModel model(TID_AmplifiersInProject);
    model.setIds({ QStringLiteral("5") });
    CTableEditDelegate delegate(true);
    QWidget parent;
    QStyleOptionViewItem option;
    option.palette = QApplication::palette();
    option.rect = QRect(0, 0, 200, 29);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    std::unique_ptr<QWidget> widget(delegate.createEditor(&parent, option, model.index(0, 0)));
    auto *edit = qobject_cast<QLineEdit *>(widget.get());
    QVERIFY(edit);
    QCOMPARE(edit->palette().color(QPalette::Dark), option.palette.color(QPalette::Highlight));

    delegate.setEditorData(edit, model.index(0, 0));
    QCOMPARE(edit->text(), QStringLiteral("Front"));
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("a_b"));
    edit->paste();
    QCOMPARE(edit->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("Stage Left 1"));
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("Stage Left 1"));

    RecordingFacade facade;
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *installed = app->guiInterface();
    app->installGuiInterface(&facade);
    const auto restore = qScopeGuard([&] { app->installGuiInterface(installed); });
    delegate.setModelData(edit, &model, model.index(0, 0));
    QCOMPARE(facade.calls, QStringList({ "setData 5 5 0 Stage Left 1" }));

    delegate.updateEditorGeometry(edit, option, model.index(0, 0));
    QCOMPARE(edit->geometry().top(), 3);
    QCOMPARE(edit->geometry().height(), 23);
    QCOMPARE(CTableEditDelegate::replaceNewLine(QStringLiteral("a\nb")),
             QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"));
}

// --- views ---

// The facade answers column 0 for this table: initSort sorts by it at once, and only a later
// change of the indicator scrolls to the current row.
void TestRecordTables::initSortSortsWithoutScrolling()
{
    ShownTable table(*m_devices, 40, QSize(300, 150),
                     [](int id) { return QStringLiteral("d%1").arg(id, 2, 10, QLatin1Char('0')); }); // d40 ... d01
    QVERIFY(table.exposed);
    DeviceModel &model = table.model; // table id 0
    CTableView &view = table.view;
    view.setCurrentIndex(model.index(0, 0)); // d40
    view.scrollToTop();

    view.initSort();
    QCOMPARE(model.uniqueId(0), QStringLiteral("1"));
    QCOMPARE(model.uniqueId(39), QStringLiteral("40"));
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(view.isSortingEnabled());
    QCOMPARE(view.currentIndex().row(), 39);
    QCOMPARE(view.verticalScrollBar()->value(), 0);

    view.horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder); // equal texts: order kept
    QCOMPARE(view.currentIndex().row(), 39);
    QVERIFY(view.verticalScrollBar()->value() > 0);

    // Rows filled anew sort again, with the indicator as it was.
    view.initSort();
    model.setIds({ QStringLiteral("1"), QStringLiteral("2") });
    view.initSort();
    QCOMPARE(rows(model), QStringList({ "1", "2" }));
}

void TestRecordTables::columnWidths_data()
{
    QTest::addColumn<QList<QPoint>>("params"); // (minimum, maximum extra) of columns 0, 1, 2
    QTest::addColumn<QPoint>("defaults");       // column -1; (0, 0): none
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hidden"); // a column hidden at width 77; -1: none
    QTest::addColumn<QList<int>>("expected");
    const QList<QPoint> limits { { 55, 0 }, { 80, 40 }, { 110, -1 } };
    QTest::newRow("limits") << limits << QPoint() << 400 << -1 << QList<int>({ 55, 120, 225 });
    QTest::newRow("narrower than the minimums") << limits << QPoint() << 150 << -1 << QList<int>({ 55, 80, 110 });
    QTest::newRow("defaults") << QList<QPoint>() << QPoint() << 300 << -1 << QList<int>({ 100, 100, 100 });
    QTest::newRow("defaults of column -1") << QList<QPoint>() << QPoint(50, 10) << 300 << -1
                                           << QList<int>({ 60, 60, 60 });
    QTest::newRow("hidden column") << QList<QPoint>() << QPoint() << 300 << 1 << QList<int>({ 150, 77, 150 });
    QTest::newRow("last pixels to the last column") << QList<QPoint>() << QPoint() << 302 << -1
                                                    << QList<int>({ 100, 100, 102 });
}

void TestRecordTables::columnWidths()
{
    QFETCH(QList<QPoint>, params);
    QFETCH(QPoint, defaults);
    QFETCH(int, width);
    QFETCH(int, hidden);
    QFETCH(QList<int>, expected);
    m_devices->add(1, QStringLiteral("a"));
    DeviceModel model;
    model.setIds({ QStringLiteral("1") });
    CTableView view;
    view.setModel(&model);
    for (int column = 0; column < params.count(); ++column)
        view.setColumnSizeParams(column, params.at(column).x(), params.at(column).y());
    if (!defaults.isNull())
        view.setColumnSizeParams(-1, defaults.x(), defaults.y());
    if (hidden >= 0) {
        view.setColumnWidth(hidden, 77);
        view.hideColumn(hidden);
    }
    view.resize(width, 200);
    view.resizeColumns();
    if (hidden >= 0)
        view.showColumn(hidden);
    QCOMPARE(widths(view), expected);
    if (hidden < 0 && std::accumulate(expected.begin(), expected.end(), 0) > width) {
        // The minimums stay; the table scrolls.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(view.horizontalScrollBar()->maximum() > 0, 2000);
        QCOMPARE(widths(view), expected);
    }
}

void TestRecordTables::scrollBarNarrowsTheColumns()
{
    ShownTable table(*m_devices, 30, QSize(300, 150));
    QVERIFY(table.exposed);
    CTableView &view = table.view;
    QTRY_VERIFY_WITH_TIMEOUT(view.verticalScrollBar()->isVisible(), 2000);
    view.resize(301, 150);
    const int bar = view.verticalScrollBar()->width();
    QVERIFY(bar > 0);
    QTRY_COMPARE_WITH_TIMEOUT(widths(view).at(0) + widths(view).at(1) + widths(view).at(2), 301 - bar, 2000);
}

// A column of long names takes the width its cells' texts need out of what the minimums leave
// over, follows rows that come and change, and gives nothing where the minimums take it all.
void TestRecordTables::columnFitsItsTexts()
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Model"), QStringLiteral("Interface") });
    const auto addRow = [&](const QString &interface) {
        model.appendRow({ new QStandardItem(QStringLiteral("Amp")), new QStandardItem(QStringLiteral("X")),
                          new QStandardItem(interface) });
    };
    addRow(QStringLiteral("OCA"));
    CTableView view;
    view.setModel(&model);
    view.setColumnSizeParams(0, 60, -1);
    view.setColumnSizeParams(1, 40, 20);
    view.setColumnSizeParams(2, 60, -1);
    view.setColumnFitsContents(2);
    view.resize(420, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString longName = QStringLiteral("can-amp-sim-TCP-SERVER-10001");
    addRow(longName);
    // The longest text in the view's font with the style's margins on both sides.
    const auto needs = [&] {
        int widest = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            widest = qMax(widest, view.fontMetrics().horizontalAdvance(model.index(row, 2).data().toString()));
        return widest + 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    };
    QTRY_VERIFY_WITH_TIMEOUT(view.columnWidth(2) >= needs() && needs() > 150, 2000);
    QCOMPARE(widths(view).at(0) + widths(view).at(1) + widths(view).at(2), view.columnsWidth());
    // A longer name in place of the short one widens the column again.
    const int before = view.columnWidth(2);
    model.setData(model.index(0, 2), longName + QStringLiteral("-and-more"));
    QTRY_VERIFY_WITH_TIMEOUT(view.columnWidth(2) > before && view.columnWidth(2) >= needs(), 2000);
    // No room left over: the minimums, as before.
    view.resize(150, 200);
    QTRY_COMPARE_WITH_TIMEOUT(view.columnWidth(2), 60, 2000);
    QCOMPARE(view.columnWidth(0), 60);
    // Where the minimums do not fit, the growing columns narrow to what their header and
    // cells' texts need (a long name stays whole; narrowed to its header it was cut) and the
    // fitting column takes what is left; where even the texts do not fit, they narrow to their
    // headers, as in a table without a fitting column.
    const QString longAmp = QStringLiteral("Main array left 12");
    model.setData(model.index(0, 0), longAmp);
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    CTableView plain;
    plain.setModel(&model);
    for (CTableView *table : { &view, &plain }) {
        table->setColumnSizeParams(0, 250, -1);
        table->setColumnSizeParams(1, 40, 20);
        table->setColumnSizeParams(2, 60, -1);
        table->setNarrowsToHeaders(true);
    }
    const auto spreadAt = [&](int width) {
        for (CTableView *table : { &view, &plain }) {
            table->resize(width, 200);
            QCoreApplication::processEvents();
            table->resizeColumns();
        }
    };
    spreadAt(240);
    QVERIFY2(view.columnWidth(0) >= view.fontMetrics().horizontalAdvance(longAmp) + margins,
             qPrintable(QString::number(view.columnWidth(0))));
    QVERIFY(view.columnWidth(0) < 250);
    QCOMPARE(widths(view).at(0) + widths(view).at(1) + widths(view).at(2), view.columnsWidth());
    // Where the minimums fit but leave the fitting column short of its texts, the growing
    // columns narrow to their texts for it too (the long name was cut beside a name column
    // with room to spare).
    spreadAt(400);
    QVERIFY2(view.columnWidth(2) >= needs(), qPrintable(QStringLiteral("%1 of %2").arg(view.columnWidth(2)).arg(needs())));
    QVERIFY(view.columnWidth(0) >= view.fontMetrics().horizontalAdvance(longAmp) + margins);
    QCOMPARE(widths(view).at(0) + widths(view).at(1) + widths(view).at(2), view.columnsWidth());
    QVERIFY(widths(plain).at(0) >= 250); // without a fitting column the minimums stay
    spreadAt(150);
    QCOMPARE(widths(view), widths(plain));
}

namespace {
// A delegate that counts the cells it measures.
struct CountingDelegate : QStyledItemDelegate
{
    mutable int asked = 0;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++asked;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

// A big rig's two columns: a name and its interface.
void fillRig(QStandardItemModel &model)
{
    model.setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Interface") });
    for (int row = 0; row < 2000; ++row)
        model.appendRow({ new QStandardItem(QStringLiteral("Amp %1").arg(row)), new QStandardItem(QStringLiteral("OCA")) });
}
} // namespace

// A table of a big rig that fits a column to its texts measures the rows in view, and a table
// not shown none (the toolkit measures every row of a hidden table).
void TestRecordTables::fittingColumnMeasuresOnlyRowsInView()
{
    QStandardItemModel model(0, 2);
    fillRig(model);
    CTableView view;
    CountingDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.setColumnFitsContents(1);
    view.setNarrowsToHeaders(true);
    view.resize(400, 300);
    // Not shown: a change in the column spreads without measuring.
    model.setData(model.index(5, 1), QStringLiteral("can-amp-sim-TCP-SERVER-10001"));
    QCoreApplication::processEvents();
    view.resizeColumns();
    QCOMPARE(delegate.asked, 0);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    delegate.asked = 0;
    model.setData(model.index(3, 1), QStringLiteral("can-amp-sim-TCP-SERVER-10002"));
    QCoreApplication::processEvents();
    view.resizeColumns();
    QVERIFY2(delegate.asked > 0 && delegate.asked < 200, qPrintable(QString::number(delegate.asked)));
    // Shown, the long name in view is whole.
    QVERIFY(view.columnWidth(1) >= view.fontMetrics().horizontalAdvance(QStringLiteral("can-amp-sim-TCP-SERVER-10002")));
    view.setItemDelegate(nullptr);
}

// A table shown before its rows' area has a height (a dialog's list at its first show) measures
// no rows until it has one, then the rows that height shows, never every row of the rig.
void TestRecordTables::fittingColumnMeasuresTheNewHeightsRows()
{
    QStandardItemModel model(0, 2);
    fillRig(model);
    model.setData(model.index(4, 1), QStringLiteral("can-amp-sim-TCP-SERVER-10002"));
    QWidget top;
    top.resize(500, 400);
    auto *view = new CTableView(&top);
    CountingDelegate delegate;
    view->setItemDelegate(&delegate);
    view->setModel(&model);
    view->setColumnFitsContents(1);
    view->setNarrowsToHeaders(true);
    view->setGeometry(0, 0, 400, 0);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QVERIFY(view->isVisible());
    QCOMPARE(view->viewport()->height(), 0);
    view->resize(400, 300);
    QVERIFY2(delegate.asked > 0 && delegate.asked < 200, qPrintable(QStringLiteral("%1 cells measured").arg(delegate.asked)));
    // The long name in the new height's rows is whole.
    QVERIFY(view->columnWidth(1) >= view->fontMetrics().horizontalAdvance(QStringLiteral("can-amp-sim-TCP-SERVER-10002")));
    view->setItemDelegate(nullptr);
}

void TestRecordTables::rowLinesBelowTheLastRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("two rows") << 2;
    QTest::newRow("empty table") << 0;
}

void TestRecordTables::rowLinesBelowTheLastRow()
{
    QFETCH(int, rows);
    ShownTable table(*m_devices, rows, QSize(300, 200));
    QVERIFY(table.exposed);
    CTableView &view = table.view;
    const QImage image = view.viewport()->grab().toImage();
    const QColor shadow = view.palette().color(QPalette::Shadow);
    const int h = view.verticalHeader()->defaultSectionSize();
    QCOMPARE(h, 29);
    QCOMPARE(view.horizontalHeader()->height(), 32);
    const int x = 150;
    if (rows == 0) {
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(image.pixelColor(x, y) != shadow, qPrintable(QString::number(y)));
        return;
    }
    for (int k = rows; (k + 1) * h - 1 < image.height(); ++k) {
        QCOMPARE(image.pixelColor(x, (k + 1) * h - 1), shadow);
        QVERIFY(image.pixelColor(x, k * h + h / 2) != shadow);
    }
}

void TestRecordTables::moveCursor_data()
{
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("focusInEditor");
    // Row 1: a button, a line edit, an editor without control; row 2: no editor (not
    // editable), two buttons.
    const QStringList grid { "BBB", "BL0", "-BB" };
    const QStringList none { "---", "---", "---" };
    const int shift = Qt::ShiftModifier;
    const auto row = [](const char *name, const QStringList &plan, const char *start, int key, int modifiers,
                        const char *end, bool focus) {
        QTest::newRow(name) << plan << QString::fromLatin1(start) << key << modifiers << QString::fromLatin1(end)
                            << focus;
    };
    row("Right to the next button", grid, "0,0", Qt::Key_Right, 0, "0,1", true);
    row("Right wraps into the next row", grid, "0,2", Qt::Key_Right, 0, "1,0", true);
    row("Right passes other controls", grid, "1,0", Qt::Key_Right, 0, "2,1", true);
    row("Right at the last cell stays", grid, "2,2", Qt::Key_Right, 0, "2,2", false);
    row("Left back over them", grid, "2,1", Qt::Key_Left, 0, "1,0", true);
    row("Left at the first cell stays", grid, "0,0", Qt::Key_Left, 0, "0,0", false);
    row("Tab stops at a line edit", grid, "1,0", Qt::Key_Tab, 0, "1,1", true);
    row("Tab skips no control and not editable", grid, "1,1", Qt::Key_Tab, 0, "2,1", true);
    row("Backtab", grid, "2,1", Qt::Key_Backtab, 0, "1,1", true);
    row("Shift keeps the focus out", grid, "0,0", Qt::Key_Right, shift, "0,1", false);
    row("Down as usual", grid, "0,1", Qt::Key_Down, 0, "1,1", false);
    row("no editors: Right", none, "1,1", Qt::Key_Right, 0, "1,1", false);
    row("no editors: Left", none, "1,1", Qt::Key_Left, 0, "1,1", false);
    row("no editors: Tab", none, "1,1", Qt::Key_Tab, 0, "1,1", false);
    row("no editors: Backtab", none, "1,1", Qt::Key_Backtab, 0, "1,1", false);
    row("no editors: Up", none, "1,1", Qt::Key_Up, 0, "0,1", false);
    row("no editors: End", none, "1,1", Qt::Key_End, 0, "1,2", false);
}

void TestRecordTables::moveCursor()
{
    QFETCH(QStringList, plan);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, end);
    QFETCH(bool, focusInEditor);
    Grid grid(*m_devices, plan);
    const QStringList from = start.split(QLatin1Char(','));
    grid.view.setCurrentIndex(grid.model.index(from.at(0).toInt(), from.at(1).toInt()));
    QTest::keyClick(&grid.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid.current(), end);
    const QStringList to = end.split(QLatin1Char(','));
    QWidget *control = grid.control(to.at(0).toInt(), to.at(1).toInt());
    QCOMPARE(control && QApplication::focusWidget() == control, focusInEditor);
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && focusInEditor)
        QCOMPARE(edit->selectedText(), edit->text());
}

void TestRecordTables::moveCursorWithHiddenEnds()
{
    // With the first and last columns hidden the search meets neither end cell: it ends
    // where the table's visual order would wrap round, and the current cell stays.
    Grid none(*m_devices, { "---", "---", "---" });
    none.view.setColumnHidden(0, true);
    none.view.setColumnHidden(2, true);
    none.view.setCurrentIndex(none.model.index(1, 1));
    for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Left, Qt::Key_Tab, Qt::Key_Backtab }) {
        QTest::keyClick(&none.view, key);
        QCOMPARE(none.current(), QStringLiteral("1,1"));
    }
}

void TestRecordTables::moveCursorNoWrapPastHiddenEnd()
{
    Grid buttons(*m_devices, { "BBB", "BBB", "BBB" });
    buttons.view.setColumnHidden(2, true);
    buttons.view.setCurrentIndex(buttons.model.index(2, 1));
    QTest::keyClick(&buttons.view, Qt::Key_Right); // no wrap to the first row
    QCOMPARE(buttons.current(), QStringLiteral("2,1"));
    buttons.view.setCurrentIndex(buttons.model.index(0, 1));
    QTest::keyClick(&buttons.view, Qt::Key_Left);
    QCOMPARE(buttons.current(), QStringLiteral("0,0"));
    QTest::keyClick(&buttons.view, Qt::Key_Left);
    QCOMPARE(buttons.current(), QStringLiteral("0,0"));
}

void TestRecordTables::findRangeItem()
{
    Grid grid(*m_devices, { "--B", "BBB", "B--" });
    QCOMPARE(grid.view.findRangeItem(true), grid.model.index(0, 2));
    QCOMPARE(grid.view.findRangeItem(false), grid.model.index(2, 0));
    grid.view.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(grid.view.findRangeItem(true), grid.model.index(0, 2));
    QCOMPARE(grid.view.findRangeItem(false), grid.model.index(2, 0));
    grid.model.editable = [](int row, int column) { return row == 1 && column != 1; };
    QCOMPARE(grid.view.findRangeItem(true), grid.model.index(1, 2));
    QCOMPARE(grid.view.findRangeItem(false), grid.model.index(1, 0));
    grid.view.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(grid.view.findRangeItem(true), grid.model.index(1, 0));
    grid.model.editable = nullptr;
    QVERIFY(!grid.view.findRangeItem(true).isValid());
    CTableView empty;
    QVERIFY(!empty.findRangeItem(true).isValid());
}

namespace {

// Group nodes in the working project; their ids.
quint64 addGroup(Devices &devices, quint64 parent, const QString &name, bool collapsed)
{
    CProjectDataSet &data = devices.f.controller().currentProject()->dataSet();
    CGroupRecord group;
    group.setGroupType(GT_Group);
    group.setParentId(parent ? parent : data.rootGroupTreeId());
    group.setDisplayName(name);
    group.setCollapsed(collapsed);
    return data.addGroupTreeNode(&group);
}

bool storedCollapsed(Devices &devices, quint64 id)
{
    CGroupRecord record(VM_Flags);
    record.setUniqueId(QVariant(id));
    return devices.f.controller().getRecord(&record) && record.collapsed();
}

} // namespace

namespace {

// Groups Front (holding Inner) and Back (holding Deep) under the project's root, Front
// collapsed as asked, shown through the group tree model in a tree view.
struct GroupTree
{
    GroupTree(Devices &devices, bool frontCollapsed)
    {
        front = addGroup(devices, 0, QStringLiteral("Front"), frontCollapsed);
        const quint64 inner = addGroup(devices, front, QStringLiteral("Inner"), false);
        const quint64 back = addGroup(devices, 0, QStringLiteral("Back"), false);
        addGroup(devices, back, QStringLiteral("Deep"), false);
        model = std::make_unique<Views::GroupManagerView::CGroupTreeModel>();
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setModel(model.get());
        frontIndex = model->indexFromId(front);
        innerIndex = model->indexFromId(inner);
        backIndex = model->indexFromId(back);
    }
    CTreeView view;
    std::unique_ptr<Views::GroupManagerView::CGroupTreeModel> model;
    quint64 front = 0;
    QModelIndex frontIndex, innerIndex, backIndex;
};

} // namespace

void TestRecordTables::treeKeepsTheCollapseState()
{
    GroupTree tree(*m_devices, true);
    QVERIFY(!tree.view.isExpanded(tree.frontIndex));
    QVERIFY(tree.view.isExpanded(tree.backIndex));
    const QStringList &writes = m_devices->f.controller().writes;
    QCOMPARE(writes, QStringList());

    tree.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.view.setCurrentIndex(tree.frontIndex);
    QTest::keyClick(&tree.view, Qt::Key_Right); // the user opens Front
    QVERIFY(tree.view.isExpanded(tree.frontIndex));
    const QString write = QStringLiteral("setRecord 9 %1 0x40").arg(tree.front);
    QCOMPARE(writes, QStringList({ write }));
    QVERIFY(!storedCollapsed(*m_devices, tree.front));
    QTest::keyClick(&tree.view, Qt::Key_Left);
    QCOMPARE(writes, QStringList({ write, write }));
    QVERIFY(storedCollapsed(*m_devices, tree.front));
    tree.view.expand(tree.backIndex); // agrees already
    QCOMPARE(writes.count(), 2);
}

void TestRecordTables::treeCollapseMovesTheCurrentRow()
{
    GroupTree tree(*m_devices, false);
    QItemSelectionModel *selection = tree.view.selectionModel();
    selection->select(tree.backIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(tree.innerIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    tree.view.collapse(tree.backIndex); // no selected row below Back
    QCOMPARE(selection->selectedRows().count(), 2);
    QCOMPARE(tree.view.currentIndex(), tree.innerIndex);
    tree.view.collapse(tree.frontIndex);
    QCOMPARE(selection->selectedRows(), QModelIndexList({ tree.backIndex }));
    QCOMPARE(tree.view.currentIndex(), tree.backIndex);
}

void TestRecordTables::treeOverAnotherModel()
{
    QStandardItemModel model;
    auto *parent = new QStandardItem(QStringLiteral("Template"));
    auto *child = new QStandardItem(QStringLiteral("Item"));
    parent->appendRow(child);
    model.appendRow(parent);
    CTreeView view;
    view.setModel(&model);
    const int reads = m_devices->f.controller().reads;
    view.expand(parent->index());
    view.selectionModel()->setCurrentIndex(child->index(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.collapse(parent->index());
    QCOMPARE(m_devices->f.controller().reads, reads);
    QCOMPARE(m_devices->f.controller().writes, QStringList());
    // The selection rule still holds.
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!view.currentIndex().isValid());
}

TESK_GUI_TEST_MAIN_WITH(TestRecordTables, "-NoNagScreens")

#include "tst_recordtables.moc"
