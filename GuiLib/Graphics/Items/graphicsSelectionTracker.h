#pragma once
// The edit-mode frame of handles around a selected item. It never changes the item: it reports
// the rectangle the user drags to, and the item's view applies it.

#include "TrackerTypes.h"
#include "penvik_global.h"

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

class QGraphicsItem;

namespace quorvel::Gui::Graphics::Items {

class CGraphicsTrackingHandle;

class PENVIK_EXPORT AGraphicsSelectionTracker : public QObject
{
    Q_OBJECT
public:
    AGraphicsSelectionTracker(QGraphicsItem *item, TrackerHandles handles,
                              TrackerMovingDirections directions, Qt::PenStyle penStyle, int value);
    ~AGraphicsSelectionTracker() override;

    // Bounds of a resized rectangle; the item data writes them directly.
    QSizeF m_maximumSize;
    QSizeF m_minimumSize;

    virtual QRectF handleRect(TrackerHandle handle, bool sceneCoordinates) const = 0;
    virtual void updateHandlePositions();
    virtual void updateMoveDirections(TrackerMovingDirections directions);
    virtual void createHandles() = 0;
    virtual void trackFinished(TrackerHandle handle, QPointF pos);
    virtual void trackMoving(TrackerHandle handle, QPointF pos) = 0;
    virtual void trackStarting(TrackerHandle handle, QPointF pos);

    void determineLimits();
    CGraphicsTrackingHandle *handle(TrackerHandle kind) const;
    int indexOfHandle(const CGraphicsTrackingHandle *handle) const;
    void setBrush(const QBrush &brush);
    void setPen(const QPen &pen);
    QBrush brush() const { return m_brush; }
    QPen pen() const { return m_pen; }
    int handleSize() const { return m_handleSize; }
    void setHandleSize(int size);
    void setParentItem(QGraphicsItem *item);
    void setVisible(bool visible);
    void destroyHandles();
    bool handlesCreated() const { return m_handlesCreated; }
    QGraphicsItem *trackedItem() const { return m_item; }
    TrackerHandles wantedHandles() const { return m_handles; }
    TrackerMovingDirections movingDirections() const { return m_directions; }
    TrackerHandle activeHandle() const { return m_activeHandle; }
    QPointF grabOffset() const { return m_grabOffset; }

Q_SIGNALS:
    void aboutToChangeRect(QRectF &newRect);
    void rectChanged(QRectF &newRect);
    void trackingFinished(quorvel::Gui::Graphics::Items::TrackerHandle h, QPointF pos);
    void trackingHandle(quorvel::Gui::Graphics::Items::TrackerHandle h,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &newRect);

protected:
    // A visible handle of the kind in the slot, child of the tracked item, in the tracker's
    // pen and brush.
    CGraphicsTrackingHandle *makeHandle(int slot, TrackerHandle kind, bool lineHandle);
    // Calls f with every existing handle.
    template<typename F> void forEachHandle(F f) const
    {
        for (CGraphicsTrackingHandle *h : m_handleItems)
            if (h)
                f(h);
    }

    QVector<CGraphicsTrackingHandle *> m_handleItems;
    int m_handleSize = 8;
    bool m_handlesCreated = false;
    QPointF m_grabOffset;
    Qt::PenStyle m_penStyle;
    int m_value;
    QGraphicsItem *m_item;
    TrackerHandles m_handles;
    TrackerMovingDirections m_directions;
    QBrush m_brush;
    QPen m_pen;
    TrackerHandle m_activeHandle = TH_None;
    QPointF m_startPoint;
};

// Eight handles around the item's rectangle.
class PENVIK_EXPORT CGraphicsSelectionTrackerRect : public AGraphicsSelectionTracker
{
    Q_OBJECT
public:
    CGraphicsSelectionTrackerRect(QGraphicsItem *item, TrackerHandles handles,
                                  TrackerMovingDirections directions, Qt::PenStyle penStyle,
                                  int value);

    QRectF handleRect(TrackerHandle handle, bool sceneCoordinates) const override;
    void createHandles() override;
    void trackMoving(TrackerHandle handle, QPointF pos) override;
};

// Two handles on the end points of a line item.
class PENVIK_EXPORT CGraphicsSelectionTrackerLine : public AGraphicsSelectionTracker
{
    Q_OBJECT
public:
    CGraphicsSelectionTrackerLine(QGraphicsItem *item, TrackerHandles handles,
                                  TrackerMovingDirections directions);

    QRectF handleRect(TrackerHandle handle, bool sceneCoordinates) const override;
    void updateHandlePositions() override;
    void createHandles() override;
    void trackMoving(TrackerHandle handle, QPointF pos) override;
};

} // namespace quorvel::Gui::Graphics::Items
