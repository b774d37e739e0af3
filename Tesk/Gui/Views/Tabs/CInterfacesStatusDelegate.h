#pragma once

// CInterfacesStatusDelegate: the interfaces table's "Status" cell: the connection symbol (on
// while connected), then the conflict symbol for a host name or IP conflict, then the time-out
// symbol while the interface is open and timed out, 5 pixels apart. Painted in every online
// mode; the row composition is the amplifier status delegate's.

#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CInterfacesStatusDelegate : public DeviceTable::CDeviceStatusDelegate
{
    Q_OBJECT

public:
    explicit CInterfacesStatusDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // value: the interface's state flags.
    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;

    // The symbols of the state flags, left to right.
    static QVector<StatusSymbol> interfaceSymbols(int flags);
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
