#pragma once

// CNeighborDetectionDelegate: the array-verification table's cells: a marked row's cells on
// the attention colour (selected or not), the status column as device status symbols, the
// others as plain table cells.

#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"

namespace P7742::GUI::Views::DeviceChannelTable {

class CNeighborDetectionDelegate : public DeviceTable::CDeviceStatusDelegate
{
    Q_OBJECT

public:
    explicit CNeighborDetectionDelegate(bool drawGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The option's palette for a cell of a row with or without attention.
    static QPalette cellPalette(const QStyleOptionViewItem &option, bool attention);
};

} // namespace P7742::GUI::Views::DeviceChannelTable
