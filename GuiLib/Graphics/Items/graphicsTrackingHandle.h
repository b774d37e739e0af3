#pragma once
// One square handle of a selection tracker.

#include "TrackerTypes.h"
#include "penvik_global.h"

#include <QGraphicsRectItem>

namespace quorvel::Gui::Graphics::Items {

class AGraphicsSelectionTracker;

class PENVIK_EXPORT CGraphicsTrackingHandle : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 502 };

    CGraphicsTrackingHandle(TrackerHandle kind, AGraphicsSelectionTracker *tracker,
                            QGraphicsItem *parent);
    CGraphicsTrackingHandle(TrackerHandle kind, const QRectF &rect,
                            AGraphicsSelectionTracker *tracker, QGraphicsItem *parent);
    CGraphicsTrackingHandle(TrackerHandle kind, qreal x, qreal y, qreal w, qreal h,
                            AGraphicsSelectionTracker *tracker, QGraphicsItem *parent);

    int type() const override { return Type; }
    TrackerHandle kind() const { return m_kind; }
    TrackerMovingDirections moveDirections() const { return m_directions; }
    // Stores the directions and picks the cursor; the handle reacts to the mouse exactly when
    // the cursor is not the arrow.
    void setMoveDirections(TrackerMovingDirections directions);
    bool isActive() const { return m_active; }
    bool isLineHandle() const { return m_lineHandle; }
    void setLineHandle(bool on) { m_lineHandle = on; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void init();

    TrackerHandle m_kind;
    TrackerMovingDirections m_directions;
    QPointF m_lastPos;
    bool m_tracking = false;
    bool m_active = false;
    bool m_lineHandle = false;
    bool m_directionsSet = false;
    AGraphicsSelectionTracker *m_tracker;
};

} // namespace quorvel::Gui::Graphics::Items
