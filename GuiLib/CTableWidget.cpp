#include "CTableWidget.h"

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

    QModelIndex idx = QTableView::moveCursor(action, modifiers);
    for (;;) {
        if (idx.isValid()) {
            if (isUsable(idx.row(), idx.column()))
                return idx;
            const QTableWidgetItem *cell = item(idx.row(), idx.column());
            if (cell && (cell->flags() & Qt::ItemIsEnabled))
                selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
            if (forward && idx.row() == lastRow && idx.column() == lastCol)
                return findRangeItem(false);
            if (!forward && idx.row() == 0 && idx.column() == 0)
                return findRangeItem(true);
        }
        idx = QTableView::moveCursor(forward ? MoveNext : MovePrevious, modifiers);
        if (!idx.isValid())
            return QModelIndex();
    }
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
