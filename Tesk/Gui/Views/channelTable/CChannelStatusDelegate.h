#pragma once

// CChannelStatusDelegate: a channel list's "Status" cell: its device's status symbols, and the
// warning symbol after them while the channel itself reports a fault (channel error or
// protection lit), so a faulty channel of a connected amplifier is not shown as all well.

#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"

namespace P7742::GUI::Views::ChannelTable {

class CChannelStatusDelegate : public DeviceTable::CDeviceStatusDelegate
{
    Q_OBJECT

public:
    explicit CChannelStatusDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    // value: the device's status word; the index's CTR_ChannelFault says the channel's fault.
    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;

    // The device's symbols, then the warning symbol for a channel fault unless a warning or a
    // conflict symbol stands there already.
    static QVector<StatusSymbol> channelSymbols(int deviceStatus, bool channelFault);
};

} // namespace P7742::GUI::Views::ChannelTable
