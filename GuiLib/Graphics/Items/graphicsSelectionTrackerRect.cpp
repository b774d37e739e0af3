// The rectangle tracker: eight handles around the item and resizing by them.
#include "graphicsSelectionTracker.h"

#include "graphicsTrackingHandle.h"
#include "itemRules.h"

#include <QGraphicsItem>
#include <QGraphicsLayoutItem>

namespace quorvel::Gui::Graphics::Items {

namespace {

// Where a handle of size s sits on a rectangle R: x = R.x + anchor * R.w + offset (and so for
// y); left and top handles keep a gap of 1, right and bottom handles touch R.
enum Offset { Before, Centre, After };

struct HandlePlace
{
    TrackerHandle kind;
    double xAnchor;
    Offset xOffset;
    double yAnchor;
    Offset yOffset;
};

constexpr HandlePlace handlePlaces[] = {
    { TH_TopLeft, 0.0, Before, 0.0, Before },   { TH_Top, 0.5, Centre, 0.0, Before },
    { TH_TopRight, 1.0, After, 0.0, Before },   { TH_Right, 1.0, After, 0.5, Centre },
    { TH_BottomRight, 1.0, After, 1.0, After }, { TH_Bottom, 0.5, Centre, 1.0, After },
    { TH_BottomLeft, 0.0, Before, 1.0, After }, { TH_Left, 0.0, Before, 0.5, Centre },
};

double offset(Offset o, int s)
{
    switch (o) {
    case Before:
        return -s - 1;
    case Centre:
        return -(s / 2);
    case After:
        break;
    }
    return 0;
}


double clampSize(double value, double minimum, double maximum)
{
    if (value < minimum)
        return minimum;
    return value > maximum ? maximum : value;
}

} // namespace

CGraphicsSelectionTrackerRect::CGraphicsSelectionTrackerRect(QGraphicsItem *item,
                                                             TrackerHandles handles,
                                                             TrackerMovingDirections directions,
                                                             Qt::PenStyle penStyle, int value)
    : AGraphicsSelectionTracker(item, TH_All, TMD_All, Qt::NoPen, 0)
{
    m_handles = handles;
    m_directions = directions;
    m_penStyle = penStyle;
    m_value = value;
    m_handleItems.fill(nullptr, 9);
}

QRectF CGraphicsSelectionTrackerRect::handleRect(TrackerHandle handle, bool sceneCoordinates) const
{
    if (!m_item)
        return QRectF();
    const QRectF r = sceneCoordinates ? m_item->sceneBoundingRect() : m_item->boundingRect();
    if (handle == TH_Move)
        return r;
    const int s = m_handleSize;
    for (const HandlePlace &p : handlePlaces)
        if (p.kind == handle)
            return QRectF(r.x() + p.xAnchor * r.width() + offset(p.xOffset, s),
                          r.y() + p.yAnchor * r.height() + offset(p.yOffset, s), s, s);
    return QRectF();
}

void CGraphicsSelectionTrackerRect::createHandles()
{
    for (int i = 0; i < 8; ++i) {
        const auto kind = TrackerHandle(1 << i);
        if (m_handles.testFlag(kind))
            makeHandle(i, kind, false);
    }
    m_handlesCreated = true;
    updateHandlePositions();
}

void CGraphicsSelectionTrackerRect::trackMoving(TrackerHandle h, QPointF p)
{
    if (!m_item || !(h & (TH_LeftSide | TH_RightSide | TH_TopSide | TH_BottomSide)))
        return;
    const QRectF r = m_item->sceneBoundingRect();
    QSizeF minimum = m_minimumSize;
    if (auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(m_item))
        minimum = layoutItem->effectiveSizeHint(Qt::MinimumSize);
    const QSizeF maximum = m_maximumSize;

    double w = r.width();
    if (h & TH_LeftSide)
        w = clampSize(r.x() + r.width() - (p.x() + m_grabOffset.x()), minimum.width(),
                      maximum.width());
    else if (h & TH_RightSide)
        w = clampSize(p.x() - r.x() - m_grabOffset.x(), minimum.width(), maximum.width());
    double hgt = r.height();
    if (h & TH_TopSide)
        hgt = clampSize(r.y() + r.height() - p.y() - m_grabOffset.y(), minimum.height(),
                        maximum.height());
    else if (h & TH_BottomSide)
        hgt = clampSize(p.y() - r.y() - m_grabOffset.y(), minimum.height(), maximum.height());

    if (m_directions == TMD_KeepAspectRatio && r.width() > 0 && r.height() > 0) {
        if (hgt > w)
            w = hgt / r.height() * r.width();
        else if (w > hgt)
            hgt = w / r.width() * r.height();
    }
    QRectF n((h & TH_LeftSide) ? r.x() + r.width() - w : r.x(),
             (h & TH_TopSide) ? r.y() + r.height() - hgt : r.y(), w, hgt);

    if (ItemRules::fuzzyEqual(n, r))
        return;
    emit trackingHandle(h, TMR_Tracking, n);
    if (ItemRules::fuzzyEqual(n, r))
        return;
    emit aboutToChangeRect(n);
    if (ItemRules::fuzzyEqual(n, r))
        return;
    updateHandlePositions();
    emit rectChanged(n);
}

} // namespace quorvel::Gui::Graphics::Items
