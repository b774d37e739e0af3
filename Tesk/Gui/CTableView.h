#pragma once

// CTableView: the table widget of the record tables: no grid, row lines drawn by the view
// and its delegate, a fixed header height, whole rows selected; the default sort column from
// the GUI facade; the width spread over the columns within per-column limits; and keyboard
// moves that jump between the cells holding an editor control.

#include <QHash>
#include <QPair>
#include <QSet>
#include <QTableView>

namespace quorvel::Gui {
class CQuorvelStyle;
}

namespace P7742::GUI {

class CTabItemDelegate;

class CTableView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int DefaultMinimumWidth = 40;

    explicit CTableView(QWidget *parent = nullptr);
    ~CTableView() override;

    // The table's default sort column from the facade (by the model's "tableId"); nothing
    // without a model or that property.
    virtual void initSort();

public slots:
    // A hook for subclasses on palette and style changes; style is null for another style.
    virtual void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style);
    void updateStyleSettings() { updateStyleSettings(nullptr); }

public:
    // Spreads the width over the columns: each at least its minimum, at most its minimum
    // plus its maximum extra; what is left goes to the last shown column.
    virtual void resizeColumns();
    // Where the minimums do not fit the width, the columns that may grow narrow down to their
    // header texts (measured in the header's font and the style's margins) instead of the
    // table scrolling across. Off by default.
    void setNarrowsToHeaders(bool on);
    // Whether the column's shown cells are given the width their texts need out of what the
    // minimums leave over, before the rest is spread (a column of long names: an interface's).
    // Taken again as rows come, go or change. Off by default.
    void setColumnFitsContents(int column, bool on = true);
    void setModel(QAbstractItemModel *model) override;
    // The width the columns share: the viewport's, less the vertical scroll bar's real width
    // while the rows overflow (whether or not the bar is shown yet).
    int columnsWidth() const;

    // Minimum and maximum extra width of a column (-1: no limit; values below -1 become -1);
    // column -1 sets the defaults (40, no limit). Takes effect at the next resizeColumns.
    void setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth);
    // Repaints every cell of the row or the column.
    void updateRow(int row);
    void updateColumn(int column);
    // Moves the sort-indicator connection to the new header.
    void setHorizontalHeader(QHeaderView *header);
    // Drops the cell's editor from its delegate's register, then closes it.
    void closePersistentEditor(const QModelIndex &index);
    // The first (or, fromStart false, the last) enabled and editable cell in reading order.
    QModelIndex findRangeItem(bool fromStart) const;
    using QTableView::setBackgroundRole;
    // For each index with a registered editor: the editor's background role, and its
    // selected look when applySelectionState.
    void setBackgroundRole(const QModelIndexList &selection, QPalette::ColorRole role, bool applySelectionState,
                           bool selected);

    // The delegate of the cell that is a CTabItemDelegate (column's, row's, the view's).
    CTabItemDelegate *tabItemDelegate(const QModelIndex &index) const;

public slots:
    void onSortingIndicatorChanged(int logicalIndex, Qt::SortOrder order);

protected:
    // The facade's default sort of the model's table: the answer of columnSort (a position for
    // this view, a column kind for the views of kind-ordered models) and its order; false
    // without a model, its "tableId" property or the facade.
    bool defaultSort(int &column, Qt::SortOrder &order) const;
    // Shows the sort indicator at the position (-1: none) with the order while the view's own
    // sort-indicator signal is ignored, and turns sorting on or off; rows are sorted again
    // when sorting stays on at an indicator that does not change.
    void applyDefaultSort(int position, Qt::SortOrder order, bool sortingOn);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

    // The width the style draws the column's header text in, with its margins and the sort
    // mark's room; 0 for an empty header.
    int headerTextWidth(int column) const;
    // The width the shown cells of the column need (the rows in view); 0 while the table is
    // not shown.
    int shownCellsWidth(int column) const;
    // The sum of the shown columns' minimum widths.
    int columnsMinimumWidth() const;

private:
    // (minimum, maximum extra) of a shown column.
    QPair<int, int> columnSizeParams(int column) const;
    // Whether the cell's editor control has the keyboard focus.
    bool editorHasFocus(const QModelIndex &index) const;
    // Whether a step of the action may stop at the cell.
    bool stopsAt(const QModelIndex &index, CursorAction cursorAction) const;
    bool enabledAndEditable(const QModelIndex &index) const;

    bool m_sortGuard = false;
    bool m_scrollsVertically = false;
    // Follows the model's rows for the columns fitting their contents: one spread per turn.
    void watchContents();
    void scheduleContentsSpread();

    bool m_narrowsToHeaders = false;
    bool m_contentsSpreadPending = false;
    QHash<int, QPair<int, int>> m_columnSizes;
    QSet<int> m_contentColumns;
    QMetaObject::Connection m_contentConnections[5];
};

} // namespace P7742::GUI
