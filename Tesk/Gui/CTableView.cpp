// The record table view: set-up, default sort, column widths, row lines, editor moves.
#include "CTableView.h"

#include "CDelegateEditor.h"
#include "CQuorvelStyle.h"
#include "CTabItemDelegate.h"
#include "Controller/CApplication.h"
#include "Gui/CGuiInterface.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVector>

#include <climits>

namespace P7742::GUI {

using quorvel::Gui::CQuorvelStyle;

CTableView::CTableView(QWidget *parent)
    : QTableView(parent)
{
    setSortingEnabled(true);
    setItemDelegate(new CTabItemDelegate(true, this));
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &CTableView::onSortingIndicatorChanged);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setCascadingSectionResizes(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(QApplication::style()->pixelMetric(CQuorvelStyle::PM_TableHeaderHeight));
    resizeColumns();
    verticalHeader()->setDefaultSectionSize(style()->pixelMetric(CQuorvelStyle::PM_TableRowHeight));
    // Rows that come or go show or hide the vertical scroll bar, which takes its width from
    // the columns.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        const bool scrolls = maximum > minimum;
        if (scrolls != m_scrollsVertically) {
            m_scrollsVertically = scrolls;
            resizeColumns();
        }
    });
}

int CTableView::columnsWidth() const
{
    // The viewport without scroll bars (the frame and the headers' margins taken off).
    int width = maximumViewportSize().width();
    const QScrollBar *bar = verticalScrollBar();
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum()))
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return width;
}

CTableView::~CTableView() = default;

void CTableView::initSort()
{
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (defaultSort(column, order))
        applyDefaultSort(column, order, column != -1);
}

bool CTableView::defaultSort(int &column, Qt::SortOrder &order) const
{
    if (!model())
        return false;
    const QVariant tableId = model()->property("tableId");
    CApplication *app = CApplication::instance();
    auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
    if (!tableId.isValid() || !gui)
        return false;
    order = Qt::AscendingOrder;
    column = gui->columnSort(TableId(tableId.toInt()), order);
    return true;
}

void CTableView::applyDefaultSort(int position, Qt::SortOrder order, bool sortingOn)
{
    m_sortGuard = true;
    QHeaderView *header = horizontalHeader();
    // An indicator that does not change sorts nothing by itself: the rows are new, sort them.
    const bool unchanged = header && isSortingEnabled() && header->sortIndicatorSection() == position &&
        header->sortIndicatorOrder() == order;
    if (header)
        header->setSortIndicator(position, order);
    setSortingEnabled(sortingOn);
    if (unchanged && sortingOn && position != -1)
        model()->sort(position, order);
    m_sortGuard = false;
}

void CTableView::updateStyleSettings(CQuorvelStyle *style)
{
    Q_UNUSED(style)
}

void CTableView::onSortingIndicatorChanged(int logicalIndex, Qt::SortOrder order)
{
    Q_UNUSED(logicalIndex)
    Q_UNUSED(order)
    if (m_sortGuard)
        return;
    // The view's own connection has sorted the model by now.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void CTableView::setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth)
{
    m_columnSizes.insert(column, qMakePair(qMax(-1, minimumWidth), qMax(-1, maximumExtraWidth)));
}

QPair<int, int> CTableView::columnSizeParams(int column) const
{
    const auto it = m_columnSizes.constFind(column);
    if (it != m_columnSizes.constEnd())
        return *it;
    return m_columnSizes.value(-1, qMakePair(int(DefaultMinimumWidth), -1));
}

int CTableView::headerTextWidth(int column) const
{
    const QHeaderView *header = horizontalHeader();
    if (header == nullptr || model() == nullptr)
        return 0;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, 10000, header->height());
    option.orientation = Qt::Horizontal;
    option.section = column;
    option.text = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    option.fontMetrics = header->fontMetrics();
    if (option.text.isEmpty())
        return 0;
    // Room for the sort mark wherever a click on the header may sort.
    const QStyle::SubElement drawn = isSortingEnabled() ? QStyle::SE_HeaderArrow : QStyle::SE_HeaderLabel;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    return header->style()->subElementRect(drawn, &option, header).right() + 1 + margin;
}

