// The canvas's drag and drop: dragging the selection out as a payload, moving dragged items of
// this canvas along with the cursor (one undo step at the drop), copies dropped from elsewhere
// (or with Alt from here) placed inside the design area, and auto-scroll near the border.
#include "CRemoteControlsScene.h"
#include "CRemoteViewContentWidget.h"
#include "RemoteViewSteps.h"

#include "Controller/CApplication.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CViewKey.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QMimeData>
#include <QScrollBar>

#include <map>
#include <memory>
#include <vector>

namespace P7742::GUI::Views::RemoteView {

using quorvel::CoreLib::DataTypes::CViewKey;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;
using DataModel::CRemoteControlRecord;

namespace RemoteDragDrop {

// The first scroll step comes this long after the cursor reached the border, then every
// ShortInterval.
constexpr int kLongInterval = 750;
constexpr int kShortInterval = 150;
// The margin kept around the hot-spot item when the canvas scrolls to it after a move.
constexpr int kVisibleMargin = 50;

CRemoteViewContentWidget::DragRunner &runner()
{
    static CRemoteViewContentWidget::DragRunner installed;
    return installed;
}

bool hasPayload(const QMimeData *data)
{
    return data && data->hasFormat(CGraphicsRemoteItemMimeData::mimeFormat());
}

Controller::AGuiInterface *gui()
{
    CApplication *app = CApplication::instance();
    return app ? app->guiInterface() : nullptr;
}

} // namespace RemoteDragDrop

CRemoteViewContentWidget::DragRunner CRemoteViewContentWidget::setDragRunner(DragRunner runner)
{
    DragRunner previous = std::move(RemoteDragDrop::runner());
    RemoteDragDrop::runner() = std::move(runner);
    return previous;
}

Qt::DropAction CRemoteViewContentWidget::runDrag(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction)
{
    const DragRunner run = RemoteDragDrop::runner();
    return run ? run(drag, supported, defaultAction) : drag->exec(supported, defaultAction);
}

int CRemoteViewContentWidget::viewportRegions(const QPoint &pos) const
{
    return RemoteView::viewportRegions(pos, viewport()->size(), autoScrollMargin(style()));
}

// ---- Starting a drag -------------------------------------------------------------------------

void CRemoteViewContentWidget::onDragRequest(QPointF scenePos, Qt::DropAction *ret)
{
    if (workMode() == quorvel::Gui::Graphics::WM_Operate)
        return;
    auto *item = dynamic_cast<QGraphicsItem *>(sender());
    if (!item)
        return;
    const Qt::DropAction result = drag(item, scenePos);
    if (ret)
        *ret = result;
}

Qt::DropAction CRemoteViewContentWidget::drag(QGraphicsItem *item, const QPointF &scenePos)
{
    auto *control = dynamic_cast<CControlData *>(item);
    if (workMode() == quorvel::Gui::Graphics::WM_Operate || m_drag || !control)
        return Qt::IgnoreAction;
    CGraphicsRemoteItemMimeData payload;
    payload.setDragStartPoint(scenePos);
    appendToPayload(payload, control);
    payload.setHotSpotItem(control);
    for (CControlData *selected : remoteScene()->selectedControls())
        if (selected != control)
            appendToPayload(payload, selected);

    auto *data = new QMimeData;
    data->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload.data());
    m_drag = new QDrag(this);
    m_drag->setMimeData(data);
    const Qt::DropActions supported = Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction result = runDrag(m_drag, supported, Qt::MoveAction);
    m_dragAutoScroll.stop();

