#pragma once

// CServicePortsStatusDelegate: the Status column: connected (1), disconnected with the
// timeout symbol (3), or disconnected, drawn online and offline alike.

#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CServicePortsStatusDelegate : public DeviceTable::CDeviceStatusDelegate
{
public:
    explicit CServicePortsStatusDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;

    // The symbols of a port status, left to right.
    static QVector<StatusSymbol> portSymbols(int status);

    // Online and offline alike.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
