// The Tarvex slot table's default sort by column kind.
#include "CTarvexSlotTableView.h"

#include "CTarvexSlotTableModel.h"

namespace P7742::GUI::Views::TarvexSlotTable {

CTarvexSlotTableView::CTarvexSlotTableView(QWidget *parent)
    : AKindTableView(parent)
{
}

CTarvexSlotTableView::~CTarvexSlotTableView() = default;

void CTarvexSlotTableView::initSort()
{
    applyKindSort(qobject_cast<const CTarvexSlotTableModel *>(model()));
}

} // namespace P7742::GUI::Views::TarvexSlotTable
