// Order handle of the slope square.
#include "COrderGrabberItem.h"

namespace quorvel::Gui::Graphics {

COrderGrabberItem::COrderGrabberItem(QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
}

COrderGrabberItem::COrderGrabberItem(int quadrant, QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
    setQuadrant(quadrant);
}

void COrderGrabberItem::setQuadrant(int quadrant)
{
    m_quadrant = quadrant >= 1 && quadrant <= 4 ? quadrant : -1;
}

QVariant COrderGrabberItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange)
        return CEqGrabberItem::itemChange(change, value);
    const QPointF previous = pos();
    QPointF position = value.toPointF();
    if (isDragging()) {
        if (positionDiffers(position, previous)) {
            emit positionChanging(position);
            reportPosition(previous, position);
        }
    } else {
        position = QGraphicsWidget::itemChange(change, value).toPointF();
    }
    emit movedBy(position.x() - previous.x(), position.y() - previous.y());
    return position;
}

} // namespace quorvel::Gui::Graphics
