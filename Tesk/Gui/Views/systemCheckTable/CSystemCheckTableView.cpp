// The system check table's default sort and column sizes.
#include "CSystemCheckTableView.h"

#include "Gui/Views/channelTable/CChannelTableModel.h"

namespace P7742::GUI::Views::SystemCheckTable {

CSystemCheckTableView::CSystemCheckTableView(QWidget *parent)
    : ANoiseGenChannelTableView(parent)
{
}

CSystemCheckTableView::~CSystemCheckTableView() = default;

void CSystemCheckTableView::initSort()
{
    const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(model());
    if (!channels)
        return;
    applyDefaultSort(channels->findColumnByCCOL(ChannelTable::CCOL_Name), Qt::AscendingOrder, true);
}

void CSystemCheckTableView::setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth)
{
    CTableView::setColumnSizeParams(column, minimumWidth, maximumExtraWidth);
    resizeColumns();
}

} // namespace P7742::GUI::Views::SystemCheckTable
