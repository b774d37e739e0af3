// The remote controls scene: filing items, the current item, the selection and its blocks,
// and the bounding rectangles.
#include "CRemoteControlsScene.h"
#include "CRemoteItemView.h"
#include "CRubberBand.h"
#include "CSelectionBlocks.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/remoteControl.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsControlLabel.h"
#include "dataTypes/CKey.h"

#include <QApplication>
#include <QGraphicsView>
#include <QStyle>

#include <cmath>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;

using quorvel::Gui::Graphics::Items::SUR_All;
using quorvel::Gui::Graphics::Items::SUR_Label;

bool CRemoteControlsScene::isControlGraphicsType(const QGraphicsItem *item)
{
    return item && item->type() >= FirstControlType && item->type() <= LastControlType;
}

CRemoteControlsScene::CRemoteControlsScene()
    : m_itemList(std::make_unique<CGraphicsItemList>())
    , m_selectionBlocks(std::make_unique<CSelectionBlocks>(this))
{
    connect(m_selectionBlocks.get(), &CSelectionBlocks::joinedIdChanged, this,
            &CRemoteControlsScene::onJoinedIdChanged);
    connect(m_selectionBlocks.get(), &CSelectionBlocks::currentBlockIdChanged, this,
            &CRemoteControlsScene::currentBlockIdChanged);
}

CRemoteControlsScene::~CRemoteControlsScene()
{
    disconnect(m_selectionBlocks.get(), &CSelectionBlocks::joinedIdChanged, this,
               &CRemoteControlsScene::onJoinedIdChanged);
    deleteRubberBand();
    m_itemList.reset();
    m_selectionBlocks.reset();
}

// ---- Items in and out ----------------------------------------------------------------

bool CRemoteControlsScene::appendItem(CControlData *newItem)
{
    if (!newItem)
        return false;
    if (!m_itemList->append(newItem)) {
        // A second notice of the same record brings an item of the held id and type again:
        // refused quietly. Another item under a held id is a clash worth a warning.
        const CControlData *held = findControl(newItem->uniqueId());
        if (!held || held == newItem || held->controlType() != newItem->controlType())
            qWarning("CRemoteControlsScene::appendItem: item %llu refused",
                     static_cast<unsigned long long>(newItem->uniqueId()));
        if (QGraphicsItem *graphics = newItem->graphicsItem())
            if (graphics->scene() == this)
                QGraphicsScene::removeItem(graphics);
        delete newItem;
        return false;
    }
    if (QGraphicsItem *graphics = newItem->graphicsItem())
        graphics->setZValue(m_itemList->size() - 1);
    m_itemList->ResetZOrder();
    if (newItem->joinedId() != 0) {
        const ushort current = m_selectionBlocks->currentBlockId();
        const QSignalBlocker blocker(m_selectionBlocks.get());
        m_selectionBlocks->setCurrentBlock(0);
        m_selectionBlocks->appendItem(newItem);
        m_selectionBlocks->setCurrentBlock(current);
    }
    boundingRect(Recalculate);
    return true;
}

void CRemoteControlsScene::unfile(CControlData *item)
{
    m_selectionBlocks->removeItem(item);
    m_itemList->removeItem(item);
    boundingRect(Recalculate);
    if (item == m_pressedItem)
        m_pressedItem = nullptr;
    if (item == m_currentItem)
        clearCurrent();
}

void CRemoteControlsScene::clearCurrent()
{
    if (!m_currentItem)
        return;
    m_currentItem->currentItemChanged(false);
    m_currentItem = nullptr;
    emit currentItemChanged(0);
}

void CRemoteControlsScene::deleteItem(CControlData *item)
{
    if (!item)
        return;
    unfile(item);
    if (QGraphicsItem *graphics = item->graphicsItem())
        if (graphics->scene() == this)
            QGraphicsScene::removeItem(graphics);
    delete item;
}

void CRemoteControlsScene::removeItem(CControlData *item)
{
    if (item && m_itemList->contains(item))
        unfile(item);
}