int CTableView::columnsMinimumWidth() const
{
    const QHeaderView *header = horizontalHeader();
    int width = 0;
    for (int column = 0; header != nullptr && column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            width += qMax(0, columnSizeParams(column).first);
    return width;
}

void CTableView::setNarrowsToHeaders(bool on)
{
    m_narrowsToHeaders = on;
}

void CTableView::setColumnFitsContents(int column, bool on)
{
    if (column < 0 || on == m_contentColumns.contains(column))
        return;
    if (on)
        m_contentColumns.insert(column);
    else
        m_contentColumns.remove(column);
    watchContents();
    resizeColumns();
}

void CTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    watchContents();
}

void CTableView::watchContents()
{
    for (QMetaObject::Connection &connection : m_contentConnections)
        disconnect(connection);
    QAbstractItemModel *model = this->model();
    if (model == nullptr || m_contentColumns.isEmpty())
        return;
    const auto spread = [this] { scheduleContentsSpread(); };
    m_contentConnections[0] = connect(model, &QAbstractItemModel::rowsInserted, this, spread);
    m_contentConnections[1] = connect(model, &QAbstractItemModel::rowsRemoved, this, spread);
    m_contentConnections[2] = connect(model, &QAbstractItemModel::modelReset, this, spread);
    m_contentConnections[3] = connect(model, &QAbstractItemModel::layoutChanged, this, spread);
    m_contentConnections[4] = connect(model, &QAbstractItemModel::dataChanged, this,
                                      [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                          for (int column : qAsConst(m_contentColumns))
                                              if (column >= topLeft.column() && column <= bottomRight.column()) {
                                                  scheduleContentsSpread();
                                                  return;
                                              }
                                      });
}

void CTableView::scheduleContentsSpread()
{
    if (m_contentsSpreadPending)
        return;
    m_contentsSpreadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_contentsSpreadPending = false;
            resizeColumns();
        },
        Qt::QueuedConnection);
}

void CTableView::resizeColumns()
{
    if (!model())
        return;
    QHeaderView *header = horizontalHeader();
    int remaining = columnsWidth();
    // Where the columns' minimums do not fit, a table that allows it lets the columns that
    // may grow give way down to their header texts (the fixed ones keep their width: their
    // cells' editors need it); they share what is left up to their usual limits.
    QVector<QPair<int, int>> sizes(header->count());
    int usual = 0;
    for (int column = 0; column < header->count(); ++column) {
        const QPair<int, int> params = columnSizeParams(column);
        sizes[column] = qMakePair(qMax(0, params.first), params.second);
        if (!header->isSectionHidden(column))
            usual += sizes[column].first;
    }
    // Narrowed first down to what the header and the shown cells' texts need, so that every
    // text stays whole; where even that does not fit, down to the header texts. The columns
    // that fit their texts count with what their shown cells need: where the minimums fit
    // but leave them short (a box's long name in a list whose name column has room to spare),
    // the others narrow to their texts for them too.
    int contentShortfall = 0;
    for (int column : qAsConst(m_contentColumns))
        if (column < header->count() && !header->isSectionHidden(column))
            contentShortfall += qMax(0, qMax(shownCellsWidth(column), headerTextWidth(column)) - sizes.at(column).first);
    bool toHeaders = false;
    if (m_narrowsToHeaders && usual + contentShortfall > remaining) {
        const auto narrowTo = [&](bool withCells) {
            QVector<QPair<int, int>> narrowed = sizes;
            int sum = 0;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const int minimum = sizes.at(column).first;
                const int extra = sizes.at(column).second;
                int text = headerTextWidth(column);
                if (withCells && !m_contentColumns.contains(column))
                    text = qMax(text, shownCellsWidth(column));
                if (extra != 0 && text < minimum)
                    narrowed[column] = qMakePair(text, extra == -1 ? -1 : minimum + extra - text);
                sum += narrowed.at(column).first;
            }
            return qMakePair(narrowed, sum);
        };
        const auto whole = narrowTo(true);
        toHeaders = whole.second > remaining;
        sizes = toHeaders ? narrowTo(false).first : whole.first;
    }
    // What the minimums leave over goes first to the columns that fit their texts, as far as
    // their shown cells need (where the columns had to narrow to their headers, none is left
    // to give).
    int left = toHeaders ? 0 : remaining;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            left -= sizes.at(column).first;
    for (auto it = m_contentColumns.cbegin(); it != m_contentColumns.cend() && left > 0; ++it) {
        const int column = *it;
        if (column >= header->count() || header->isSectionHidden(column))
            continue;
        const int need = qMax(shownCellsWidth(column), headerTextWidth(column));
        const int add = qMin(need - sizes.at(column).first, left);
        if (add <= 0)
            continue;
        sizes[column].first += add;
        if (sizes.at(column).second > 0)
            sizes[column].second = qMax(0, sizes.at(column).second - add);
        left -= add;
    }
    // The widths worked out first and set where they change, so that a spread to the same
    // widths repaints nothing.
    QVector<int> widths(header->count(), 0);
    int open = header->count();
    bool firstPass = true;
    while (remaining > 0) {
        const int share = open > 0 ? remaining / open : 0;
        open = header->count();
        for (int column = header->count() - 1; column >= 0; --column) {
            if (header->isSectionHidden(column)) {
                --open;
                continue;
            }
            const QPair<int, int> params = sizes.at(column);
            const int minimum = params.first;
            const int limit = params.second == -1 ? INT_MAX : minimum + params.second;
            const int current = widths.at(column);
            int width = firstPass ? minimum : qMin(qMax(current + share, minimum), limit);
            if (share == 0) // the last pixels go to the last shown column that can take them
                width = qMin(width + remaining, limit);
            if (width != current) {
                widths[column] = width;
                remaining -= width - current;
            }
            if (width >= limit)
                --open;
        }
        if (share == 0)
            break;
        firstPass = false;
    }
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column) && widths.at(column) > 0 && widths.at(column) != columnWidth(column))
            setColumnWidth(column, widths.at(column));
}

