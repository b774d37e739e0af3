// The line tracker: handles on the two end points of a line item.
#include "graphicsSelectionTracker.h"

#include "graphicsTrackingHandle.h"
#include "itemRules.h"

#include <QGraphicsLineItem>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSelectionTrackerLine::CGraphicsSelectionTrackerLine(QGraphicsItem *item,
                                                             TrackerHandles handles,
                                                             TrackerMovingDirections directions)
    : AGraphicsSelectionTracker(item, TH_All, TMD_All, Qt::NoPen, 0)
{
    m_handles = handles & (TH_Right | TH_Left);
    m_directions = directions;
    m_penStyle = Qt::PenStyle(0);
    m_value = 0;
    m_minimumSize = QSizeF(0, 0);
    m_maximumSize = QSizeF(0, 0);
    m_handleItems.fill(nullptr, 3);
}

QRectF CGraphicsSelectionTrackerLine::handleRect(TrackerHandle handle, bool sceneCoordinates) const
{
    const auto *line = dynamic_cast<const QGraphicsLineItem *>(m_item);
    if (!line || (handle != TH_Right && handle != TH_Left))
        return QRectF();
    QPointF point = handle == TH_Right ? line->line().p2() : line->line().p1();
    if (sceneCoordinates)
        point = line->mapToScene(point);
    const int s = m_handleSize;
    return QRectF(point.x() - s * 0.5 - 1, point.y() - s * 0.5 - 1, s, s);
}

void CGraphicsSelectionTrackerLine::updateHandlePositions()
{
    forEachHandle([this](CGraphicsTrackingHandle *h) {
        h->setRect(QRectF(0, 0, m_handleSize, m_handleSize));
        h->setPos(handleRect(h->kind(), false).topLeft());
    });
}

void CGraphicsSelectionTrackerLine::createHandles()
{
    if (m_handles.testFlag(TH_Left))
        makeHandle(0, TH_Left, true);
    if (m_handles.testFlag(TH_Right))
        makeHandle(1, TH_Right, true);
    m_handlesCreated = true;
    updateHandlePositions();
}

void CGraphicsSelectionTrackerLine::trackMoving(TrackerHandle h, QPointF p)
{
    auto *line = dynamic_cast<QGraphicsLineItem *>(m_item);
    if (!line || (h != TH_Right && h != TH_Left))
        return;
    QPointF first = line->mapToScene(line->line().p1());
    QPointF second = line->mapToScene(line->line().p2());
    (h == TH_Right ? second : first) = p;
    QRectF n(first, QSizeF(second.x() - first.x(), second.y() - first.y()));
    const QLineF current = line->line();
    const QRectF old(current.p1(), QSizeF(current.dx(), current.dy()));

    if (ItemRules::fuzzyEqual(n, old))
        return;
    emit aboutToChangeRect(n);
    if (ItemRules::fuzzyEqual(n, old))
        return;
    emit trackingHandle(h, TMR_Tracking, n);
    if (ItemRules::fuzzyEqual(n, old))
        return;
    const QPointF p1 = line->mapFromScene(n.topLeft());
    const QPointF p2 = line->mapFromScene(n.topLeft() + QPointF(n.width(), n.height()));
    if (h == TH_Left)
        line->setPos(p1);
    line->setLine(QLineF(p1, p2));
    updateHandlePositions();
    emit rectChanged(n);
}

} // namespace quorvel::Gui::Graphics::Items
