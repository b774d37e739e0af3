// The amplifier table's default sort by column kind.
#include "CDeviceTableView.h"

#include "CDevicesTableModel.h"

namespace P7742::GUI::Views::DeviceTable {

CDeviceTableView::CDeviceTableView(QWidget *parent)
    : AKindTableView(parent)
{
    // An amplifier's row is one line: a long interface name ("can-amp-sim-TCP-SERVER-41081")
    // is shortened in its cell, never wrapped into lines that run over the next row.
    setWordWrap(false);
}

void CDeviceTableView::initSort()
{
    applyKindSort(qobject_cast<const CDevicesTableModel *>(model()));
}

} // namespace P7742::GUI::Views::DeviceTable
