// Graphic-EQ band handle.
#include "CGeqGrabberItem.h"

namespace quorvel::Gui::Graphics {

CGeqGrabberItem::CGeqGrabberItem(QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
    setMoveDirections(CoreLib::South | CoreLib::North);
    makeDraggable();
}

bool CGeqGrabberItem::isGeqGrabber() const
{
    return true;
}

void CGeqGrabberItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    bool permitted = false;
    emit dragPermitted(m_frequency, permitted);
    CEqGrabberItem::hoverEnterEvent(event);
}

void CGeqGrabberItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    bool permitted = true;
    emit dragPermitted(m_frequency, permitted);
    CEqGrabberItem::mousePressEvent(event);
}

void CGeqGrabberItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    acceptDragMove(event, [this] {
        bool permitted = false;
        emit dragStarted(m_frequency, pos().y(), permitted);
        return permitted;
    });
}

void CGeqGrabberItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseDrag(event, [this] { emit dragFinished(m_frequency, pos().y()); });
}

} // namespace quorvel::Gui::Graphics
