#pragma once
// The canvas of a user remote view and of the large EQ view: the editable item view with its
// design resolution, background, zoom requests, the reaction to data-model changes, the
// geometry written back, target checks, the conversion of items into the application's own
// classes when their function changes, drag and drop, the clipboard and item tracking.

#include "CAutoScrollTimer.h"
#include "CRemoteItemView.h"
#include "CTrackingInfo.h"
#include "RemoteViewSteps.h"

#include <QDrag>
#include <QKeySequence>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class QDropEvent;
class QGestureEvent;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsRemoteItemMimeData;
}

namespace P7742::GUI::Views::RemoteView {

class CRemoteViewContentWidget : public CRemoteItemView
{
    Q_OBJECT
    Q_PROPERTY(qulonglong viewId READ viewId)
    Q_PROPERTY(QSize resolution READ resolution WRITE setResolution)

public:
    CRemoteViewContentWidget(quint64 viewId, QWidget *parent = nullptr);
    ~CRemoteViewContentWidget() override;

    QSize resolution() const { return m_resolution; }
    // A size with a side not above 0 is ignored; otherwise the scene becomes (0, 0, size).
    void setResolution(const QSize &size);

    // Converts *item into the class its key calls for; true when it was replaced (the
    // pointer then points at the new item).
    bool checkForControlReplacement(const CKey &key, CControlData **item);
    void onRemoteItemFunctionKeyChanged(CControlData **item, const CKey &key);
    // Whether the target of a function key exists in the project.
    bool keyExists(const CKey *key, RemoteControlType type) const;
    void fillItem(CControlData **item, const CRemoteControlRecord *record) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes, QVariant extra) override;
    void onRemoteItemChanged(quint64 uniqueId, quint64 changes);
    void connectItemSignals(QObject *item, bool connect) override;

    // Clipboard: copy (and with cut remove) the selected items; paste copies of the
    // clipboard's items as one undo step.
    void copy(bool cut);
    void paste();
    // Every item of the list has a twin in the scene (same type and rectangle).
    bool itemsExist(const QList<CControlData *> &items) const;
    using CRemoteItemView::connectItemSignals;

    // Drag and drop. How a drag of the canvas runs: given the prepared drag with its
    // supported and default actions, the action it ended with (QDrag::exec by default).
    using DragRunner = std::function<Qt::DropAction(QDrag *drag, Qt::DropActions supported,
                                                    Qt::DropAction defaultAction)>;
    // Replaces how drags run for every canvas (an empty function restores QDrag::exec);
    // answers the previous one.
    static DragRunner setDragRunner(DragRunner runner);
    // Runs a drag the installed way (the group tree's drags run through it too).
    static Qt::DropAction runDrag(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction);
    // Drags the item together with the rest of the selection; the drop action, 0 when
    // nothing was dragged (operate mode, a drag already running, not a remote item).
    Qt::DropAction drag(QGraphicsItem *item, const QPointF &scenePos);
    // Moves the live items a payload names along with point (scene), keeping the group
    // inside the design area; with pushUndo as one undo step.
    void positionDragItems(const quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload,
                           const QPoint &point, bool pushUndo);
    // Where a viewport point lies against the border (ViewportRegion flags).
    int viewportRegions(const QPoint &pos) const;
    // The drag this canvas runs, null when none.
    QDrag *runningDrag() const { return m_drag; }
    // The interval of the drag auto-scroll timer; 0 when there is none.
    int dragAutoScrollInterval() const { return m_dragAutoScroll.interval(); }

Q_SIGNALS:
    void requestViewZoomChange(QKeySequence::StandardKey key);
    void droppedRemoteItemCopy();

public Q_SLOTS:
    void onDeviceChannelChanged(QVariant id, qulonglong changes);
    // An item asks to be dragged; the drop action goes to *ret when given.
    void onDragRequest(QPointF scenePos, Qt::DropAction *ret);
    // Removes the selected items as one undo step.
    void removeSelectedItems();

    // The tracking in progress (a move or resize by a tracker handle); null when none.
    const CTrackingInfo *trackingInfo() const { return m_trackingInfo.get(); }

protected Q_SLOTS:
    void onDragAutoScrollTimeout();
    void onItemRectChanged(qulonglong uniqueId, QRectF newRect);
    void onTrackingAutoScrollTimeout();
    void onTrackingFinished(qulonglong itemId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                            QPointF pos) override;
    void onTrackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                          quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &r) override;

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    virtual bool gestureEvent(QGestureEvent *event);

private:
    // The channel-strip class the channel's setup calls for; false when nothing changes.
    bool replaceChannelStrip(const CKey &key, CControlData **item);
    void bindEq(CControlData *item, const QString &propertyName);

    void endTracking();

    // The item with its function-key text (of a control item's record) into a payload.
    void appendToPayload(quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload,
                         const CControlData *item) const;
    // A copy of a payload item with a new unique id; a function key that does not parse, or
    // whose device, group, snapshot or view is not in the project, is cleared.
    std::unique_ptr<CControlData> makeCopy(const CControlData *source) const;
    // Whether a drag event comes from this canvas's own drag.
    bool isOwnDrag(const QDropEvent *event) const;
    // The copy action when the event's scene position lies in the design area, else none.
    Qt::DropAction copyActionAt(const QPoint &viewportPos) const;
    // One undo step adding the copies, with the selection that undoing it brings back; without
    // undo manager the copies are added without undo step. Whether there was a project to add
    // them to and anything to add.
    bool pushAddCommand(const QList<CControlData *> &copies, const QList<quint64> &selection);
    // Adds copies of the payload's items at the drop point; whether any were added.
    bool dropCopies(const quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload,
                    const QPoint &scenePos);

    QSize m_resolution { -1, -1 };
    QPointer<QDrag> m_drag;
    CAutoScrollTimer m_dragAutoScroll;
    // Where the running drag last was (viewport coordinates).
    QPoint m_dragCursor;
    std::unique_ptr<CTrackingInfo> m_trackingInfo;
    CPinchZoomSteps m_pinch;
};

} // namespace P7742::GUI::Views::RemoteView