bool CRemoteControlsScene::replaceItem(CControlData *old, CControlData *replacement, CRemoteItemView *view)
{
    if (!replacement || old == replacement)
        return false;
    if (!view)
        view = this->view();
    QGraphicsItem *oldGraphics = old ? old->graphicsItem() : nullptr;
    QGraphicsItem *newGraphics = replacement->graphicsItem();
    // The list refuses a replacement whose id or unique user name another item holds: the old
    // item then stays everywhere and the replacement, handed over to the scene, is deleted.
    if (!oldGraphics || !newGraphics || !m_itemList->replaceItem(old, replacement)) {
        qWarning("CRemoteControlsScene::replaceItem: replacement of item %llu refused",
                 static_cast<unsigned long long>(old ? old->uniqueId() : 0));
        delete replacement;
        return false;
    }
    newGraphics->setFlag(QGraphicsItem::ItemIsSelectable, false);
    newGraphics->setParentItem(oldGraphics->parentItem());
    newGraphics->setFlag(QGraphicsItem::ItemIsSelectable, true);
    if (view)
        view->connectItemSignals(replacement, true);
    newGraphics->setZValue(oldGraphics->zValue());
    {
        const QSignalBlocker blocker(this);
        newGraphics->setSelected(oldGraphics->isSelected());
        m_selectionBlocks->replaceItem(old, replacement);
        if (m_currentItem == old)
            m_currentItem = replacement;
        if (m_pressedItem == old)
            m_pressedItem = replacement;
        if (oldGraphics->scene() == this)
            QGraphicsScene::removeItem(oldGraphics);
    }
    if (view)
        view->connectItemSignals(old, false);
    delete old;
    return true;
}

CControlData *CRemoteControlsScene::findControl(quint64 id) const
{
    return id ? m_itemList->item(id) : nullptr;
}

CControlData *CRemoteControlsScene::firstItem() const
{
    return m_itemList->isEmpty() ? nullptr : m_itemList->items().first();
}

CControlData *CRemoteControlsScene::nextItem(CGraphicsItemList::NextFlags flags, CControlData *item) const
{
    return m_itemList->next(flags, item);
}

CControlData *CRemoteControlsScene::farthermostItem(const QList<quint64> &ids, quorvel::CoreLib::Farthermost f) const
{
    return m_itemList->farthermostItem(ids, f);
}

CControlData *CRemoteControlsScene::farthermostItem(const QList<CControlData *> &items,
                                                    quorvel::CoreLib::Farthermost f) const
{
    return m_itemList->farthermostItem(items, f);
}

void CRemoteControlsScene::setItemPos(CControlData *item, QPointF newPos)
{
    if (item && m_itemList->contains(item))
        item->setPos(newPos);
}

void CRemoteControlsScene::registerItemFunctionKeys(CControlData *item)
{
    if (item)
        m_itemList->registerItemFunctionKeys(item);
}

void CRemoteControlsScene::unregisterItemFunctionKeys(CControlData *item)
{
    if (item)
        m_itemList->unregisterItemFunctionKeys(item);
}

void CRemoteControlsScene::setItemFunctionKey(CControlData *item, const CKey &key)
{
    if (item)
        m_itemList->setFunctionKey(item, key.isValid() ? key.toString() : QString());
}

void CRemoteControlsScene::onColorPaletteChanged()
{
    for (CControlData *item : m_itemList->items())
        item->onColorPaletteChanged();
}

void CRemoteControlsScene::onJoinedIdChanged(CControlData *item)
{
    Controller::AController *controller = CRemoteItemView::installedController();
    if (!item || item->uniqueId() == 0 || !controller)
        return;
    DataModel::CRemoteControlRecord record;
    record.setJoinedId(item->joinedId());
    controller->setRecord(QVariant::fromValue<qulonglong>(item->uniqueId()), &record, nullptr, nullptr, true);
}

ushort CRemoteControlsScene::splitIntoNewBlock(const QList<CControlData *> &items)
{
    Controller::AController *controller = CRemoteItemView::installedController();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    QList<CControlData *> held;
    for (CControlData *item : items)
        if (item && item->uniqueId() != 0 && remote && remote->containsRemoteItem(item->uniqueId()))
            held << item;
    return m_selectionBlocks->splitIntoNewBlock(held);
}

ushort CRemoteControlsScene::newBlockId() const
{
    return m_selectionBlocks->newBlockId();
}

