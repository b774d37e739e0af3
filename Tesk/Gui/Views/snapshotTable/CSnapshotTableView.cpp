// The snapshot table's default sort by column kind.
#include "CSnapshotTableView.h"

#include "CSnapshotTableModel.h"

namespace P7742::GUI::Views::SnapshotTable {

CSnapshotTableView::CSnapshotTableView(QWidget *parent)
    : AKindTableView(parent)
{
}

CSnapshotTableView::~CSnapshotTableView() = default;

void CSnapshotTableView::initSort()
{
    applyKindSort(qobject_cast<const CSnapshotTableModel *>(model()));
}

} // namespace P7742::GUI::Views::SnapshotTable
