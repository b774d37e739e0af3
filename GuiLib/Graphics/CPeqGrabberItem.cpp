// Main band handle.
#include "CPeqGrabberItem.h"

namespace quorvel::Gui::Graphics {

CPeqGrabberItem::CPeqGrabberItem(QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
    makeDraggable();
}

void CPeqGrabberItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    acceptDragMove(event, [this] {
        bool permitted = false;
        emit dragStarting(pos().y(), permitted);
        return permitted;
    });
}

void CPeqGrabberItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseDrag(event, [this] { emit dragFinished(pos().y()); });
}

} // namespace quorvel::Gui::Graphics
