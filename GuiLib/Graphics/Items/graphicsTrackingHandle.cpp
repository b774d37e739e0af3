#include "graphicsTrackingHandle.h"

#include "graphicsSelectionTracker.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>

namespace quorvel::Gui::Graphics::Items {

namespace {

// The cursor of a handle by its kind and by the class of the directions it may move in.
enum DirectionClass { DC_All, DC_Both, DC_HorizontalOnly, DC_VerticalOnly, DC_None, DC_Count };

struct CursorRow
{
    int kinds;
    Qt::CursorShape shape[DC_Count];
};

constexpr CursorRow cursorTable[] = {
    { TH_TopLeft | TH_BottomRight,
      { Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
        Qt::ArrowCursor } },
    { TH_TopRight | TH_BottomLeft,
      { Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
        Qt::ArrowCursor } },
    { TH_Top | TH_Bottom,
      { Qt::SizeVerCursor, Qt::SizeVerCursor, Qt::ArrowCursor, Qt::SizeVerCursor,
        Qt::ArrowCursor } },
    { TH_Right | TH_Left,
      { Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::ArrowCursor,
        Qt::ArrowCursor } },
};

DirectionClass directionClass(TrackerMovingDirections d)
{
    if (d == TMD_All || d.testFlag(TMD_KeepAspectRatio))
        return DC_All;
    const bool horizontal = d & TMD_Horizontal;
    const bool vertical = d & TMD_Vertical;
    if (horizontal && vertical)
        return DC_Both;
    if (horizontal)
        return DC_HorizontalOnly;
    return vertical ? DC_VerticalOnly : DC_None;
}

} // namespace

CGraphicsTrackingHandle::CGraphicsTrackingHandle(TrackerHandle kind,
                                                 AGraphicsSelectionTracker *tracker,
                                                 QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_kind(kind)
    , m_tracker(tracker)
{
    init();
}

CGraphicsTrackingHandle::CGraphicsTrackingHandle(TrackerHandle kind, const QRectF &rect,
                                                 AGraphicsSelectionTracker *tracker,
                                                 QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
    , m_kind(kind)
    , m_tracker(tracker)
{
    init();
}

CGraphicsTrackingHandle::CGraphicsTrackingHandle(TrackerHandle kind, qreal x, qreal y, qreal w,
                                                 qreal h, AGraphicsSelectionTracker *tracker,
                                                 QGraphicsItem *parent)
    : QGraphicsRectItem(x, y, w, h, parent)
    , m_kind(kind)
    , m_tracker(tracker)
{
    init();
}

void CGraphicsTrackingHandle::init()
{
    setData(1, 5);
}

void CGraphicsTrackingHandle::setMoveDirections(TrackerMovingDirections directions)
{
    if (m_directionsSet && directions == m_directions)
        return;
    m_directionsSet = true;
    m_directions = directions;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_lineHandle && (m_kind == TH_Right || m_kind == TH_Left)) {
        shape = Qt::SizeBDiagCursor;
    } else if (m_kind == TH_Move) {
        shape = m_active ? Qt::SizeAllCursor : Qt::ArrowCursor;
    } else {
        for (const CursorRow &row : cursorTable)
            if (row.kinds & m_kind)
                shape = row.shape[directionClass(directions)];
    }
    setCursor(shape);
    m_active = shape != Qt::ArrowCursor;
}

void CGraphicsTrackingHandle::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_tracker || !m_active) {
        event->ignore();
        return;
    }
    m_tracker->trackStarting(m_kind, event->scenePos());
    m_tracking = true;
    m_lastPos = event->scenePos();
    event->accept();
}

void CGraphicsTrackingHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_tracking || !m_tracker)
        return;
    const QPointF pos = event->scenePos();
    if (m_directions == TMD_All) {
        m_tracker->trackMoving(m_kind, pos);
        return;
    }
    if (m_directions == TMD_KeepAspectRatio) {
        m_lastPos = pos;
        m_tracker->trackMoving(m_kind, pos);
        return;
    }
    const QPointF next((m_directions & TMD_Horizontal) ? pos.x() : m_lastPos.x(),
                       (m_directions & TMD_Vertical) ? pos.y() : m_lastPos.y());
    const bool changed = next != m_lastPos;
    m_lastPos = next;
    if (changed)
        m_tracker->trackMoving(m_kind, next);
}

void CGraphicsTrackingHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_tracker && m_active) {
        m_tracker->trackFinished(m_kind, event->scenePos());
        event->accept();
    }
    m_tracking = false;
}

} // namespace quorvel::Gui::Graphics::Items
