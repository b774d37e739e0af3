// The amplifier table's default sort by column kind.
#include "CDeviceTableView.h"

#include "CDevicesTableModel.h"

namespace P7742::GUI::Views::DeviceTable {

CDeviceTableView::CDeviceTableView(QWidget *parent)
    : CTableView(parent)
{
}

void CDeviceTableView::initSort()
{
    const auto *devices = qobject_cast<const CDevicesTableModel *>(model());
    int kind = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (!devices || !defaultSort(kind, order))
        return;
    applyDefaultSort(devices->findColumnByACOL(AmplifierColumn(kind)), order);
}

} // namespace P7742::GUI::Views::DeviceTable
