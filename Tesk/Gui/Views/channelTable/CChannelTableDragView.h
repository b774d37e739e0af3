#pragma once

// CChannelTableDragView: the channel table that drags its selected channels as an XML list
// (MIME format "DeviceChannel", document type "DragData"); the group tree takes the drop.
// One drag of this class at a time.

#include "AChannelDragView.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace P7742::GUI::Views::ChannelTable {

class CChannelTableDragView : public AChannelDragView
{
    Q_OBJECT

public:
    explicit CChannelTableDragView(QWidget *parent = nullptr);

    // Also nothing when a row's key does not parse or its device is disabled.
    void startDrag() override;

    // The payload of the channels, in list order: rows whose device is missing are left
    // out; none at all when a key does not parse or a device is disabled.
    static std::optional<QByteArray> dragPayload(const QStringList &channelKeys);
};

} // namespace P7742::GUI::Views::ChannelTable
