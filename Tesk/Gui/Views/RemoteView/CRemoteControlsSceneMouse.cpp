// The remote controls scene's gestures: clicking and Ctrl-clicking items, the rubber band over
// empty space in edit mode with its auto-scroll, and moving the selection with the arrow keys.
#include "CRemoteControlsScene.h"
#include "CRemoteItemView.h"
#include "CRubberBand.h"
#include "CSelectionBlocks.h"

#include "Graphics/Items/controlData.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;

using quorvel::Gui::Graphics::Items::CGraphicsItemList;

namespace {

// The rectangle from (left + 2, top + 2) to (right - 3, bottom - 3) of r.
QRect shrunk(const QRect &r)
{
    return QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 3, r.bottom() - 3));
}

} // namespace

void CRemoteControlsScene::deleteRubberBand()
{
    delete m_rubberBand.data();
    m_rubberBand = nullptr;
}

void CRemoteControlsScene::sendMousePressEventNoSelectionChange(QGraphicsSceneMouseEvent *event,
                                                                 QGraphicsItem *item)
{
    if (!item) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    const bool wasSelected = item->isSelected();
    const QGraphicsItem::GraphicsItemFlags flags = item->flags();
    CRemoteItemView *v = view();
    QCursor cursor;
    if (v) {
        cursor = v->viewport()->cursor();
        v->setDragMode(QGraphicsView::ScrollHandDrag);
        v->viewport()->setCursor(cursor);
    }
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    QGraphicsScene::mousePressEvent(event);
    item->setFlags(flags);
    item->setSelected(wasSelected);
    if (v)
        v->setDragMode(QGraphicsView::NoDrag);
}

bool CRemoteControlsScene::pressOnControl(QGraphicsSceneMouseEvent *event, CControlData *item)
{
    QGraphicsItem *graphics = item->graphicsItem();
    if (!graphics)
        return false;
    const bool wasSelected = graphics->isSelected();
    if (event->modifiers() & Qt::ControlModifier) {
        m_pressedItem = item;
        sendMousePressEventNoSelectionChange(event, graphics);
        if (!wasSelected) {
            selectUnit(item, true);
            setCurrentItem(item);
        } else {
            m_mouseFlags |= CtrlPressOnSelected;
        }
    } else {
        if (!wasSelected) {
            clearSelection();
            if (item->joinedId() != 0 && m_selectionBlocks->isJoined(item))
                m_selectionBlocks->setCurrentBlock(item->joinedId());
            selectUnit(item, true);
        }
        m_pressedItem = item;
        sendMousePressEventNoSelectionChange(event, graphics);
    }
    const QList<CControlData *> selected = selectedControls();
    if (selected.size() > 1) {
        QList<CControlData *> ordered;
        for (CControlData *listed : m_itemList->items())
            if (selected.contains(listed))
                ordered << listed;
        m_itemList->BringToFront(ordered);
        m_itemList->BringToFront(item);
    }
    setCurrentItem(item);
    return true;
}

void CRemoteControlsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_rubberBandItemIds.clear();
    deleteRubberBand();
    QGraphicsItem *under = itemAtPosition(event->buttonDownScenePos(Qt::LeftButton));
    if (under && under->type() == TrackerType) {
        QGraphicsScene::mousePressEvent(event);
        CControlData *control = CControlData::topLevelControl(under);
        m_pressedItem = control;
        setCurrentItem(control);
        return;
    }
    CControlData *control = under ? CControlData::topLevelControl(under) : nullptr;
    if (control && isControlGraphicsType(control->graphicsItem()) && pressOnControl(event, control))
        return;
    event->accept();
    if (!(event->modifiers() & Qt::ControlModifier))
        clearSelection();
    m_pressedItem = nullptr;
    clearCurrent();
    CRemoteItemView *v = view();
    if (v && v->workMode() == quorvel::Gui::Graphics::WM_Edit && event->button() == Qt::LeftButton)
        startRubberBand(event->scenePos());
}

void CRemoteControlsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    mousePressEvent(event);
}

void CRemoteControlsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_rubberBand)
        moveRubberBand(event->scenePos());
    else
        QGraphicsScene::mouseMoveEvent(event);
}

void CRemoteControlsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressedItem) {
        QGraphicsItem *graphics = m_pressedItem->graphicsItem();
        QGraphicsItem *grabber = mouseGrabberItem();
        if (grabber && grabber->type() == TrackerType)
            sendEvent(grabber, event);
        const bool wasSelected = graphics->isSelected();
        const QGraphicsItem::GraphicsItemFlags flags = graphics->flags();
        graphics->setFlag(QGraphicsItem::ItemIsSelectable, false);
        QGraphicsScene::mouseReleaseEvent(event);
        graphics->setFlags(flags);
        graphics->setSelected(wasSelected);
    } else {
        if (m_rubberBand) {
            deleteRubberBand();
            if (!m_rubberBandItemIds.isEmpty())
                m_pressedItem = findControl(m_rubberBandItemIds.last());
        }
        QGraphicsScene::mouseReleaseEvent(event);
    }
    if (m_pressedItem)
        setCurrentItem(m_pressedItem);
    if ((m_mouseFlags & CtrlPressOnSelected) && m_pressedItem && m_pressedItem->graphicsItem()->isSelected()) {
        selectUnit(m_pressedItem, false);
        m_mouseFlags &= ~CtrlPressOnSelected;
        CControlData *earlier = m_itemList->next(
            CGraphicsItemList::Backward | CGraphicsItemList::SelectedOnly, m_pressedItem);
        if (earlier == m_pressedItem || (earlier && !earlier->graphicsItem()->isSelected()))
            earlier = nullptr;
        if (earlier)
            setCurrentItem(earlier);
        else
            clearCurrent();
    }
    m_pressedItem = nullptr;
}

