// The channel lists' status symbols: the device's, and a channel's own fault.
#include "CChannelStatusDelegate.h"

#include "Controller/P7742Globals.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"

#include <algorithm>

namespace P7742::GUI::Views::ChannelTable {

CChannelStatusDelegate::CChannelStatusDelegate(bool horizontalGridLine, QObject *parent)
    : CDeviceStatusDelegate(horizontalGridLine, parent)
{
}

QVector<CChannelStatusDelegate::StatusSymbol> CChannelStatusDelegate::channelSymbols(int deviceStatus, bool channelFault)
{
    QVector<StatusSymbol> symbols = statusSymbols(deviceStatus & 0xFF);
    const bool marked = std::any_of(symbols.cbegin(), symbols.cend(), [](const StatusSymbol &symbol) {
        return symbol.iconKey == CI_Warning || symbol.iconKey == CI_DeviceConflict;
    });
    if (channelFault && !marked)
        symbols.append({ CI_Warning, false });
    return symbols;
}

QPixmap CChannelStatusDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    const bool fault = index.isValid() && index.data(CTR_ChannelFault).toBool();
    return symbolsPixmap(channelSymbols(value.toInt(), fault), option);
}

} // namespace P7742::GUI::Views::ChannelTable
