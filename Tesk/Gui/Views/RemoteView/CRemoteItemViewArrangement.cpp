// The remote item view's arrangement: aligning to a reference item or a border, same size,
// spacing evenly, rigid moves with one undo command, columns of new items and a free place.
#include "CRemoteItemView.h"
#include "CRemoteControlsScene.h"
#include "CSelectionBlocks.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"

#include "Graphics/Items/controlData.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;

namespace {

QString changedText(int count)
{
    return CRemoteItemView::tr("Changed %1 controls").arg(count);
}

Controller::AGuiInterface *guiInterface()
{
    CApplication *app = CApplication::instance();
    return app ? app->guiInterface() : nullptr;
}

} // namespace

void pushUndo(const QList<QPair<DataModel::CRemoteControlRecord, DataModel::CRemoteControlRecord>> &changes,
              const QString &text)
{
    Controller::UndoManager::CUndoManager *undo = Controller::UndoManager::CUndoManager::getInstance();
    if (changes.isEmpty() || !undo)
        return;
    auto *command = new Controller::UndoManager::CChangeRemoteItemCommand(changes);
    command->setText(text);
    undo->push(command, true);
}

QSizeF CRemoteItemView::sceneSize() const
{
    return m_scene->sceneRect().size();
}

bool CRemoteItemView::changePair(quint64 id, const QRectF &geometry, RecordPair &pair) const
{
    Controller::AController *controller = installedController();
    const QVariant uniqueId = QVariant::fromValue<qulonglong>(id);
    CRemoteControlRecord before(CRemoteControlRecord::StoredMembers);
    before.setUniqueId(uniqueId);
    before.setViewId(m_viewId);
    if (!controller || !controller->getRecord(&before))
        return false;
    CRemoteControlRecord after;
    after.setUniqueId(uniqueId);
    after.setViewId(m_viewId);
    after.setGeometry(geometry);
    pair = RecordPair(after, before);
    return true;
}

void CRemoteItemView::applyMoves(const QList<ItemMoveInfo> &moves, bool undo)
{
    if (!undo) {
        for (const ItemMoveInfo &move : moves)
            if (CControlData *item = findItem(move.itemId))
                item->setPos(move.position);
        return;
    }
    QList<RecordPair> pairs;
    for (const ItemMoveInfo &move : moves) {
        RecordPair pair;
        if (changePair(move.itemId, QRectF(move.position, move.before.size()), pair))
            pairs << pair;
    }
    pushUndo(pairs, changedText(pairs.size()));
}

void CRemoteItemView::calculateItemsPos(const QList<quint64> &ids, const QPointF &newTopLeft,
                                        QList<ItemMoveInfo> &out, bool withLabels) const
{
    const QRectF r = m_scene->boundingRect(ids, withLabels);
    const QPointF delta = newTopLeft - r.topLeft();
    for (quint64 id : ids)
        if (CControlData *item = findItem(id))
            out << ItemMoveInfo { id, item->rectangle(), item->position() + delta };
}

// ---- Aligning ------------------------------------------------------------------------------

void CRemoteItemView::alignSelectedItems(Qt::AlignmentFlag align, bool undo)
{
    const QList<quint64> ids = selectedItemIds();
    if (ids.size() >= 2 && currentItem())
        alignItems(ids, currentItem()->uniqueId(), align, undo);
}