    // Anything but a move on this canvas (a copy elsewhere or here with Alt, or a drag
    // cancelled with Escape or dropped where nothing takes it): the dragged items go back to
    // where they were, without an undo step. The drag stored none of its moves (it is still
    // the running one here, so neither are these), so a record is written only where the
    // stored geometry differs: a cancelled drag leaves the project unmodified.
    Controller::AController *controller = installedController();
    if (result != Qt::MoveAction && controller) {
        for (const CControlData *source : payload.remoteItems()) {
            if (CControlData *item = findItem(source->uniqueId()))
                item->setPos(payload.initialPosition(source->uniqueId()));
            const QVariant id = QVariant::fromValue<qulonglong>(source->uniqueId());
            const QRectF initial(payload.initialPosition(source->uniqueId()), source->rectangle().size());
            CRemoteControlRecord stored(DataModel::VM_Geometry);
            stored.setUniqueId(id);
            if (controller->getRecord(&stored) && stored.geometry() == initial)
                continue;
            CRemoteControlRecord record;
            record.setUniqueId(id);
            record.setGeometry(initial);
            controller->setRecord(id, &record, nullptr, nullptr, true);
        }
    }
    if (QDrag *done = m_drag)
        done->deleteLater();
    m_drag = nullptr;
    return result;
}

// ---- Incoming drag events ----------------------------------------------------------------------

bool CRemoteViewContentWidget::isOwnDrag(const QDropEvent *event) const
{
    if (!m_drag)
        return false;
    const QObject *source = event->source();
    return source == this || source == viewport() || event->mimeData() == m_drag->mimeData();
}

Qt::DropAction CRemoteViewContentWidget::copyActionAt(const QPoint &viewportPos) const
{
    return sceneRect().contains(mapToScene(viewportPos)) ? Qt::CopyAction : Qt::IgnoreAction;
}

void CRemoteViewContentWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!RemoteDragDrop::hasPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(isOwnDrag(event) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CRemoteViewContentWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!RemoteDragDrop::hasPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    if (!isOwnDrag(event) || (event->keyboardModifiers() & Qt::AltModifier)) {
        // A copy moves none of the live items, so no scroll step may move them either.
        m_dragAutoScroll.stop();
        const Qt::DropAction action = copyActionAt(event->pos());
        if (action == Qt::IgnoreAction) {
            event->ignore();
            return;
        }
        event->setDropAction(action);
        event->accept();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    m_dragCursor = event->pos();
    const CGraphicsRemoteItemMimeData payload(event->mimeData()->data(CGraphicsRemoteItemMimeData::mimeFormat()));
    if (!payload.readFailed())
        positionDragItems(payload, mapToScene(event->pos()).toPoint(), false);
    const bool atBorder = viewportRegions(event->pos()) != 0;
    if (atBorder && !m_dragAutoScroll.exists())
        m_dragAutoScroll.start(this, SLOT(onDragAutoScrollTimeout()), RemoteDragDrop::kLongInterval);
    else if (!atBorder)
        m_dragAutoScroll.stop();
    event->accept();
}

void CRemoteViewContentWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    // The side the cursor left by is of no use: the dragged items stay where the drag put
    // them, and nothing is aligned. Qt sends no more moves once the cursor is outside, so the
    // last cursor position is stale: the canvas stops scrolling.
    m_dragAutoScroll.stop();
    event->ignore();
}

void CRemoteViewContentWidget::onDragAutoScrollTimeout()
{
    // Only a running timer scrolls: a leave, a drop or a copy move stopped it.
    if (!m_drag || !m_dragAutoScroll.exists())
        return;
    const QPoint cursor = m_dragCursor;
    const QPoint scenePos = mapToScene(cursor).toPoint();
    const int flags = viewportRegions(cursor);
    if ((flags & (VR_NearLeft | VR_BeyondLeft)) == VR_NearLeft)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if ((flags & (VR_NearRight | VR_BeyondRight)) == VR_NearRight)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if ((flags & (VR_NearTop | VR_BeyondTop)) == VR_NearTop)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if ((flags & (VR_NearBottom | VR_BeyondBottom)) == VR_NearBottom)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QMimeData *data = m_drag ? m_drag->mimeData() : nullptr;
    if (RemoteDragDrop::hasPayload(data)) {
        const CGraphicsRemoteItemMimeData payload(data->data(CGraphicsRemoteItemMimeData::mimeFormat()));
        if (!payload.readFailed())
            positionDragItems(payload, scenePos, false);
    }
    m_dragAutoScroll.setInterval(RemoteDragDrop::kShortInterval);
}

