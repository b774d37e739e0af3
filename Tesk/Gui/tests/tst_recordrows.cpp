// The record model's rows through inserts of blocks anywhere and bursts of appends and
// removals, checked against a plain list changed one identifier at a time: the rows, the row
// lookups and the insert and removal signals a view hears.
#include "DeviceTableModels.h"
#include "TeskGuiTest.h"

#include <QAbstractItemModelTester>

#include <algorithm>

using namespace P7742::GUI;
using namespace GuiTables;

namespace {

// The model's insert and removal signals as "insert <first>-<last>" and "remove <first>-<last>".
class RowSignals
{
public:
    explicit RowSignals(ARecordModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
        });
    }
    QStringList lines;

private:
    QObject m_context;
};

// Every identifier of names is found at its first row of the model, or not at all.
bool lookupsAgree(const ARecordModel &model, const QStringList &names)
{
    const QStringList now = model.ids();
    for (const QString &id : names) {
        if (model.rowOfUniqueId(id) != now.indexOf(id))
            return false;
    }
    return true;
}

// Sorts its rows by their identifiers.
class IdSortedModel : public DeviceModel
{
public:
    QString sortingString(int row, int) const override { return uniqueId(row); }
};

} // namespace

class TestRecordRows : public QObject
{
    Q_OBJECT

private slots:
    void blockInsertsStandReversed_data();
    void blockInsertsStandReversed();
    void burstAppendsTakeBackPendingRows();
    void longRunOfAppends();
    void sortKeepsTheRowIndex_data();
    void sortKeepsTheRowIndex();
};

void TestRecordRows::blockInsertsStandReversed_data()
{
    QTest::addColumn<QStringList>("start"); // the rows before the insert
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("count");
    QTest::newRow("into an empty table") << QStringList() << 0 << QStringList({ "a", "b", "c" }) << 3;
    QTest::newRow("at the end") << QStringList({ "x", "y" }) << 2 << QStringList({ "a", "b", "c" }) << 3;
    QTest::newRow("one at the end") << QStringList({ "x", "y" }) << 2 << QStringList({ "a" }) << 1;
    QTest::newRow("at the front") << QStringList({ "x", "y" }) << 0 << QStringList({ "a", "b" }) << 2;
    QTest::newRow("in the middle") << QStringList({ "x", "y", "z" }) << 1 << QStringList({ "a", "b", "c" }) << 3;
    QTest::newRow("part of the list") << QStringList({ "x", "y", "z" }) << 2 << QStringList({ "a", "b", "c" }) << 2;
    QTest::newRow("duplicates of rows") << QStringList({ "a", "b", "a" }) << 3 << QStringList({ "b", "a", "b" }) << 3;
    QTest::newRow("duplicates in the middle") << QStringList({ "a", "b", "a" }) << 1 << QStringList({ "a", "a", "c" }) << 3;
}

// A block inserted at a row stands as inserting each identifier at that row in turn leaves it
// (reverse list order), told in one insertion, with the row lookups right after it whether the
// index behind them was built before or not.
void TestRecordRows::blockInsertsStandReversed()
{
    QFETCH(QStringList, start);
    QFETCH(int, row);
    QFETCH(QStringList, ids);
    QFETCH(int, count);
    const QStringList names = start + ids + QStringList({ "none" });
    QStringList expected = start;
    for (int i = 0; i < count; ++i)
        expected.insert(row, ids.at(i));
    for (const bool indexed : { false, true }) {
        DeviceModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString &id : qAsConst(start))
            QVERIFY(model.insertRowsEx(model.rowCount(), 1, { id }));
        if (indexed)
            model.rowOfUniqueId(QStringLiteral("none")); // builds the index before the insert
        RowSignals heard(model);
        QVERIFY(model.insertRowsEx(row, count, ids));
        QCOMPARE(model.ids(), expected);
        QCOMPARE(heard.lines, QStringList({ QStringLiteral("insert %1-%2").arg(row).arg(row + count - 1) }));
        QVERIFY(lookupsAgree(model, names));
    }
}