void CRemoteItemView::alignItems(const QList<quint64> &ids, quint64 referenceId, Qt::AlignmentFlag align, bool undo)
{
    CControlData *reference = findItem(referenceId);
    if (ids.isEmpty() || !reference || !reference->graphicsItem())
        return;
    CSelectionBlocks *blocks = m_scene->selectionBlocks();
    // A unit's rectangle: its block's without labels, or the item's place and drawn size.
    const auto unitRect = [&](CControlData *item, QPointF *offset) {
        if (blocks->isJoined(item)) {
            if (offset)
                *offset = QPointF();
            return m_scene->boundingRect(blocks->block(item->joinedId()), false);
        }
        const QRectF drawn = item->graphicsItem()->boundingRect();
        if (offset)
            *offset = drawn.topLeft();
        return QRectF(item->position(), drawn.size());
    };
    QPointF o;
    const QRectF r = unitRect(reference, &o);
    qreal line = 0;
    switch (align) {
    case Qt::AlignLeft: line = r.x(); break;
    case Qt::AlignRight: line = r.x() + r.width(); break;
    case Qt::AlignHCenter: line = r.x() + (r.width() * 0.5 + o.x()); break;
    case Qt::AlignTop: line = r.y(); break;
    case Qt::AlignBottom: line = r.y() + r.height(); break;
    case Qt::AlignVCenter: line = r.y() + (r.height() * 0.5 + o.y()); break;
    default: break;
    }
    const QSizeF scene = sceneSize();
    QList<ItemMoveInfo> moves;
    QList<ushort> handled;
    for (quint64 id : ids) {
        CControlData *item = findItem(id);
        if (!item || !item->graphicsItem())
            continue;
        const bool joined = blocks->isJoined(item);
        if (joined && handled.contains(item->joinedId()))
            continue;
        if (joined)
            handled << item->joinedId();
        const QRectF u = unitRect(item, nullptr);
        QPointF n;
        switch (align) {
        case Qt::AlignLeft: n = QPointF(line, u.y()); break;
        case Qt::AlignRight: n = QPointF(line - u.width(), u.y()); break;
        case Qt::AlignHCenter: n = QPointF(line - u.width() * 0.5, u.y()); break;
        case Qt::AlignTop: n = QPointF(u.x(), line); break;
        case Qt::AlignBottom: n = QPointF(u.x(), line - u.height()); break;
        case Qt::AlignVCenter: n = QPointF(u.x(), line - u.height() * 0.5); break;
        default: break;
        }
        n.setX(qMax<qreal>(0, n.x()));
        if (n.x() + u.width() > scene.width())
            n.setX(scene.width() - u.width());
        n.setY(qMax<qreal>(0, n.y()));
        if (n.y() + u.height() > scene.height())
            n.setY(scene.height() - u.height());
        if (joined)
            calculateItemsPos(blocks->block(item->joinedId()), n, moves, false);
        else
            moves << ItemMoveInfo { id, item->rectangle(), n };
    }
    // The reference item's change comes first.
    const auto ref = std::find_if(moves.begin(), moves.end(),
                                  [&](const ItemMoveInfo &m) { return m.itemId == referenceId; });
    if (ref != moves.end())
        std::rotate(moves.begin(), ref, ref + 1);
    applyMoves(moves, undo);
}

void CRemoteItemView::alignItems(const QList<quint64> &ids, AlignmentBorderFlag border, Qt::AlignmentFlag align,
                                 bool undo)
{
    QList<CControlData *> items;
    for (quint64 id : ids)
        if (CControlData *item = findItem(id))
            items << item;
    alignItems(items, border, align, undo);
}

void CRemoteItemView::alignItems(const QList<CControlData *> &items, AlignmentBorderFlag border,
                                 Qt::AlignmentFlag align, bool undo)
{
    if (items.isEmpty())
        return;
    if (border != AlignToScene && border != AlignToViewport) {
        qWarning("Invalid param borderFlag: %d in %s", int(border), "alignItems");
        return;
    }
    const int m = itemFrameMargin(style());
    const auto extended = [&](quorvel::CoreLib::Farthermost direction) {
        CControlData *far = m_scene->farthermostItem(items, direction);
        return far ? far->rectangle().adjusted(-m, -m, m, m) : QRectF();
    };
    const QRectF area = border == AlignToViewport
        ? QRectF(QPointF(scrollPosition()), QSizeF(width(), height()))
        : m_scene->sceneRect();
    qreal dx = 0;
    qreal dy = 0;
    if (align & Qt::AlignLeft)
        dx = area.x() - extended(quorvel::CoreLib::FarthermostLeft).x();
    else if (align & Qt::AlignRight)
        dx = area.x() + area.width() - extended(quorvel::CoreLib::FarthermostRight).right();
    if (align & Qt::AlignTop)
        dy = area.y() - extended(quorvel::CoreLib::FarthermostTop).y();
    else if (align & Qt::AlignBottom)
        dy = area.y() + area.height() - extended(quorvel::CoreLib::FarthermostBottom).bottom();
    if (dx == 0 && dy == 0)
        return;
    QList<RecordPair> pairs;
    for (CControlData *item : items) {
        if (!item)
            continue;
        const QRectF moved = item->rectangle().translated(dx, dy);
        RecordPair pair;
        if (!undo)
            item->setRect(moved);
        else if (changePair(item->uniqueId(), moved, pair))
            pairs << pair;
    }
    if (undo)
        pushUndo(pairs, changedText(pairs.size()));
}

