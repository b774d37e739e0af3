#pragma once
// A table widget whose cursor keys skip the cells that cannot be edited.

#include "penvik_global.h"

#include <QTableWidget>

namespace quorvel::Gui {

class PENVIK_EXPORT CTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    using QAbstractItemView::CursorAction;
    explicit CTableWidget(QWidget *parent = nullptr);
    CTableWidget(int rows, int columns, QWidget *parent = nullptr);

    // Moves like the table view, then on to the next cell that is enabled and editable; past
    // the last (first) cell it wraps to the last usable cell of the table (the first).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // The first usable cell scanning from the top (rows down, columns from the visual right) or
    // from the bottom (rows up, columns from the visual left); invalid when there is none.
    QModelIndex findRangeItem(bool fromTop) const;

public Q_SLOTS:
    void updateCell(int row, int column);
    void updateRow(int row);

private:
    bool isUsable(int row, int column) const;
};

} // namespace quorvel::Gui
