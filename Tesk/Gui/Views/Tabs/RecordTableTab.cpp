// The record-table tabs' shared row and selection parts.
#include "Gui/Views/Tabs/RecordTableTab.h"

#include "Gui/CTableView.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace P7742::GUI::Views::Tabs::RecordTableTab {

bool appendRow(CTableView *table, ARecordModel *model, const QString &id)
{
    if (!table || !model || !model->insertRowsEx(model->rowCount(), 1, { id }))
        return false;
    if (table->isSortingEnabled()) {
        const QHeaderView *header = table->horizontalHeader();
        table->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    }
    return true;
}

bool removeRow(ARecordModel *model, const QString &id)
{
    if (!model)
        return false;
    const int row = model->rowOfUniqueId(id);
    return row < 0 || model->removeRows(row, 1);
}

void appendSelectedIds(const QAbstractItemView *view, const ARecordModel *model, QList<QVariant> &items)
{
    if (!view || !view->selectionModel() || !model)
        return;
    for (const QModelIndex &index : view->selectionModel()->selectedRows(0))
        items << QVariant(model->uniqueId(index.row()));
}

void clearSelection(const QAbstractItemView *view)
{
    if (view && view->selectionModel())
        view->selectionModel()->clear();
}

} // namespace P7742::GUI::Views::Tabs::RecordTableTab
