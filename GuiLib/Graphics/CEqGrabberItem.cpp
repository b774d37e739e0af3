// Handle base of the EQ editor: drag rules, outline and painting.
#include "CEqGrabberItem.h"

#include "GraphicsItemCenter.h"

#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <cmath>

namespace quorvel::Gui::Graphics {

CEqGrabberItem::CEqGrabberItem(QGraphicsItem *parent)
    : QGraphicsWidget(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    hide();
    setGeometry(0, 0, 40, 40);
}

CEqGrabberItem::~CEqGrabberItem() = default;

QPointF CEqGrabberItem::centerPos() const
{
    return mapToCenter(pos());
}

void CEqGrabberItem::setCenterPos(const QPointF &position)
{
    setPos(mapFromCenter(position));
}

QPointF CEqGrabberItem::mapToCenter(const QPointF &position) const
{
    return position + halfSizeOf(*this);
}

QPointF CEqGrabberItem::mapFromCenter(const QPointF &position) const
{
    return position - halfSizeOf(*this);
}

void CEqGrabberItem::setDraggingLimits(double left, double top, double right, double bottom)
{
    m_leftLimit = left - 20;
    m_topLimit = top - 20;
    m_rightLimit = right - 20;
    m_bottomLimit = bottom - 20;
}

void CEqGrabberItem::setDraggingLimits(const QRectF &rect)
{
    setDraggingLimits(rect.left(), rect.top(), rect.right(), rect.bottom());
}

void CEqGrabberItem::draggingLimits(double &left, double &top, double &right, double &bottom) const
{
    left = m_leftLimit;
    top = m_topLimit;
    right = m_rightLimit;
    bottom = m_bottomLimit;
}

void CEqGrabberItem::makeDraggable()
{
    setFlags(flags() | ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
}

void CEqGrabberItem::initChevron(Directions axis, CoreLib::Direction painted)
{
    setMoveDirections(axis);
    m_paintDirections = painted;
    makeDraggable();
    setGeometry(0, 0, 40, 40);
    // The geometry is unchanged, so no resize event computes the chevron.
    updatePoints(boundingRect());
}

void CEqGrabberItem::setAxisPaintDirections(Directions directions, Directions axis)
{
    CEqGrabberItem::setPaintDirections(directions & axis);
}

bool CEqGrabberItem::isGeqGrabber() const
{
    return false;
}

void CEqGrabberItem::setMoveDirections(Directions directions)
{
    m_moveDirections = directions;
}

void CEqGrabberItem::setPaintDirections(Directions directions)
{
    m_paintDirections = directions;
    update();
}

void CEqGrabberItem::updatePoints(const QRectF &r)
{
    const QPointF west(1.5, r.y() + r.height() / 2);
    const QPointF north(r.x() + r.width() / 2, 1.5);
    const QPointF east(r.x() + r.width() - 1.5, r.y() + r.height() / 2);
    const QPointF south(r.x() + r.width() / 2, r.y() + r.height() - 1.5);
    m_points = {west, north, east, south, west, north};
}

QPointF CEqGrabberItem::limitedPosition(const QPointF &proposed) const
{
    const QPointF current = pos();
    double x = proposed.x();
    double y = proposed.y();
    if ((x > current.x() && !m_moveDirections.testFlag(CoreLib::East))
        || (x < current.x() && !m_moveDirections.testFlag(CoreLib::West)))
        x = current.x();
    if ((y > current.y() && !m_moveDirections.testFlag(CoreLib::South))
        || (y < current.y() && !m_moveDirections.testFlag(CoreLib::North)))
        y = current.y();
    if (x < m_leftLimit)
        x = m_leftLimit;
    else if (x > m_rightLimit)
        x = m_rightLimit;
    if (y < m_topLimit)
        y = m_topLimit;
    else if (y > m_bottomLimit)
        y = m_bottomLimit;
    return QPointF(x, y);
}

bool CEqGrabberItem::positionDiffers(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) > 1e-12 || std::abs(a.y() - b.y()) > 1e-12;
}

void CEqGrabberItem::reportPosition(const QPointF &previous, const QPointF &position)
{
    if (positionDiffers(previous, position))
        emit positionChanged(position.x(), position.y());
}

QVariant CEqGrabberItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange)
        return QGraphicsWidget::itemChange(change, value);
    const QPointF previous = pos();
    QPointF position;
    if (m_dragging) {
        position = limitedPosition(value.toPointF());
        reportPosition(previous, position);
    } else {
        position = QGraphicsWidget::itemChange(change, value).toPointF();
    }
    emit movedBy(position.x() - previous.x(), position.y() - previous.y());
    return position;
}

void CEqGrabberItem::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    QGraphicsWidget::resizeEvent(event);
    updatePoints(boundingRect());
}

void CEqGrabberItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_dragging = true;
    QGraphicsWidget::mouseMoveEvent(event);
}

void CEqGrabberItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsWidget::mouseReleaseEvent(event);
    m_dragging = false;
}

bool CEqGrabberItem::acceptDragMove(QGraphicsSceneMouseEvent *event,
                                    const std::function<bool()> &start)
{
    if (!m_dragging) {
        const QPoint down = event->buttonDownScreenPos(Qt::LeftButton);
        if (QLineF(down, event->screenPos()).length() < 3.0)
            return false;
        if (!start())
            return false;
        m_dragging = true;
    }
    QGraphicsWidget::mouseMoveEvent(event);
    return true;
}

void CEqGrabberItem::releaseDrag(QGraphicsSceneMouseEvent *event,
                                 const std::function<void()> &finish)
{
    if (m_dragging && finish)
        finish();
    m_dragging = false;
    QGraphicsWidget::mouseReleaseEvent(event);
    update();
}

void CEqGrabberItem::preparePainter(QPainter *painter) const
{
    painter->setPen(QPen(palette().brush(QPalette::Current, QPalette::Mid), grabberPenWidth(),
                         Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (m_clipRect.width() > 0 && m_clipRect.height() > 0)
        painter->setClipRect(mapRectFromParent(m_clipRect), Qt::ReplaceClip);
}

void CEqGrabberItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    preparePainter(painter);
    if (m_paintDirections == Directions(CoreLib::AllDirections)) {
        painter->drawPolyline(m_points.data(), 5);
    } else {
        // North, east, south and west parts start at outline points 0, 1, 2 and 3.
        const CoreLib::Direction parts[] = {CoreLib::North, CoreLib::East, CoreLib::South,
                                            CoreLib::West};
        for (int i = 0; i < 4; ++i) {
            if (m_paintDirections.testFlag(parts[i]))
                painter->drawPolyline(m_points.data() + i, 3);
        }
    }
    painter->restore();
}

void CEqGrabberItem::paintChevron(QPainter *painter) const
{
    painter->save();
    preparePainter(painter);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPolyline(m_points.data(), 3);
    painter->restore();
}

} // namespace quorvel::Gui::Graphics
