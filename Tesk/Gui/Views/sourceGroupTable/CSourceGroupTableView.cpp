// The source group tables' default sort by column kind.
#include "CSourceGroupTableView.h"

#include "ASourceGroupTableModel.h"

namespace P7742::GUI::Views::SourceGroupTable {

CSourceGroupTableView::CSourceGroupTableView(QWidget *parent)
    : AKindTableView(parent)
{
}

CSourceGroupTableView::~CSourceGroupTableView() = default;

void CSourceGroupTableView::initSort()
{
    applyKindSort(qobject_cast<const ASourceGroupTableModel *>(model()));
}

} // namespace P7742::GUI::Views::SourceGroupTable