QList<ushort> CRemoteControlsScene::newBlockIds(int n) const
{
    return m_selectionBlocks->newBlockIds(n);
}

CRemoteItemView *CRemoteControlsScene::view() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : qobject_cast<CRemoteItemView *>(all.first());
}

// ---- Current item ----------------------------------------------------------------------

void CRemoteControlsScene::setCurrentItem(CControlData *item)
{
    if (item == m_currentItem)
        return;
    if (m_currentItem)
        m_currentItem->currentItemChanged(false);
    m_currentItem = item;
    if (item) {
        item->currentItemChanged(true);
        if (item->joinedId() != 0)
            m_selectionBlocks->setCurrentBlock(item->joinedId());
    }
    emit currentItemChanged(item ? item->uniqueId() : 0);
}

void CRemoteControlsScene::setCurrentItem(quint64 id)
{
    if (id != 0)
        setCurrentItem(findControl(id));
    else
        clearCurrent();
}

void CRemoteControlsScene::focusNextPrevSelectedItem(bool next, quint64 currentId)
{
    QList<quint64> ids;
    for (QGraphicsItem *graphics : selectedItems())
        if (isControlGraphicsType(graphics))
            if (CControlData *item = CControlData::topLevelControl(graphics); item && item->uniqueId())
                ids << item->uniqueId();
    if (ids.isEmpty())
        return;
    const int k = qMax(0, ids.indexOf(currentId));
    int index = next ? k + 1 : k - 1;
    if (index >= ids.size())
        index = 0;
    if (index < 0)
        index = ids.size() - 1;
    CControlData *item = findControl(ids.at(index));
    setCurrentItem(item);
    if (focusItem() && item && item->graphicsItem())
        item->graphicsItem()->setFocus(Qt::OtherFocusReason);
}

void CRemoteControlsScene::focusOutEvent(QFocusEvent *event)
{
    setFocusItem(nullptr);
    QGraphicsScene::focusOutEvent(event);
}

// ---- Selection --------------------------------------------------------------------------

void CRemoteControlsScene::selectUnit(CControlData *item, bool select)
{
    if (item->joinedId() != 0 && m_selectionBlocks->isJoined(item)) {
        selectBlock(item->joinedId(), select);
    } else if (QGraphicsItem *graphics = item->graphicsItem()) {
        graphics->setSelected(select);
    }
}

void CRemoteControlsScene::selectItem(CControlData *item, bool select)
{
    if (item)
        selectUnit(item, select);
}

void CRemoteControlsScene::selectBlock(ushort blockId, bool select)
{
    for (quint64 id : m_selectionBlocks->block(blockId))
        if (CControlData *member = findControl(id))
            if (QGraphicsItem *graphics = member->graphicsItem(); graphics && graphics->isSelected() != select)
                graphics->setSelected(select);
}

void CRemoteControlsScene::selectAllItems(bool select)
{
    for (CControlData *item : m_itemList->items()) {
        if (item->joinedId() != 0 && m_selectionBlocks->isJoined(item)) {
            m_selectionBlocks->setCurrentBlock(item->joinedId());
            selectBlock(item->joinedId(), select);
        } else if (QGraphicsItem *graphics = item->graphicsItem()) {
            graphics->setSelected(select);
        }
    }
    if (select && !m_currentItem && !m_itemList->isEmpty())
        setCurrentItem(m_itemList->last());
}

void CRemoteControlsScene::clearSelection()
{
    QGraphicsScene::clearSelection();
    m_selectionBlocks->setCurrentBlock(0);
    m_mouseFlags = 0;
    m_itemList->ResetZOrder();
}

QList<QGraphicsItem *> CRemoteControlsScene::selectedGraphicsItems() const
{
    QList<QGraphicsItem *> result;
    for (QGraphicsItem *graphics : selectedItems()) {
        if (!isControlGraphicsType(graphics))
            continue;
        CControlData *item = dynamic_cast<CControlData *>(graphics);
        if (!item || item->uniqueId() == 0)
            continue;
        if (item == m_currentItem)
            result.prepend(graphics);
        else
            result.append(graphics);
    }
    return result;
}

QList<CControlData *> CRemoteControlsScene::selectedControls() const
{
    QList<CControlData *> result;
    for (QGraphicsItem *graphics : selectedGraphicsItems())
        result << dynamic_cast<CControlData *>(graphics);
    return result;
}

