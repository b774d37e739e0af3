// The amplifier table's default sort by column kind.
#include "CDeviceTableView.h"

#include "CDevicesTableModel.h"

namespace P7742::GUI::Views::DeviceTable {

CDeviceTableView::CDeviceTableView(QWidget *parent)
    : AKindTableView(parent)
{
}

void CDeviceTableView::initSort()
{
    applyKindSort(qobject_cast<const CDevicesTableModel *>(model()));
}

} // namespace P7742::GUI::Views::DeviceTable
