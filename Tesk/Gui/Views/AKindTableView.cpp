// The kind-ordered tables' default sort.
#include "AKindTableView.h"

#include "AKindRecordModel.h"

namespace P7742::GUI::Views {

AKindTableView::AKindTableView(QWidget *parent)
    : CTableView(parent)
{
}

AKindTableView::~AKindTableView() = default;

void AKindTableView::applyKindSort(const AKindRecordModel *model)
{
    int kind = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (!model || !defaultSort(kind, order))
        return;
    applyDefaultSort(model->positionOf(kind), order, kind != -1);
}

} // namespace P7742::GUI::Views
