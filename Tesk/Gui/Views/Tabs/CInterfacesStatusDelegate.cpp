// The interfaces table's status symbols.
#include "CInterfacesStatusDelegate.h"

#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

CInterfacesStatusDelegate::CInterfacesStatusDelegate(bool horizontalGridLine, QObject *parent)
    : CDeviceStatusDelegate(horizontalGridLine, parent)
{
}

QVector<CInterfacesStatusDelegate::StatusSymbol> CInterfacesStatusDelegate::interfaceSymbols(int flags)
{
    QVector<StatusSymbol> symbols;
    symbols.append({ CI_DeviceConnected, (flags & CInterfaceRecord::IS_Connected) != 0 });
    if (flags & (CInterfaceRecord::IS_HostNameConflict | CInterfaceRecord::IS_IpConflict))
        symbols.append({ CI_ConflictSymbol, false });
    if ((flags & CInterfaceRecord::IS_Open) && (flags & CInterfaceRecord::IS_Timeout))
        symbols.append({ CI_TimeoutSymbol, false });
    return symbols;
}

QPixmap CInterfacesStatusDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(index)
    return symbolsPixmap(interfaceSymbols(value.toInt()), option);
}

void CInterfacesStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    paintSymbols(painter, option, index, true);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