// ---- Keyboard moves ----------------------------------------------------------------------

void CRemoteControlsScene::keyPressEvent(QKeyEvent *event)
{
    CRemoteItemView *v = view();
    if (v && v->workMode() == quorvel::Gui::Graphics::WM_Operate) {
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    const qreal s = event->isAutoRepeat() ? 5 : 1;
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPointF(-s, 0); break;
    case Qt::Key_Up: step = QPointF(0, -s); break;
    case Qt::Key_Right: step = QPointF(s, 0); break;
    case Qt::Key_Down: step = QPointF(0, s); break;
    default:
        event->ignore();
        return;
    }
    QList<quint64> ids;
    for (CControlData *item : selectedControls())
        ids << item->uniqueId();
    if (ids.isEmpty() || !v) {
        event->accept();
        return;
    }
    const QRectF r = boundingRect(ids, false);
    const QSizeF scene = sceneRect().size();
    qreal dx = step.x();
    qreal dy = step.y();
    if (r.x() + dx < 0)
        dx = -r.x();
    else if (r.x() + r.width() + dx > scene.width())
        dx = scene.width() - r.x() - r.width();
    if (r.y() + dy < 0)
        dy = -r.y();
    else if (r.y() + r.height() + dy > scene.height())
        dy = scene.height() - r.y() - r.height();
    const QPointF topLeft = r.topLeft() + QPointF(dx, dy);
    const QPoint p = v->mapFromScene(topLeft);
    if (step.x() < 0 && p.x() < 0)
        v->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (step.x() > 0 && p.x() + r.width() > v->viewport()->width())
        v->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (step.y() < 0 && p.y() < 0)
        v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (step.y() > 0 && p.y() + r.height() > v->viewport()->height())
        v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    v->setItemsPos(ids, topLeft, true, false);
    event->accept();
}

void CRemoteControlsScene::ensureItemsInRect(const QList<CControlData *> &items, const QRectF &area, bool withLabels)
{
    const QRectF b = boundingRect(items, withLabels);
    if (area.contains(b))
        return;
    const auto shift = [](qreal areaStart, qreal areaEnd, qreal start, qreal end) {
        if (start < areaStart)
            return areaStart - start;
        if (end > areaEnd)
            return qMax(areaEnd - end, areaStart - start);
        return qreal(0);
    };
    const qreal dx = shift(area.left(), area.right(), b.left(), b.right());
    const qreal dy = shift(area.top(), area.bottom(), b.top(), b.bottom());
    for (CControlData *item : items) {
        if (!item)
            continue;
        QRectF r = item->rectangle().translated(dx, dy);
        if (r.bottom() > area.bottom()) {
            r.moveBottom(area.bottom());
            if (r.top() < area.top()) {
                r.setTop(area.top());
                r.setHeight(area.height());
            }
        }
        if (r.right() > area.right()) {
            r.moveRight(area.right());
            if (r.left() < area.left()) {
                r.setLeft(area.left());
                r.setWidth(area.width());
            }
        }
        item->setRect(r);
    }
}

// ---- Rubber band ----------------------------------------------------------------------

void CRemoteControlsScene::startRubberBand(const QPointF &scenePos)
{
    CRemoteItemView *v = view();
    if (!v)
        return;
    const QPoint anchor = v->mapFromScene(scenePos);
    m_rubberBand = new CRubberBand(anchor, v->viewport()->size(), QRubberBand::Rectangle, v->viewport());
    m_rubberBand->setGeometry(QRect(anchor, QSize()));
    m_rubberBand->show();
}

void CRemoteControlsScene::moveRubberBand(const QPointF &scenePos)
{
    CRemoteItemView *v = view();
    if (!v)
        return;
    const QPoint p = v->mapFromScene(scenePos);
    m_rubberBand->setMousePos(p);
    const QPoint direction = CRubberBand::directionTowards(p, v->viewport()->size(),
                                                           v->horizontalScrollBar(), v->verticalScrollBar());
    m_rubberBand->setScrollDirection(direction);
    if (direction != QPoint(0, 0)) {
        if (!m_rubberBand->isTimerActive())
            m_rubberBand->startTimer(this);
    } else {
        m_rubberBand->killTimer();
    }
    const QRect band = m_rubberBand->geometry();
    for (CControlData *item : m_itemList->items()) {
        const QRect mapped = v->mapFromScene(unitRect(item)).boundingRect();
        const bool inside = band.contains(shrunk(mapped), true);
        const quint64 id = item->uniqueId();
        const bool selected = item->graphicsItem() && item->graphicsItem()->isSelected();
        if (inside && !selected) {
            if (!m_rubberBandItemIds.contains(id))
                m_rubberBandItemIds << id;
            selectUnit(item, true);
        } else if (!inside && m_rubberBandItemIds.contains(id)) {
            m_rubberBandItemIds.removeAll(id);
            selectUnit(item, false);
        }
    }
}

void CRemoteControlsScene::onRubberBandTimeout()
{
    CRemoteItemView *v = view();
    if (!m_rubberBand || !m_rubberBand->isTimerActive() || !v)
        return;
    m_rubberBand->scrollStep(v->horizontalScrollBar(), v->verticalScrollBar());
}

void CRemoteControlsScene::escapeAction()
{
    if (!m_rubberBand)
        return;
    for (quint64 id : m_rubberBandItemIds)
        if (CControlData *item = findControl(id))
            selectUnit(item, false);
    m_rubberBandItemIds.clear();
    deleteRubberBand();
}

} // namespace P7742::GUI::Views::RemoteView
