#pragma once

// CRemoteControlDragButton: a palette button of one remote-control item type. A click adds a
// fresh item of the type to the active remote view at its first free place (one undo step);
// a left press armed in an allowed mode and a move that leaves the button by the start-drag
// distance drags one fresh item as "GraphicsRemoteControls" data. One drag at a time.

#include "CTabContentButton.h"
#include "types/RemoteControlTypes.h"

class QMimeData;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsRemoteItemMimeData;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemoteControlDragButton : public CTabContentButton
{
    Q_OBJECT

public:
    explicit CRemoteControlDragButton(QWidget *parent = nullptr);
    CRemoteControlDragButton(const QString &text, QWidget *parent = nullptr);
    CRemoteControlDragButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    CRemoteControlDragButton(quorvel::Gui::RemoteControlType type, const QIcon &icon, const QString &text,
                             QWidget *parent = nullptr);

    quorvel::Gui::RemoteControlType itemType() const { return m_itemType; }
    void setItemType(quorvel::Gui::RemoteControlType type) { m_itemType = type; }
    // The armed press point; (0, 0) when no drag is armed.
    QPoint dragStartPosition() const { return m_dragStartPosition; }

    // Runs the drag; the drop action (0: no drop or no drag, 1: copy).
    virtual int startDrag();

    // The drag's payload: one fresh item of the type (external drag, edit mode, colour index 5),
    // the hot-spot item, with the drag start at its centre; false when no item can be made.
    static bool fillDragPayload(quorvel::Gui::RemoteControlType type,
                                quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload);
    // Whether the operation mode lets the docks add or drag items: 0 and 1, and 2 with an
    // editable active view; the mode compared unsigned, so the unset mode refuses.
    static bool itemCreationAllowed();

protected slots:
    virtual void onClicked();

protected:
    // Runs the platform drag of the data with the copy action: QDrag::exec.
    virtual int execDrag(QMimeData *data);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *) override {}
    void dragMoveEvent(QDragMoveEvent *) override {}
    void dropEvent(QDropEvent *) override {}

private:
    void init(quorvel::Gui::RemoteControlType type);

    QPoint m_dragStartPosition;
    quorvel::Gui::RemoteControlType m_itemType = quorvel::Gui::RCT_Unknown;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
