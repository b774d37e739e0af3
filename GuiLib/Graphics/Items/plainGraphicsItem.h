#pragma once
// The input rules of the items that are plain graphics items (LED, line, logo, picture),
// written once over their Qt graphics class: in edit mode keys, focus and double clicks are
// swallowed, a left press keeps its point and a move far enough asks for a drag; the item
// data sees every change first.

#include "controlData.h"
#include "itemRules.h"
#include "plainItemRules.h"

#include <QEvent>
#include <QGraphicsSceneMouseEvent>

namespace quorvel::Gui::Graphics::Items {

template<typename GraphicsItem> class PlainGraphicsItem : public GraphicsItem
{
public:
    using GraphicsItem::GraphicsItem;

protected:
    // Emits the item's dragRequest(scenePos, action).
    virtual void requestDrag(const QPointF &scenePos, Qt::DropAction *action) = 0;

    bool sceneEvent(QEvent *event) override
    {
        if (ItemRules::swallowedInEditMode(event, WorkMode(this->data(4).toInt())))
            return true;
        return GraphicsItem::sceneEvent(event);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (CControlData *data = itemData())
            ItemRules::keepPressPoint(data, event);
        GraphicsItem::mousePressEvent(event);
        event->accept();
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (CControlData *data = itemData())
            ItemRules::handleDragStart(
                data, event->scenePos(), event->buttons() & Qt::LeftButton,
                [this](const QPointF &pos, Qt::DropAction *action) { requestDrag(pos, action); });
        GraphicsItem::mouseMoveEvent(event);
    }

    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        if (CControlData *data = itemData())
            data->itemChange(change, value);
        return GraphicsItem::itemChange(change, value);
    }

private:
    // Null while the item is being built or torn down.
    CControlData *itemData() { return dynamic_cast<CControlData *>(this); }
};

} // namespace quorvel::Gui::Graphics::Items
