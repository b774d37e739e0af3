// The record model's sorts: each row's text as a collation key, kept per row between sorts,
// and the rows put in order by a merge of those that stand in order already with the others.
#include "ARecordModel.h"

#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <numeric>

namespace P7742::GUI {

void ARecordModel::CSortKeys::forget()
{
    m_keyed.clear();
    m_column = -1;
}

void ARecordModel::CSortKeys::removeRows(int row, int count)
{
    const int kept = int(m_keyed.size());
    if (row >= kept)
        return;
    const int end = std::min(kept, row + count);
    m_keyed.erase(m_keyed.begin() + row, m_keyed.begin() + end);
}

void ARecordModel::CSortKeys::insertRows(int row)
{
    if (row < int(m_keyed.size()))
        m_keyed.erase(m_keyed.begin() + row, m_keyed.end());
}

std::vector<ARecordModel::CSortKeys::CKeyedText> ARecordModel::CSortKeys::take(int rows,
                                                                               const std::function<QString(int row)> &text,
                                                                               bool trusted)
{
    // The keys compare as the locale-aware compare of their texts does, without collating both
    // texts again at every comparison of the sort.
    const QCollator collator(QLocale::system().collation());
    const QString locale = collator.locale().name();
    if (m_locale != locale) {
        m_keyed.clear();
        m_locale = locale;
    }
    std::vector<CKeyedText> keys;
    keys.reserve(std::size_t(rows));
    m_read = 0;
    for (int row = 0; row < rows; ++row) {
        if (trusted && row < int(m_keyed.size())) {
            keys.push_back(std::move(m_keyed[std::size_t(row)]));
            continue;
        }
        ++m_read;
        QString rowText = text(row);
        if (row < int(m_keyed.size()) && m_keyed[std::size_t(row)].text == rowText) {
            keys.push_back(std::move(m_keyed[std::size_t(row)]));
            continue;
        }
        QCollatorSortKey key = collator.sortKey(rowText);
        keys.push_back({ std::move(rowText), std::move(key) });
    }
    m_keyed.clear();
    return keys;
}

void ARecordModel::CSortKeys::keep(std::vector<CKeyedText> &keys, const QVector<int> &newOrder)
{
    m_keyed.reserve(keys.size());
    for (const int oldRow : newOrder)
        m_keyed.push_back(std::move(keys[std::size_t(oldRow)]));
}

void ARecordModel::sortRows(Qt::SortOrder order, const std::function<QString(int row)> &text,
                            const std::function<void(const QVector<int> &newOrder)> &reorder)
{
    CSortKeys fresh;
    sortRowsKeyed(order, text, reorder, fresh);
}

void ARecordModel::sortRowsKeyed(Qt::SortOrder order, const std::function<QString(int row)> &text,
                                 const std::function<void(const QVector<int> &newOrder)> &reorder, CSortKeys &kept)
{
    const int rows = rowCount();
    if (rows < 2)
        return;
    std::vector<CSortKeys::CKeyedText> keys = kept.take(rows, text, kept.m_trusted);
    QVector<int> newOrder(rows);
    std::iota(newOrder.begin(), newOrder.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    const auto before = [&keys, ascending](int a, int b) {
        const int compared = keys[std::size_t(a)].key.compare(keys[std::size_t(b)].key);
        return ascending ? compared < 0 : compared > 0;
    };
    // The rows in order already (a sorted table with rows appended) stay a run; the others are
    // sorted alone and merged in. Both are stable and the run holds the first rows, so the
    // order is that of a stable sort of every row.
    int inOrder = 1;
    while (inOrder < rows && !before(inOrder, inOrder - 1))
        ++inOrder;
    const bool moves = inOrder < rows;
    if (moves) {
        std::stable_sort(newOrder.begin() + inOrder, newOrder.end(), before);
        std::inplace_merge(newOrder.begin(), newOrder.begin() + inOrder, newOrder.end(), before);
    }
    kept.keep(keys, newOrder);
    if (moves || !m_layoutOnlyWhenMoved)
        applyOrder(moves ? newOrder : QVector<int>(), reorder);
}

void ARecordModel::applyOrder(const QVector<int> &newOrder, const std::function<void(const QVector<int> &newOrder)> &reorder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    if (!newOrder.isEmpty()) {
        const QModelIndexList persistent = persistentIndexList();
        QVector<int> newRowOf(newOrder.count());
        for (int position = 0; position < newOrder.count(); ++position)
            newRowOf[newOrder.at(position)] = position;
        reorder(newOrder);
        QModelIndexList moved;
        moved.reserve(persistent.count());
        for (const QModelIndex &index : persistent)
            moved << this->index(newRowOf.value(index.row(), index.row()), index.column());
        changePersistentIndexList(persistent, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ARecordModel::sort(int column, Qt::SortOrder order)
{
    if (m_sortKeys.m_column != column)
        m_sortKeys.forget();
    m_sortKeys.m_column = column;
    sortRowsKeyed(
        order, [this, column](int row) { return sortingString(row, column); },
        [this](const QVector<int> &newOrder) {
            QStringList ids;
            ids.reserve(newOrder.count());
            for (const int oldRow : newOrder)
                ids << m_ids.at(oldRow);
            m_ids = ids;
            reorderRowIndex(newOrder);
        },
        m_sortKeys);
}

void ARecordModel::resort(int column, Qt::SortOrder order, bool keptRowsAsSorted)
{
    const QScopedValueRollback<bool> quiet(m_layoutOnlyWhenMoved, true);
    const QScopedValueRollback<bool> trusted(m_sortKeys.m_trusted, keptRowsAsSorted);
    sort(column, order);
}

} // namespace P7742::GUI