int CTableView::shownCellsWidth(int column) const
{
    // The rows in view only (the toolkit's own measure reads up to a thousand rows, and every
    // row of a table not shown: a big rig's list at each change). Measured when shown.
    if (!isVisible() || model() == nullptr)
        return 0;
    // A table that has just got its size has not laid out its rows' area yet (a dialog's list
    // at its first show): the rows in view are those of its own height below the header.
    const int shownHeight = viewport()->height() > 0 ? viewport()->height()
                                                     : contentsRect().height()
                                                           - (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    if (shownHeight <= 0)
        return 0;
    const int first = qMax(0, rowAt(0));
    int last = rowAt(shownHeight - 1);
    if (last < 0)
        last = model()->rowCount(rootIndex()) - 1;
    const QStyleOptionViewItem option = viewOptions();
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row))
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        if (QAbstractItemDelegate *delegate = itemDelegate(index))
            widest = qMax(widest, delegate->sizeHint(option, index).width());
    }
    return widest;
}

void CTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (!m_contentColumns.isEmpty() || m_narrowsToHeaders)
        resizeColumns();
}

void CTableView::resizeEvent(QResizeEvent *event)
{
    resizeColumns();
    QTableView::resizeEvent(event);
}

void CTableView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateStyleSettings(qobject_cast<CQuorvelStyle *>(QApplication::style()));
    QTableView::changeEvent(event);
}

void CTableView::paintEvent(QPaintEvent *event)
{
    const int rowHeight = model() && model()->rowCount() > 0 ? this->rowHeight(0) : 0;
    const QRect area = event->rect();
    if (rowHeight > 0 && area.bottom() >= rowHeight) {
        // Row lines all the way down, below the last row too.
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Shadow));
        for (int y = rowHeight - 1; y <= area.bottom(); y += rowHeight)
            painter.drawLine(area.left(), y, area.right(), y);
    }
    QTableView::paintEvent(event);
}

void CTableView::updateRow(int row)
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        update(model()->index(row, column));
}

void CTableView::updateColumn(int column)
{
    // One strip of the viewport: only the rows in view are painted (a rig's worth of rows would
    // be measured one by one for the same area).
    if (!model() || column < 0 || column >= model()->columnCount(rootIndex()) || isColumnHidden(column)
        || model()->rowCount(rootIndex()) == 0)
        return;
    viewport()->update(QRect(columnViewportPosition(column), 0, columnWidth(column), viewport()->height()));
}

void CTableView::setHorizontalHeader(QHeaderView *header)
{
    if (QHeaderView *old = horizontalHeader())
        disconnect(old, &QHeaderView::sortIndicatorChanged, this, &CTableView::onSortingIndicatorChanged);
    QTableView::setHorizontalHeader(header);
    if (header)
        connect(header, &QHeaderView::sortIndicatorChanged, this, &CTableView::onSortingIndicatorChanged);
}

CTabItemDelegate *CTableView::tabItemDelegate(const QModelIndex &index) const
{
    for (QAbstractItemDelegate *delegate :
         { itemDelegateForColumn(index.column()), itemDelegateForRow(index.row()), itemDelegate() }) {
        if (auto *tab = qobject_cast<CTabItemDelegate *>(delegate))
            return tab;
    }
    return nullptr;
}