// Appends of a burst whose identifiers wait in a burst of removals take their old rows away
// first (one removal per run, from the last up), then come in one insertion at the end; the
// rest of the removals stay pending and go by runs afterwards.
void TestRecordRows::burstAppendsTakeBackPendingRows()
{
    DeviceModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList names;
    for (int id = 1; id <= 10; ++id) {
        names << QString::number(id);
        QVERIFY(model.insertRowsEx(model.rowCount(), 1, { names.last() }));
    }
    names << QStringLiteral("11") << QStringLiteral("12");
    for (const char *id : { "2", "3", "5", "8", "9", "10" })
        QVERIFY2(model.removeIdLater(QLatin1String(id)), id);
    QCOMPARE(model.pendingRemovalRows(), 6);
    for (const char *id : { "11", "9", "3", "2", "12", "10" })
        model.appendIdLater(QLatin1String(id));
    RowSignals heard(model);
    QVERIFY(model.applyPendingAppends());
    // 2, 3 (rows 1-2), 9, 10 (rows 8-9) come back: their old rows go, from the last run up.
    QCOMPARE(heard.lines, QStringList({ "remove 8-9", "remove 1-2", "insert 6-11" }));
    QCOMPARE(model.ids(), QStringList({ "1", "4", "5", "6", "7", "8", "11", "9", "3", "2", "12", "10" }));
    QCOMPARE(model.pendingRemovalRows(), 2);
    QCOMPARE(model.rowOfUniqueId(QStringLiteral("5")), -1);
    QCOMPARE(model.rowOfUniqueId(QStringLiteral("9")), 7);
    QCOMPARE(model.rowOfUniqueId(QStringLiteral("10")), 11);
    heard.lines.clear();
    model.applyPendingRemovals();
    QCOMPARE(heard.lines, QStringList({ "remove 5-5", "remove 2-2" }));
    QCOMPARE(model.ids(), QStringList({ "1", "4", "6", "7", "11", "9", "3", "2", "12", "10" }));
    QVERIFY(lookupsAgree(model, names));
}

// Many bursts and single appends after each other, with removals between: the rows and their
// lookups stay those of the plain list throughout (the index grown in place and started afresh).
void TestRecordRows::longRunOfAppends()
{
    DeviceModel model;
    QStringList expected;
    QStringList names;
    for (int id = 0; id < 40; ++id)
        names << QString::number(id);
    for (int step = 0; step < 200; ++step) {
        const int count = 1 + step % 7;
        QStringList ids;
        for (int i = 0; i < count; ++i)
            ids << names.at((step * 5 + i * 3) % names.count());
        const int row = model.rowCount();
        QVERIFY(model.insertRowsEx(row, count, ids));
        for (int i = 0; i < count; ++i)
            expected.insert(row, ids.at(i));
        if (step % 3 == 2) {
            const int from = (step * 11) % model.rowCount();
            const int gone = std::min(3, model.rowCount() - from);
            QVERIFY(model.removeRows(from, gone));
            expected.erase(expected.begin() + from, expected.begin() + from + gone);
        }
        QVERIFY2(model.ids() == expected, qPrintable(QString::number(step)));
        QVERIFY2(lookupsAgree(model, names), qPrintable(QString::number(step)));
    }
}

void TestRecordRows::sortKeepsTheRowIndex_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("removedRow"); // a row removed before the sort; -1: none
    QTest::addColumn<bool>("indexed"); // the index built before the sort
    QTest::addColumn<int>("builds"); // the index's builds from every row by the sort and the lookups after it
    QTest::addColumn<int>("again"); // those by a second sort and its lookups
    const QStringList unique({ "e", "b", "g", "a", "f", "c", "d" });
    QTest::newRow("unique identifiers") << unique << -1 << true << 0 << 0;
    QTest::newRow("a row removed before") << unique << 2 << true << 0 << 0;
    QTest::newRow("no index before") << unique << -1 << false << 1 << 0;
    QTest::newRow("an identifier on two rows") << QStringList({ "c", "a", "b", "a" }) << -1 << true << 1 << 1;
}

// A sort that moves rows takes the index of rows by identifier along (a pass over ints) when
// each row holds its own identifier, and the lookups after it find the sorted rows.
void TestRecordRows::sortKeepsTheRowIndex()
{
    QFETCH(QStringList, start);
    QFETCH(int, removedRow);
    QFETCH(bool, indexed);
    QFETCH(int, builds);
    QFETCH(int, again);
    IdSortedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &id : qAsConst(start))
        QVERIFY(model.insertRowsEx(model.rowCount(), 1, { id }));
    QStringList expected = start;
    if (indexed)
        model.rowOfUniqueId(QStringLiteral("none"));
    if (removedRow >= 0) {
        QVERIFY(model.removeRows(removedRow, 1));
        expected.removeAt(removedRow);
    }
    std::stable_sort(expected.begin(), expected.end());
    const int before = model.rowIndexBuilds();
    model.sort(0);
    QCOMPARE(model.ids(), expected);
    QVERIFY(lookupsAgree(model, start + QStringList({ "none" })));
    QCOMPARE(model.rowIndexBuilds() - before, builds);
    // Rows appended after the sort are found too, and a second sort keeps the index again.
    QVERIFY(model.insertRowsEx(model.rowCount(), 1, { QStringLiteral("0") }));
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.ids().last(), QStringLiteral("0"));
    QVERIFY(lookupsAgree(model, start + QStringList({ "0", "none" })));
    QCOMPARE(model.rowIndexBuilds() - before, builds + again);
}

TESK_GUI_TEST_MAIN(TestRecordRows)
#include "tst_recordrows.moc"
