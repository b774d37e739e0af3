// Table cursor moves over unusable cells, tab page announcements, tree column flags and the
// scoped wait cursor.
#include "CQuorvelStyle.h"
#include "CTabWidget.h"
#include "CTableWidget.h"
#include "CTreeWidget.h"
#include "CWaitCursor.h"
#include "GuiTestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

const Qt::ItemFlags usable = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
const Qt::ItemFlags readOnly = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// A table whose cells are enabled but not editable, except the listed ones.
void fill(CTableWidget &table, const QList<QPoint> &usableCells)
{
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            auto *item = new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c));
            item->setFlags(usableCells.contains(QPoint(c, r)) ? usable : readOnly);
            table.setItem(r, c, item);
        }
}

// The view's cursor actions are protected; a subclass names them for the test.
struct Move : CTableWidget
{
    enum { Up = MoveUp, Down = MoveDown, Left = MoveLeft, Right = MoveRight };
};

QPoint cell(const QModelIndex &index)
{
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
}

} // namespace

class TestItemViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    // Tab leaves the table for the next widget instead of moving to the next cell.
    void tableTabDoesNotMove()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new CTableWidget(2, 2);
        auto *next = new QLineEdit;
        layout->addWidget(table);
        layout->addWidget(next);
        fill(*table, { { 0, 0 }, { 1, 0 } });
        QVERIFY(!table->tabKeyNavigation());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(table->currentColumn(), 0);
        QVERIFY(next->hasFocus());
    }

    // Cells are (column, row); usable cells are (1, 1) and (0, 2) of a 3 x 3 table.
    void tableMoveCursor_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("action");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("right onto usable") << QPoint(0, 1) << int(Move::Right) << QPoint(1, 1);
        QTest::newRow("down skips on with next") << QPoint(0, 0) << int(Move::Down) << QPoint(1, 1);
        QTest::newRow("forward onto unusable last cell")
            << QPoint(1, 2) << int(Move::Right) << QPoint(0, 2);
        QTest::newRow("backward onto unusable first cell")
            << QPoint(1, 0) << int(Move::Left) << QPoint(1, 1);
        QTest::newRow("up skips back with previous")
            << QPoint(2, 1) << int(Move::Up) << QPoint(1, 1);
    }
    void tableMoveCursor()
    {
        QFETCH(QPoint, start);
        QFETCH(int, action);
        QFETCH(QPoint, expected);
        CTableWidget table(3, 3);
        fill(table, { { 1, 1 }, { 0, 2 } });
        table.setCurrentCell(start.y(), start.x());
        const QModelIndex result =
            table.moveCursor(CTableWidget::CursorAction(action), Qt::NoModifier);
        QCOMPARE(cell(result), expected);
    }

    // Cells without an item: a cursor key moves past them (or ends where it started) at once.
    // Rows of one line: the columns that hold a usable item, the start column, the key, the
    // column reached (-1: none, the current cell stays at the start).
    void tableMoveCursorPastMissingItems_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("right past an empty middle") << 3 << QList<int> { 0, 2 } << 0 << int(Move::Right) << 2;
        QTest::newRow("left past an empty middle") << 3 << QList<int> { 0, 2 } << 2 << int(Move::Left) << 0;
        QTest::newRow("right onto empty cells to the end wraps")
            << 3 << QList<int> { 0 } << 0 << int(Move::Right) << 0;
        QTest::newRow("no item anywhere") << 3 << QList<int> {} << 1 << int(Move::Right) << -1;
    }
    void tableMoveCursorPastMissingItems()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, items);
        QFETCH(int, start);
        QFETCH(int, action);
        QFETCH(int, expected);
        CTableWidget table(1, columns);
        for (int column : items) {
            auto *item = new QTableWidgetItem(QString::number(column));
            item->setFlags(usable);
            table.setItem(0, column, item);
        }
        table.setCurrentCell(0, start);
        const QModelIndex result =
            table.moveCursor(CTableWidget::CursorAction(action), Qt::NoModifier);
        QCOMPARE(cell(result), expected < 0 ? QPoint(-1, -1) : QPoint(expected, 0));
        if (expected < 0)
            QCOMPARE(table.currentColumn(), start);
    }

    void tableFindRangeItem_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("fromTop");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("top, left to right") << false << true << QPoint(2, 0);
        QTest::newRow("top, right to left") << true << true << QPoint(0, 0);
        QTest::newRow("bottom, left to right") << false << false << QPoint(0, 2);
        QTest::newRow("bottom, right to left") << true << false << QPoint(2, 2);
    }
    void tableFindRangeItem()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, fromTop);
        QFETCH(QPoint, expected);
        CTableWidget table(3, 3);
        fill(table, { { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } });
        table.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(cell(table.findRangeItem(fromTop)), expected);

        CTableWidget none(2, 2);
        fill(none, {});
        QVERIFY(!none.findRangeItem(fromTop).isValid());
        none.setItem(1, 1, nullptr); // a missing item is not usable either
        QVERIFY(!none.findRangeItem(fromTop).isValid());
    }

    void tabAnnouncements()
    {
        CTabWidget tabs;
        QStringList events;
        connect(&tabs, &CTabWidget::activated, this,
                [&](int i) { events << QStringLiteral("activated %1").arg(i); });
        connect(&tabs, &CTabWidget::deactivated, this,
                [&](int i) { events << QStringLiteral("deactivated %1").arg(i); });
        for (int i = 0; i < 3; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        QCOMPARE(events, QStringList { QStringLiteral("activated 0") });
        tabs.setCurrentIndex(2);
        events.clear();
        tabs.setCurrentIndex(0);
        QCOMPARE(events,
                 (QStringList { QStringLiteral("deactivated 2"), QStringLiteral("activated 0") }));
    }

    void treeColumnFlags()
    {
        CTreeWidget tree;
        QSignalSpy changed(&tree, &CTreeWidget::columnFlagsChanged);
        QCOMPARE(tree.columnCount(), 1);
        QCOMPARE(int(tree.columnFlags(0)), 0x21);
        tree.setColumnCount(3);
        QCOMPARE(int(tree.columnFlags(2)), 0x21);
        QCOMPARE(int(tree.columnFlags(3)), 0);
        QCOMPARE(int(tree.columnFlags(-1)), 0);

        tree.setColumnFlags(usable, -1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toInt(), -1);
        QCOMPARE(changed[0][1].value<Qt::ItemFlags>(), Qt::ItemFlags());
        QCOMPARE(changed[0][2].value<Qt::ItemFlags>(), usable);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(tree.columnFlags(c), usable);

        tree.setColumnFlags(usable, 1); // unchanged
        tree.setColumnFlags(readOnly, 7); // unknown column
        QCOMPARE(changed.count(), 1);
        tree.setColumnFlags(readOnly, 1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed[1][0].toInt(), 1);
        QCOMPARE(changed[1][1].value<Qt::ItemFlags>(), usable);
        QCOMPARE(changed[1][2].value<Qt::ItemFlags>(), readOnly);

        // Columns added through the header labels get the default flags as well.
        tree.setHeaderLabels({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               QStringLiteral("d"), QStringLiteral("e") });
        QCOMPARE(tree.columnCount(), 5);
        QCOMPARE(int(tree.columnFlags(4)), 0x21);
        QCOMPARE(tree.columnFlags(0), usable);
        tree.setColumnCount(2);
        QCOMPARE(int(tree.columnFlags(2)), 0);
    }

    void treeEditOnlyEditableColumns()
    {
        CTreeWidget tree;
        tree.setColumnCount(2);
        auto *item = new QTreeWidgetItem(&tree, { QStringLiteral("x"), QStringLiteral("y") });
        item->setFlags(usable);
        tree.setColumnFlags(usable, 1);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));

        const QModelIndex first = tree.model()->index(0, 0);
        QVERIFY(!tree.edit(first, QAbstractItemView::AllEditTriggers, nullptr));
        QVERIFY(!tree.findChild<QLineEdit *>());
        QVERIFY(!tree.edit(QModelIndex(), QAbstractItemView::AllEditTriggers, nullptr));
        tree.editItem(item, 1);
        QVERIFY(tree.findChild<QLineEdit *>());
    }

    void waitCursorStacks()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        {
            CWaitCursor outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                CWaitCursor inner;
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemViews)
#include "tst_itemviews.moc"
