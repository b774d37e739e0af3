#pragma once

// CChannelTableDragRemoteItemView: the channel table that drags its selected channels as
// channel strips (MIME format "GraphicsRemoteControls") onto a remote view, one below the
// other with the user's vertical spacing. Takes no drops; rows that cannot be selected leave
// the selection as it is. One drag of this class at a time.

#include "AChannelDragView.h"

namespace quorvel::Gui::Graphics::Items {
class CGraphicsRemoteItemMimeData;
}

namespace P7742::GUI::Views::ChannelTable {

class CChannelTableDragRemoteItemView : public AChannelDragView
{
    Q_OBJECT

public:
    explicit CChannelTableDragRemoteItemView(QWidget *parent = nullptr);

    void startDrag() override;

    // Fills payload with one channel strip per key, item i (unique id i) at
    // (0, i * (spacing + strip height)); the first is the hot spot, the start (0, 0).
    static void fillPayload(const QStringList &channelKeys, int spacing,
                            quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload);
    // The "UserPreferences/GraphicsSpaceVer" setting; the style's vertical layout spacing
    // without it.
    int verticalSpacing() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace P7742::GUI::Views::ChannelTable
