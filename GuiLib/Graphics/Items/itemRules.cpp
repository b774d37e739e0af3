#include "itemRules.h"

#include "controlData.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsItem>

#include <cmath>

namespace quorvel::Gui::Graphics::Items::ItemRules {

bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= qMin(std::abs(a), std::abs(b));
}

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) &&
        fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

QRectF roundedRect(const QRectF &rect)
{
    return QRectF(roundHalfUp(rect.x()), roundHalfUp(rect.y()), roundHalfUp(rect.width()),
                  roundHalfUp(rect.height()));
}

void applyWorkModeFlags(QGraphicsItem *item, const CControlData *data, WorkMode mode)
{
    if (!item || !data)
        return;
    const bool editTopLevel = mode == WM_Edit && CControlData::topLevelControl(item) == data;
    item->setFlag(QGraphicsItem::ItemIsSelectable, editTopLevel);
    item->setFlag(QGraphicsItem::ItemIsFocusable, editTopLevel);
    item->setFlag(QGraphicsItem::ItemIsMovable, editTopLevel && !data->externalDragEnabled());
}

bool swallowedInEditMode(const QEvent *event, WorkMode mode)
{
    if (mode != WM_Edit || !event)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::GraphicsSceneMouseDoubleClick:
        return true;
    default:
        return false;
    }
}

bool dragStartReached(const CControlData *data, const QPointF &scenePos, bool leftButtonDown)
{
    if (!data || data->workMode() != WM_Edit || !leftButtonDown || data->pressPos().isNull())
        return false;
    const QPointF d = scenePos - data->pressPos();
    return std::abs(d.x()) + std::abs(d.y()) >= QApplication::startDragDistance();
}

} // namespace quorvel::Gui::Graphics::Items::ItemRules