QGraphicsItem *CRemoteControlsScene::itemAtPosition(const QPointF &pos) const
{
    const QList<QGraphicsItem *> under = items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    if (under.isEmpty())
        return nullptr;
    QGraphicsItem *top = under.first();
    if (top->type() != LabelType)
        return top;
    CControlData *labelControl = CControlData::topLevelControl(top);
    for (QGraphicsItem *graphics : under) {
        if (graphics == top)
            continue;
        if (labelControl && graphics == labelControl->graphicsItem())
            return top;
    }
    for (QGraphicsItem *graphics : under)
        if (graphics != top && graphics->type() != LabelType && CControlData::topLevelControl(graphics))
            return graphics;
    return nullptr;
}

// ---- Bounding rectangles ------------------------------------------------------------------

QRectF CRemoteControlsScene::boundingRect(BoundingRectOptions options)
{
    if ((options & Recalculate) || m_boundingRect.width() <= 0 || m_boundingRect.height() <= 0) {
        QRectF all;
        for (CControlData *item : m_itemList->items()) {
            const QGraphicsItem *graphics = item->graphicsItem();
            if (!graphics || !graphics->isVisible())
                continue;
            all |= QRectF(item->position(), item->subItemRect(SUR_All).size());
        }
        m_boundingRect = all;
    }
    QRectF result = m_boundingRect;
    if (options & WithMargin) {
        const int m = itemFrameMargin(QApplication::style());
        result.adjust(-m, -m, m, m);
    }
    if (options & FromOrigin) {
        if (result.left() < 0)
            result.moveLeft(0);
        if (result.top() < 0)
            result.moveTop(0);
        result.setLeft(0);
        result.setTop(0);
    }
    return result;
}

QRectF CRemoteControlsScene::boundingRect(const QList<CControlData *> &items, bool withLabels) const
{
    QRectF result;
    bool first = true;
    for (CControlData *item : items) {
        if (!item)
            continue;
        QRectF r = item->rectangle();
        if (withLabels && !item->label().isEmpty()) {
            const QRectF label = item->subItemRect(SUR_Label);
            const QPointF corner = item->rectangle().topLeft() + label.topLeft();
            r |= QRectF(std::trunc(corner.x()), std::trunc(corner.y()), label.width(), label.height());
        }
        result = first ? r : (result | r);
        first = false;
    }
    return result;
}

QRectF CRemoteControlsScene::boundingRect(const QList<quint64> &ids, bool withLabels) const
{
    const int a = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
    QRectF result;
    bool first = true;
    for (quint64 id : ids) {
        CControlData *item = findControl(id);
        if (!item)
            continue;
        const QRectF r = item->rectangle();
        QRectF unit = r;
        if (withLabels && !item->label().isEmpty()) {
            const QSizeF label = item->subItemRect(SUR_Label).size();
            qreal x = 0;
            qreal y = 0;
            const qreal centredX = std::trunc(r.x() - std::trunc((label.width() - r.width()) * 0.5));
            const qreal centredY = std::trunc(r.y() - std::trunc((label.height() - r.height()) * 0.5));
            switch (item->labelAlignment()) {
            case Qt::AlignTop:
                x = centredX;
                y = std::trunc(r.y() - label.height() - a);
                break;
            case Qt::AlignRight:
                x = r.x() + r.width() + a;
                y = centredY;
                break;
            case Qt::AlignLeft:
                x = std::trunc(r.x() - label.width() - a);
                y = centredY;
                break;
            default:
                x = centredX;
                y = r.y() + r.height() + a;
                break;
            }
            unit |= QRectF(QPointF(x, y), label);
        }
        result = first ? unit : (result | unit);
        first = false;
    }
    return result;
}

QRectF CRemoteControlsScene::unitRect(CControlData *item) const
{
    if (item->joinedId() != 0 && m_selectionBlocks->isJoined(item))
        return boundingRect(m_selectionBlocks->block(item->joinedId()), false);
    return item->rectangle();
}

void CRemoteControlsScene::drawBackground(QPainter *, const QRectF &)
{
}

} // namespace P7742::GUI::Views::RemoteView
