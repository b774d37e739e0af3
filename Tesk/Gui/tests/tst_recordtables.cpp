// The record tables over the real controller and data model: the record and item models
// (rows, cell reads, edits through the facade, sorts), and the table's views, delegates and
// cell editors.
#include "GuiFixture.h"
#include "MessageCapture.h"
#include "SignalRecorder.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/recordModel/AItemRecordModel.h"
#include "dataTypes/CRemId.h"

#include <QTableView>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// Device records seen through the test tables' columns: 0 the name, 1 the remote id, 2 a
// column without a record member.
class TableDeviceRecord : public CDeviceRecord
{
public:
    unsigned long long columnValidMember(int column) const override
    {
        return column == 0 ? M_Name : column == 1 ? M_RemId : 0;
    }
    QVariant columnValue(int column) const override
    {
        return column == 0 ? QVariant(name()) : column == 1 ? QVariant(remId().toString()) : QVariant();
    }
};
static_assert(sizeof(TableDeviceRecord) <= ARecordModel::RecordBufferSize, "a device record fits a cell read");

// A record class too large for the cell read's buffer.
class OversizedRecord : public TableDeviceRecord
{
public:
    char padding[ARecordModel::RecordBufferSize] = {};
};

template<typename Record> class DeviceTableModel : public ARecordModel
{
public:
    explicit DeviceTableModel(TableId tableId = TID_None)
        : ARecordModel(tableId)
    {
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 3; }
    ARecord *constructRecord(void *memory, std::size_t size) const override
    {
        return constructRecordIn<Record>(memory, size, __FILE__, __LINE__);
    }
};
using DeviceModel = DeviceTableModel<TableDeviceRecord>;

class DeviceItemModel : public AItemRecordModel
{
public:
    explicit DeviceItemModel(TableId tableId = TID_None)
        : AItemRecordModel(tableId)
    {
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 3; }
    ARecord *constructRecord(void *memory, std::size_t size) const override
    {
        return constructRecordIn<TableDeviceRecord>(memory, size, __FILE__, __LINE__);
    }
    CItems &items() { return m_items; }
};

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
    GuiFixture f;
};

// The identifiers of a model's rows.
QStringList rows(const ARecordModel &model)
{
    return model.ids();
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
    void rowLookupsAndBadRanges_data() { modelKinds(); }
    void rowLookupsAndBadRanges();
    void itemValues();
    void itemResort();
    void editsGoToTheFacade_data() { modelKinds(); }
    void editsGoToTheFacade();
    void recordTooLargeForTheBuffer();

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

TESK_GUI_TEST_MAIN_WITH(TestRecordTables, "-NoNagScreens")

#include "tst_recordtables.moc"
