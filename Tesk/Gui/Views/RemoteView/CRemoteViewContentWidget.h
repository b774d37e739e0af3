#pragma once
// The canvas of a user remote view and of the large EQ view: the editable item view with its
// design resolution, background, zoom requests, the reaction to data-model changes, the
// geometry written back, target checks and the conversion of items into the application's
// own classes when their function changes.

#include "CRemoteItemView.h"
#include "CTrackingInfo.h"
#include "RemoteViewSteps.h"

#include <QKeySequence>
#include <QSize>

#include <memory>

class QGestureEvent;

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

Q_SIGNALS:
    void requestViewZoomChange(QKeySequence::StandardKey key);
    void droppedRemoteItemCopy();

public Q_SLOTS:
    void onDeviceChannelChanged(QVariant id, qulonglong changes);
    // Removes the selected items as one undo step.
    void removeSelectedItems();

    // The tracking in progress (a move or resize by a tracker handle); null when none.
    const CTrackingInfo *trackingInfo() const { return m_trackingInfo.get(); }

protected Q_SLOTS:
    void onItemRectChanged(qulonglong uniqueId, QRectF newRect);
    void onTrackingAutoScrollTimeout();
    void onTrackingFinished(qulonglong itemId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                            QPointF pos) override;
    void onTrackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                          quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &r) override;

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    virtual bool gestureEvent(QGestureEvent *event);

private:
    // The channel-strip class the channel's setup calls for; false when nothing changes.
    bool replaceChannelStrip(const CKey &key, CControlData **item);
    void bindEq(CControlData *item, const QString &propertyName);

    void endTracking();

    QSize m_resolution { -1, -1 };
    std::unique_ptr<CTrackingInfo> m_trackingInfo;
    CPinchZoomSteps m_pinch;
};

} // namespace P7742::GUI::Views::RemoteView