// ---- Same size and spacing -------------------------------------------------------------------

void CRemoteItemView::setSelectedItemsSameSize()
{
    const QList<quint64> ids = selectedItemIds();
    CControlData *current = currentItem();
    if (ids.size() >= 2 && current && current->graphicsItem())
        setSameSize(ids, current->graphicsItem()->boundingRect().size(), true);
}

void CRemoteItemView::setSameSize(const QList<quint64> &ids, quint64 referenceId, bool undo)
{
    CControlData *reference = findItem(referenceId);
    if (reference && reference->graphicsItem())
        setSameSize(ids, reference->graphicsItem()->boundingRect().size(), undo);
}

void CRemoteItemView::setSameSize(const QList<quint64> &ids, const QSizeF &size, bool undo)
{
    QList<RecordPair> pairs;
    for (quint64 id : ids) {
        CControlData *item = findItem(id);
        if (!item || !item->graphicsItem())
            continue;
        if (!undo) {
            item->setRect(QRectF(item->graphicsItem()->pos(), size));
            continue;
        }
        Controller::AController *controller = installedController();
        CRemoteControlRecord stored(DataModel::VM_Geometry);
        stored.setUniqueId(QVariant::fromValue<qulonglong>(id));
        RecordPair pair;
        if (!controller || !controller->getRecord(&stored)
            || !changePair(id, QRectF(stored.geometry().topLeft(), size), pair))
            continue;
        if (item == currentItem())
            pairs.prepend(pair);
        else
            pairs << pair;
    }
    if (undo)
        pushUndo(pairs, changedText(pairs.size()));
}

bool CRemoteItemView::sortControlDataLessThanPosX(CControlData *a, CControlData *b)
{
    return a->graphicsItem()->pos().x() < b->graphicsItem()->pos().x();
}

bool CRemoteItemView::sortControlDataLessThanPosY(CControlData *a, CControlData *b)
{
    return a->graphicsItem()->pos().y() < b->graphicsItem()->pos().y();
}

void CRemoteItemView::spaceSelectedItemsEvenly(Qt::Orientation orientation, bool undo)
{
    spaceEvenly(selectedItemIds(), orientation, undo);
}

void CRemoteItemView::spaceEvenly(const QList<quint64> &ids, Qt::Orientation orientation, bool undo)
{
    if (ids.size() < 2)
        return;
    QList<CControlData *> items;
    for (quint64 id : ids)
        if (CControlData *item = findItem(id); item && item->graphicsItem())
            items << item;
    if (items.size() < 2)
        return;
    const bool vertical = orientation == Qt::Vertical;
    const int g = userSpacing(orientation, style());
    std::sort(items.begin(), items.end(), vertical ? &sortControlDataLessThanPosY : &sortControlDataLessThanPosX);
    CSelectionBlocks *blocks = m_scene->selectionBlocks();
    const QSizeF scene = sceneSize();
    QList<ItemMoveInfo> moves;
    QList<ushort> handled;
    qreal c = 0;
    for (int i = 0; i < items.size(); ++i) {
        CControlData *item = items[i];
        const bool joined = item->joinedId() >= 1 && blocks->isJoined(item);
        if (joined && handled.contains(item->joinedId()))
            continue;
        if (joined)
            handled << item->joinedId();
        const QList<quint64> unit = joined ? blocks->block(item->joinedId()) : QList<quint64>({ item->uniqueId() });
        const QRectF u = m_scene->boundingRect(unit, true);
        QPointF to = u.topLeft();
        if (i == 0) {
            c = vertical ? u.y() : u.x();
        } else if (vertical) {
            if (c + u.height() > scene.height())
                c = scene.height() - u.height();
            to = QPointF(u.x(), c);
        } else {
            if (c + u.width() > scene.width())
                c = scene.width() - u.width();
            to = QPointF(c, u.y());
        }
        calculateItemsPos(unit, to, moves, true);
        c += (vertical ? u.height() : u.width()) + g;
    }
    if (CControlData *current = currentItem()) {
        for (int i = 0; i < moves.size(); ++i)
            if (moves[i].itemId == current->uniqueId()) {
                moves.swapItemsAt(0, i);
                break;
            }
    }
    applyMoves(moves, undo);
}