// ---- Moving the dragged items --------------------------------------------------------------

void CRemoteViewContentWidget::positionDragItems(const CGraphicsRemoteItemMimeData &payload, const QPoint &point,
                                                 bool pushUndo)
{
    QPointF delta = QPointF(point) - payload.dragStartPoint();
    const QRectF area = sceneRect();
    struct LiveItem
    {
        CControlData *item;
        QPointF initial;
    };
    std::vector<LiveItem> live;
    for (const CControlData *source : payload.remoteItems()) {
        CControlData *item = source ? findItem(source->uniqueId()) : nullptr;
        const QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
        if (!graphics)
            continue;
        const QPointF initial = payload.initialPosition(source->uniqueId());
        const QRectF target(initial + delta, graphics->boundingRect().size());
        // The whole group stays inside in the direction it moves.
        if (delta.x() > 0 && target.right() > area.right())
            delta.rx() -= std::min(delta.x(), target.right() - area.right());
        else if (delta.x() < 0 && target.left() < area.left())
            delta.rx() += std::min(-delta.x(), area.left() - target.left());
        if (delta.y() > 0 && target.bottom() > area.bottom())
            delta.ry() -= std::min(delta.y(), target.bottom() - area.bottom());
        else if (delta.y() < 0 && target.top() < area.top())
            delta.ry() += std::min(-delta.y(), area.top() - target.top());
        live.push_back({ item, initial });
    }
    if (delta.x() == 0 && delta.y() == 0)
        return;
    Controller::AGuiInterface *gui = RemoteDragDrop::gui();
    if (gui)
        emit gui->BeginItemsPositionChange();
    Controller::UndoManager::CUndoManager *undo = Controller::UndoManager::CUndoManager::getInstance();
    if (!pushUndo || !undo) {
        for (const LiveItem &entry : live)
            entry.item->setPos(entry.initial + delta);
    } else {
        using Pair = QPair<CRemoteControlRecord, CRemoteControlRecord>;
        QList<Pair> pairs;
        for (const LiveItem &entry : live) {
            const QSizeF size = entry.item->rectangle().size();
            const QVariant id = QVariant::fromValue<qulonglong>(entry.item->uniqueId());
            CRemoteControlRecord after;
            after.setUniqueId(id);
            after.setViewId(viewId());
            after.setGeometry(QRectF(entry.initial + delta, size));
            CRemoteControlRecord before;
            before.setUniqueId(id);
            before.setViewId(viewId());
            before.setGeometry(QRectF(entry.initial, size));
            pairs << Pair(after, before);
        }
        if (!pairs.isEmpty()) {
            auto *command = new Controller::UndoManager::CChangeRemoteItemCommand(pairs);
            command->setText(tr("Changed %1 controls").arg(pairs.size()));
            command->setViewKey(CViewKey(viewId()));
            undo->push(command, true);
        }
    }
    if (gui)
        emit gui->EndItemsPositionChange();
}

// ---- Dropping ----------------------------------------------------------------------------------

