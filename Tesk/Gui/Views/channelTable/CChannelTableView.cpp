// The channel table's default sort by column kind.
#include "CChannelTableView.h"

#include "CChannelTableModel.h"

namespace P7742::GUI::Views::ChannelTable {

CChannelTableView::CChannelTableView(QWidget *parent)
    : CTableView(parent)
{
}

void CChannelTableView::initSort()
{
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    int kind = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (!channels || !defaultSort(kind, order))
        return;
    applyDefaultSort(channels->findColumnByCCOL(ChannelColumn(kind)), order, kind != -1);
}

} // namespace P7742::GUI::Views::ChannelTable
