// Gain handle: a north or south chevron.
#include "CGainGrabberItem.h"

namespace quorvel::Gui::Graphics {

CGainGrabberItem::CGainGrabberItem(bool north, QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
    initChevron(CoreLib::South | CoreLib::North, north ? CoreLib::North : CoreLib::South);
}

void CGainGrabberItem::setPaintDirections(Directions directions)
{
    setAxisPaintDirections(directions, CoreLib::South | CoreLib::North);
}

void CGainGrabberItem::updatePoints(const QRectF &r)
{
    if (isPaintNorth())
        m_points = {QPointF(3, r.y() + r.height() - 3), QPointF(r.x() + r.width() / 2, 3),
                    QPointF(r.x() + r.width() - 3, r.y() + r.height() - 3)};
    else
        m_points = {QPointF(r.x() + r.width() - 3, r.y() + 3),
                    QPointF(r.x() + r.width() / 2, r.y() + r.height()), QPointF(r.x() + 3, r.y() + 3)};
}

void CGainGrabberItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (isPaintNorth() || isPaintSouth())
        paintChevron(painter);
}

void CGainGrabberItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    acceptDragMove(event, [this] {
        emit dragStarting(pos().y());
        return true;
    });
}

} // namespace quorvel::Gui::Graphics