void CRemoteViewContentWidget::dropEvent(QDropEvent *event)
{
    m_dragAutoScroll.stop();
    if (!RemoteDragDrop::hasPayload(event->mimeData()))
        return;
    // A payload another program damaged is refused whole.
    const CGraphicsRemoteItemMimeData payload(event->mimeData()->data(CGraphicsRemoteItemMimeData::mimeFormat()));
    if (payload.readFailed()) {
        event->ignore();
        return;
    }
    const QPoint scenePos = mapToScene(event->pos()).toPoint();
    const bool copy = !isOwnDrag(event) || (event->keyboardModifiers() & Qt::AltModifier);
    if (!copy) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        positionDragItems(payload, scenePos, true);
        const CControlData *hotSpot = payload.hotSpotItem();
        if (CControlData *item = hotSpot ? findItem(hotSpot->uniqueId()) : nullptr)
            if (QGraphicsItem *graphics = item->graphicsItem())
                ensureVisible(graphics, RemoteDragDrop::kVisibleMargin, RemoteDragDrop::kVisibleMargin);
        return;
    }
    // A drop that adds nothing is refused, so that the drag's source keeps its items.
    if (copyActionAt(event->pos()) == Qt::IgnoreAction || !dropCopies(payload, scenePos)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool CRemoteViewContentWidget::dropCopies(const CGraphicsRemoteItemMimeData &payload, const QPoint &scenePos)
{
    const QList<quint64> before = selectedItemIds();
    remoteScene()->clearSelection();
    if (QGraphicsItem *grabber = remoteScene()->mouseGrabberItem())
        grabber->ungrabMouse();
    const quint64 hotSpotId = payload.hotSpotItem() ? payload.hotSpotItem()->uniqueId() : quint64(-1);
    const int spacing = userSpacing(Qt::Horizontal, style());
    int offset = spacing;
    const QPointF delta = QPointF(scenePos) - payload.dragStartPoint().toPoint();
    const QSizeF area = sceneRect().size();

    std::vector<std::unique_ptr<CControlData>> owned;
    QList<CControlData *> copies;
    // Joined id -> (copy, its source), in payload order.
    std::multimap<ushort, std::pair<CControlData *, const CControlData *>> blocks;
    int processed = 0;
    for (const CControlData *source : payload.remoteItems()) {
        if (!source)
            continue;
        ++processed;
        std::unique_ptr<CControlData> copy = makeCopy(source);
        if (!copy)
            continue;
        if (source->uniqueId() == hotSpotId)
            copies.prepend(copy.get());
        else
            copies.append(copy.get());
        if (copy->joinedId() != 0) {
            blocks.emplace(copy->joinedId(), std::make_pair(copy.get(), source));
        } else {
            const QPointF initial = payload.initialPosition(source->uniqueId());
            const QSizeF size = source->rectangle().size();
            qreal x = std::max<qreal>(0, initial.x() + delta.x());
            qreal y = std::max<qreal>(0, initial.y() + delta.y());
            // Copies that would stick out below sit on the bottom edge, each a spacing step
            // further right than the one before.
            if (y + size.height() > area.height()) {
                y = area.height() - size.height();
                x += offset;
                offset += spacing;
            }
            if (x + size.width() > area.width())
                x = area.width() - size.width();
            copy->setRect(QRectF(QPointF(x, y), size));
        }
        owned.push_back(std::move(copy));
    }

    // Each source block becomes one new block, moved into the design area whole.
    std::vector<ushort> joined;
    for (auto it = blocks.begin(); it != blocks.end(); it = blocks.upper_bound(it->first))
        joined.push_back(it->first);
    const QList<ushort> fresh = remoteScene()->newBlockIds(int(joined.size()));
    for (size_t i = 0; i < joined.size(); ++i) {
        const auto range = blocks.equal_range(joined[i]);
        QList<CControlData *> members;
        for (auto it = range.first; it != range.second; ++it)
            members << it->second.first;
        const QRectF b = remoteScene()->boundingRect(members, false);
        const auto shift = [](qreal start, qreal length, qreal limit) -> qreal {
            if (start < 0)
                return -start;
            if (start + length > limit)
                return limit - (start + length);
            return 0;
        };
        const QPointF moveBy(shift(b.x() + delta.x(), b.width(), area.width()),
                             shift(b.y() + delta.y(), b.height(), area.height()));
        for (auto it = range.first; it != range.second; ++it) {
            const CControlData *source = it->second.second;
            it->second.first->setPos(payload.initialPosition(source->uniqueId()) + delta + moveBy);
            it->second.first->setJoinedId(fresh.value(int(i)));
        }
    }

    const bool added = pushAddCommand(copies, before);
    if (processed > 0)
        setFocus(Qt::OtherFocusReason);
    copies.clear();
    owned.clear();
    if (added)
        emit droppedRemoteItemCopy();
    return added;
}

} // namespace P7742::GUI::Views::RemoteView
