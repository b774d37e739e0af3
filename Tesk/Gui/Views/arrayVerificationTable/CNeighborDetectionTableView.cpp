// The array-verification table's default sort and column sizes.
#include "CNeighborDetectionTableView.h"

#include "Gui/Views/channelTable/CChannelTableModel.h"

namespace P7742::GUI::Views::DeviceChannelTable {

using ChannelTable::CChannelTableModel;
using ChannelTable::CCOL_NominalPosition;

CNeighborDetectionTableView::CNeighborDetectionTableView(QWidget *parent)
    : ANoiseGenChannelTableView(parent)
{
}

CNeighborDetectionTableView::~CNeighborDetectionTableView() = default;

void CNeighborDetectionTableView::initSort()
{
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    if (!channels)
        return;
    applyDefaultSort(channels->findColumnByCCOL(CCOL_NominalPosition), Qt::AscendingOrder, true);
}

void CNeighborDetectionTableView::setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth)
{
    CTableView::setColumnSizeParams(column, minimumWidth, maximumExtraWidth);
    resizeColumns();
}

} // namespace P7742::GUI::Views::DeviceChannelTable
