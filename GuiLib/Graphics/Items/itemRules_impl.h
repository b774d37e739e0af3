#pragma once
// Template parts of itemRules.h.

#include "controlData.h"

#include <QGraphicsItem>
#include <Qt>

namespace quorvel::Gui::Graphics::Items::ItemRules {

template<typename Request>
bool handleDragStart(CControlData *data, const QPointF &scenePos, bool leftButtonDown,
                     Request request)
{
    if (!dragStartReached(data, scenePos, leftButtonDown))
        return false;
    if (data->externalDragEnabled()) {
        Qt::DropAction action = Qt::IgnoreAction;
        request(scenePos, &action);
        if (action == Qt::IgnoreAction)
            data->setPressPos(QPointF());
    }
    return true;
}

template<typename Item, typename Apply>
void applyRect(Item *item, const QRectF &request, const QRectF &current, const QRectF &applied,
               bool force, Apply apply)
{
    if (item->hasInternalFlag(CControlData::IF_InGeometry))
        return;
    if (!force && fuzzyEqual(request, current))
        return;
    item->setInternalFlag(CControlData::IF_InGeometry, true);
    apply(applied);
    if (item->flags() & QGraphicsItem::ItemSendsGeometryChanges)
        emit item->rectChanged(item->uniqueId(), applied);
    item->onRectChanged();
    item->setInternalFlag(CControlData::IF_InGeometry, false);
}

template<typename Item>
AGraphicsSelectionTracker *wireTracker(AGraphicsSelectionTracker *tracker, Item *item)
{
    if (!tracker)
        return tracker;
    QObject::connect(
        tracker, &AGraphicsSelectionTracker::rectChanged, item,
        [item](QRectF &r) { emit item->rectChanged(item->uniqueId(), r); }, Qt::DirectConnection);
    QObject::connect(
        tracker, &AGraphicsSelectionTracker::trackingHandle, item,
        [item](TrackerHandle h, TrackerMoveReason reason, QRectF &r) {
            emit item->trackingHandle(item->uniqueId(), h, reason, r);
        },
        Qt::DirectConnection);
    QObject::connect(tracker, &AGraphicsSelectionTracker::trackingFinished, item,
                     [item](TrackerHandle h, QPointF pos) {
                         emit item->trackingFinished(item->uniqueId(), h, pos);
                     });
    return tracker;
}

} // namespace quorvel::Gui::Graphics::Items::ItemRules
