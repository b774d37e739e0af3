// The common part of the selection trackers: handles, limits, colours and drag start.
#include "graphicsSelectionTracker.h"

#include "CQuorvelStyle.h"
#include "controlData.h"
#include "graphicsTrackingHandle.h"

#include <QApplication>
#include <QGraphicsLayoutItem>
#include <QStyle>

namespace quorvel::Gui::Graphics::Items {

namespace {

int styleHandleSize()
{
    const int size = QApplication::style()
        ? QApplication::style()->pixelMetric(CQuorvelStyle::PM_SelectionHandleSize)
        : 0;
    return size > 0 ? size : 8;
}

} // namespace

AGraphicsSelectionTracker::AGraphicsSelectionTracker(QGraphicsItem *item, TrackerHandles handles,
                                                     TrackerMovingDirections directions,
                                                     Qt::PenStyle penStyle, int value)
    : m_handleSize(styleHandleSize())
    , m_penStyle(penStyle)
    , m_value(value)
    , m_item(item)
    , m_handles(handles)
    , m_directions(directions)
    , m_brush(Qt::white, Qt::SolidPattern)
    , m_pen(Qt::white)
{
    determineLimits();
}

AGraphicsSelectionTracker::~AGraphicsSelectionTracker()
{
    destroyHandles();
}

void AGraphicsSelectionTracker::determineLimits()
{
    m_minimumSize = QSizeF(2 * m_handleSize + 1, 2 * m_handleSize + 1);
    m_maximumSize = QSizeF(2147483647, 2147483647);
    if (auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(m_item)) {
        m_minimumSize = layoutItem->effectiveSizeHint(Qt::MinimumSize);
        m_maximumSize = layoutItem->effectiveSizeHint(Qt::MaximumSize);
    } else if (auto *data = dynamic_cast<CControlData *>(m_item)) {
        m_minimumSize = data->minimumSize();
        m_maximumSize = data->maximumSize();
    }
}

CGraphicsTrackingHandle *AGraphicsSelectionTracker::handle(TrackerHandle kind) const
{
    for (CGraphicsTrackingHandle *h : m_handleItems)
        if (h && h->kind() == kind)
            return h;
    return nullptr;
}

int AGraphicsSelectionTracker::indexOfHandle(const CGraphicsTrackingHandle *handle) const
{
    for (int i = 0; i < m_handleItems.size(); ++i)
        if (handle && m_handleItems[i] == handle)
            return i;
    return -1;
}

void AGraphicsSelectionTracker::setBrush(const QBrush &brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    forEachHandle([&](CGraphicsTrackingHandle *h) { h->setBrush(brush); });
}

void AGraphicsSelectionTracker::setPen(const QPen &pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    forEachHandle([&](CGraphicsTrackingHandle *h) { h->setPen(pen); });
}

void AGraphicsSelectionTracker::setHandleSize(int size)
{
    if (size < 1 || size == m_handleSize)
        return;
    m_handleSize = size;
    forEachHandle([&](CGraphicsTrackingHandle *h) {
        h->setRect(QRectF(h->rect().topLeft(), QSizeF(size, size)));
    });
    updateHandlePositions();
}

void AGraphicsSelectionTracker::setParentItem(QGraphicsItem *item)
{
    if (item)
        forEachHandle([&](CGraphicsTrackingHandle *h) { h->setParentItem(item); });
    determineLimits();
}

void AGraphicsSelectionTracker::setVisible(bool visible)
{
    if (visible && m_item && !m_handlesCreated) {
        createHandles();
        return;
    }
    forEachHandle([&](CGraphicsTrackingHandle *h) { h->setVisible(visible); });
}

void AGraphicsSelectionTracker::updateHandlePositions()
{
    forEachHandle([&](CGraphicsTrackingHandle *h) { h->setRect(handleRect(h->kind(), false)); });
}

void AGraphicsSelectionTracker::updateMoveDirections(TrackerMovingDirections directions)
{
    if (directions == m_directions)
        return;
    m_directions = directions;
    forEachHandle([&](CGraphicsTrackingHandle *h) { h->setMoveDirections(directions); });
}

void AGraphicsSelectionTracker::destroyHandles()
{
    for (CGraphicsTrackingHandle *&h : m_handleItems) {
        delete h;
        h = nullptr;
    }
    m_handlesCreated = false;
}

CGraphicsTrackingHandle *AGraphicsSelectionTracker::makeHandle(int slot, TrackerHandle kind,
                                                               bool lineHandle)
{
    auto *h = new CGraphicsTrackingHandle(kind, this, m_item);
    h->setPen(m_pen);
    h->setBrush(m_brush);
    h->setLineHandle(lineHandle);
    h->setMoveDirections(m_directions);
    h->setVisible(true);
    m_handleItems[slot] = h;
    return h;
}

void AGraphicsSelectionTracker::trackStarting(TrackerHandle handle, QPointF pos)
{
    m_activeHandle = handle;
    m_startPoint = pos;
    if (handle == TH_Move) {
        if (m_item)
            m_grabOffset = pos - m_item->sceneBoundingRect().topLeft();
        return;
    }
    const QRectF hr = handleRect(handle, true);
    if (handle & TH_LeftSide)
        m_grabOffset.setX(hr.x() + hr.width() - pos.x());
    else if (handle & TH_RightSide)
        m_grabOffset.setX(pos.x() - hr.x());
    if (handle & TH_TopSide)
        m_grabOffset.setY(hr.y() + hr.height() - pos.y());
    else if (handle & TH_BottomSide)
        m_grabOffset.setY(pos.y() - hr.y());
}

void AGraphicsSelectionTracker::trackFinished(TrackerHandle handle, QPointF pos)
{
    m_activeHandle = TH_None;
    emit trackingFinished(handle, pos);
}

} // namespace quorvel::Gui::Graphics::Items