// ---- Rigid moves and placement -----------------------------------------------------------------

void CRemoteItemView::setItemsPos(const QList<quint64> &ids, const QPointF &newTopLeft, bool undo, bool withLabels)
{
    if (ids.isEmpty())
        return;
    const QRectF r = m_scene->boundingRect(ids, withLabels);
    const QPointF delta = newTopLeft - r.topLeft();
    if (std::abs(delta.x()) < 1e-12 && std::abs(delta.y()) < 1e-12)
        return;
    Controller::AGuiInterface *gui = guiInterface();
    if (gui)
        emit gui->BeginItemsPositionChange();
    QList<RecordPair> pairs;
    for (quint64 id : ids) {
        CControlData *item = findItem(id);
        if (!item)
            continue;
        RecordPair pair;
        if (!undo)
            item->setPos(item->position() + delta);
        else if (changePair(id, item->rectangle().translated(delta), pair))
            pairs << pair;
    }
    if (undo)
        pushUndo(pairs, changedText(pairs.size()));
    if (gui)
        emit gui->EndItemsPositionChange();
}

void CRemoteItemView::autoPositionItems(const QList<CControlData *> &items) const
{
    if (items.isEmpty() || !items.first())
        return;
    QPointF p = items.first()->position();
    const int g = defaultSpacing(style(), Qt::Vertical);
    const int h = viewport()->height();
    for (CControlData *item : items) {
        if (!item)
            continue;
        const QSizeF size = item->rectangle().size();
        item->setPos(p);
        p.ry() += size.height() + g;
        if (p.y() + size.height() > h) {
            p.rx() += size.width() + g;
            p.setY(0);
        }
    }
}

QPointF CRemoteItemView::findAvailableViewPos() const
{
    const int g = defaultSpacing(style(), Qt::Horizontal);
    QPoint s = mapFromScene(QPointF(g, g));
    s = QPoint(qMax(0, s.x()), qMax(0, s.y()));
    const QRect scene = m_scene->sceneRect().toRect();
    const int widthLimit = qMin(scene.width(), viewport()->width());
    const int heightLimit = qMin(scene.height(), viewport()->height());
    QPoint p = s;
    if (g <= 0)
        return mapToScene(p);
    // Each round moves p one step down and right, so the limits end the search.
    for (;;) {
        const CControlData *found = nullptr;
        for (CControlData *item : m_scene->itemList().items()) {
            // Unrounded: an item a fraction of a pixel away does not occupy the place.
            const QPointF at = viewportTransform().map(item->position());
            if (std::abs(at.x() - p.x()) <= 1e-12 && std::abs(at.y() - p.y()) <= 1e-12) {
                found = item;
                break;
            }
        }
        if (!found)
            break;
        const QSizeF size = found->rectangle().size();
        if ((p.x() + g - s.x()) + size.width() > widthLimit || (p.y() + g - s.y()) + size.height() > heightLimit) {
            p = s;
            break;
        }
        p += QPoint(g, g);
    }
    return mapToScene(p);
}

} // namespace P7742::GUI::Views::RemoteView