void CTableView::closePersistentEditor(const QModelIndex &index)
{
    if (CTabItemDelegate *delegate = tabItemDelegate(index))
        delegate->removeEditor(index);
    QTableView::closePersistentEditor(index);
}

bool CTableView::enabledAndEditable(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = model()->flags(index);
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable);
}

QModelIndex CTableView::findRangeItem(bool fromStart) const
{
    if (!model())
        return QModelIndex();
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    const int cells = rows * columns;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (int step = 0; step < cells; ++step) {
        const int position = fromStart ? step : cells - 1 - step;
        const int row = position / columns;
        const int inRow = position % columns;
        const QModelIndex index = model()->index(row, rightToLeft ? columns - 1 - inRow : inRow, rootIndex());
        if (enabledAndEditable(index))
            return index;
    }
    return QModelIndex();
}

void CTableView::setBackgroundRole(const QModelIndexList &selection, QPalette::ColorRole role,
                                   bool applySelectionState, bool selected)
{
    for (const QModelIndex &index : selection) {
        CTabItemDelegate *delegate = tabItemDelegate(index);
        QWidget *editor = delegate ? delegate->editorAt(index) : nullptr;
        if (!editor)
            continue;
        editor->setBackgroundRole(role);
        if (applySelectionState) {
            if (auto *delegateEditor = qobject_cast<CDelegateEditor *>(editor))
                delegateEditor->select(selected);
        }
    }
}

bool CTableView::editorHasFocus(const QModelIndex &index) const
{
    CTabItemDelegate *delegate = tabItemDelegate(index);
    auto *editor = delegate ? qobject_cast<CDelegateEditor *>(delegate->editorAt(index)) : nullptr;
    QWidget *control = editor ? editor->control() : nullptr;
    return control && control->hasFocus();
}

bool CTableView::stopsAt(const QModelIndex &index, CursorAction cursorAction) const
{
    CTabItemDelegate *delegate = tabItemDelegate(index);
    auto *editor = delegate ? qobject_cast<CDelegateEditor *>(delegate->editorAt(index)) : nullptr;
    if (!editor || !enabledAndEditable(index))
        return false;
    if (cursorAction == MoveLeft || cursorAction == MoveRight)
        return editor->delegateControl() == CDelegateEditor::DC_SingleButton;
    return editor->delegateControl() != CDelegateEditor::DC_None;
}

QModelIndex CTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex start = currentIndex();
    if (!model() || !start.isValid())
        return QModelIndex();
    bool focused = editorHasFocus(start);
    QModelIndex result;
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
    case MoveRight:
    case MoveNext: {
        const CursorAction step = (cursorAction == MoveLeft || cursorAction == MovePrevious) ? MovePrevious : MoveNext;
        // The search follows the visual order of the cells and ends where the base class
        // would wrap round (or not move at all): no wrap-around at the table's ends, and no
        // endless search where the first or last cells are hidden.
        const auto position = [this](const QModelIndex &index) {
            return qint64(verticalHeader()->visualIndex(index.row())) * model()->columnCount(rootIndex())
                   + horizontalHeader()->visualIndex(index.column());
        };
        for (QModelIndex previous = start;;) {
            const QModelIndex cell = QTableView::moveCursor(step, modifiers);
            if (!cell.isValid()
                || (step == MoveNext ? position(cell) <= position(previous) : position(cell) >= position(previous))) {
                break;
            }
            if (stopsAt(cell, cursorAction)) {
                result = cell;
                focused = true;
                break;
            }
            // Searching on from the cell moves the current index, not the selection.
            selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
            previous = cell;
        }
        if (!result.isValid())
            result = start;
        // The search left the current index where it stopped: put it back.
        selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
        break;
    }
    default:
        result = QTableView::moveCursor(cursorAction, modifiers);
        break;
    }
    if (!(modifiers & Qt::ShiftModifier) && focused && result.isValid()) {
        CTabItemDelegate *delegate = tabItemDelegate(result);
        auto *editor = delegate ? qobject_cast<CDelegateEditor *>(delegate->editorAt(result)) : nullptr;
        if (QWidget *control = editor ? editor->control() : nullptr) {
            control->setFocus();
            if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
                spin->selectAll();
            else if (auto *edit = qobject_cast<QLineEdit *>(control))
                edit->selectAll();
        }
    }
    return result;
}

} // namespace P7742::GUI
