#include "CTableWidget.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace quorvel::Gui {

CTableWidget::CTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setTabKeyNavigation(false);
}

CTableWidget::CTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    setTabKeyNavigation(false);
}

void CTableWidget::updateCell(int row, int column)
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return;
    const QModelIndex index = indexFromItem(cell);
    if (index.isValid())
        QAbstractItemView::update(index);
}

void CTableWidget::updateRow(int row)
{
    for (int column = 0; column < columnCount(); ++column)
        updateCell(row, column);
}

bool CTableWidget::isUsable(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    const Qt::ItemFlags usable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return cell && (cell->flags() & usable) == usable;
}

QModelIndex CTableWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const bool forward = action == MoveDown || action == MoveRight || action == MoveEnd ||
        action == MovePageDown || action == MoveNext;
    const int lastRow = model()->rowCount() - 1;
    const int lastCol = model()->columnCount() - 1;
    // The view's next and previous steps start at the current cell: the walk makes each cell it
    // passes current, so that it moves on past cells without an item too (the view offers
    // those). Once round the table it ends; the current cell is then the one it started at.
    const QPersistentModelIndex start = currentIndex();
    const auto giveUp = [this, &start] {
        if (currentIndex() != start)
            selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
        return QModelIndex();
    };
    const int steps = (lastRow + 1) * (lastCol + 1) + 1;

    QModelIndex idx = QTableView::moveCursor(action, modifiers);
    for (int step = 0; step < steps; ++step) {
        if (idx.isValid()) {
            if (isUsable(idx.row(), idx.column()))
                return idx;
            const bool past = forward ? idx.row() == lastRow && idx.column() == lastCol
                                      : idx.row() == 0 && idx.column() == 0;
            if (past) {
                const QModelIndex wrapped = findRangeItem(!forward);
                return wrapped.isValid() ? wrapped : giveUp();
            }
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        }
        idx = QTableView::moveCursor(forward ? MoveNext : MovePrevious, modifiers);
        if (!idx.isValid())
            return giveUp();
    }
    return giveUp();
}

QModelIndex CTableWidget::findRangeItem(bool fromTop) const
{
    const int lastRow = model()->rowCount() - 1;
    const int lastCol = model()->columnCount() - 1;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // From the top the columns run from the visual right, from the bottom from the visual left.
    const bool ascending = fromTop == rtl;
    for (int i = 0; i <= lastRow; ++i) {
        const int row = fromTop ? i : lastRow - i;
        for (int j = 0; j <= lastCol; ++j) {
            const int column = ascending ? j : lastCol - j;
            if (isUsable(row, column))
                return model()->index(row, column);
        }
    }
    return QModelIndex();
}

} // namespace quorvel::Gui
