// The source group tables' default sort by column kind.
#include "CSourceGroupTableView.h"

#include "ASourceGroupTableModel.h"

namespace P7742::GUI::Views::SourceGroupTable {

CSourceGroupTableView::CSourceGroupTableView(QWidget *parent)
    : CTableView(parent)
{
}

CSourceGroupTableView::~CSourceGroupTableView() = default;

void CSourceGroupTableView::initSort()
{
    const auto *groups = qobject_cast<const ASourceGroupTableModel *>(model());
    int kind = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (!groups || !defaultSort(kind, order))
        return;
    applyDefaultSort(groups->findColumnBySGCOL(SourceGroupColumn(kind)), order);
}

} // namespace P7742::GUI::Views::SourceGroupTable
