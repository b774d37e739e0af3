#pragma once

// CChannelTableDragView: the channel table that drags its selected channels as an XML list
// (MIME format "DeviceChannel", document type "DragData"); the group tree takes the drop.
// One drag of this class at a time.

#include "CChannelTableView.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace P7742::GUI::Views::ChannelTable {

class CChannelTableDragView : public CChannelTableView
{
    Q_OBJECT

public:
    explicit CChannelTableDragView(QWidget *parent = nullptr);

    using CChannelTableView::startDrag;
    // Drags the selected rows when the mode and the active view allow it; nothing while a
    // drag of this class runs, without a selection, or when a row's key does not parse or
    // its device is disabled.
    virtual void startDrag();

    // The payload of the channels, in list order: rows whose device is missing are left
    // out; none at all when a key does not parse or a device is disabled.
    static std::optional<QByteArray> dragPayload(const QStringList &channelKeys);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Starts the drag at the start distance; never handed on (no drag selection).
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition;
};

} // namespace P7742::GUI::Views::ChannelTable
