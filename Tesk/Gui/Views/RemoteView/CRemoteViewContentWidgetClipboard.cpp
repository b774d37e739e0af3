// The canvas's clipboard and deletion: copy and cut of the selection as the items' payload,
// paste of copies cascading off their twins as one undo step, and removal of the selection.
#include "CRemoteControlsScene.h"
#include "CRemoteViewContentWidget.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CRemoveRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CViewKey.h"
#include "remoteControl/ARemoteControl.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <map>
#include <memory>
#include <vector>

namespace P7742::GUI::Views::RemoteView {

using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CViewKey;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;
using Controller::UndoManager::CUndoManager;

void CRemoteViewContentWidget::copy(bool cut)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (workMode() == quorvel::Gui::Graphics::WM_Operate || !clipboard)
        return;
    const QList<CControlData *> selected = remoteScene()->selectedControls();
    if (selected.isEmpty())
        return;
    CGraphicsRemoteItemMimeData payload;
    for (CControlData *item : selected) {
        appendToPayload(payload, item);
        if (item == currentItem())
            payload.setHotSpotItem(item);
    }
    auto *data = new QMimeData;
    data->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload.data());
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (cut)
        removeSelectedItems();
}

void CRemoteViewContentWidget::paste()
{
    const QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (workMode() == quorvel::Gui::Graphics::WM_Operate || !data
        || !data->hasFormat(CGraphicsRemoteItemMimeData::mimeFormat()))
        return;
    // A payload another program damaged is refused whole: nothing is added.
    const CGraphicsRemoteItemMimeData payload(data->data(CGraphicsRemoteItemMimeData::mimeFormat()));
    if (payload.readFailed() || payload.remoteItems().isEmpty())
        return;
    const int h = userSpacing(Qt::Horizontal, style());
    const int v = userSpacing(Qt::Vertical, style());
    const QList<quint64> before = selectedItemIds();
    remoteScene()->clearSelection();
    const CControlData *hotSpot = payload.hotSpotItem();

    std::vector<std::unique_ptr<CControlData>> owned;
    QList<CControlData *> copies;
    for (const CControlData *source : payload.remoteItems()) {
        // Pasted from another project, a binding to what this one lacks is dropped, as a drop does.
        std::unique_ptr<CControlData> copy = makeCopy(source);
        if (!copy)
            continue;
        copy->setPos(payload.initialPosition(source->uniqueId()));
        if (source == hotSpot)
            copies.prepend(copy.get());
        else
            copies.append(copy.get());
        owned.push_back(std::move(copy));
    }
    // Copies lying on their twins move on by one step per round, for a bounded number of rounds.
    QPointF moved;
    cascadeOffset(pasteCascadeStep(h, v), remoteScene()->itemList().size(), [&](const QPointF &offset) {
        for (CControlData *copy : copies)
            copy->setRect(copy->rectangle().translated(offset - moved));
        moved = offset;
        return itemsExist(copies);
    });
    // Each source block becomes a new block.
    std::map<ushort, ushort> blockIds;
    for (CControlData *copy : copies)
        if (copy->joinedId() != 0)
            blockIds.emplace(copy->joinedId(), 0);
    const QList<ushort> fresh = remoteScene()->newBlockIds(int(blockIds.size()));
    int next = 0;
    for (auto &entry : blockIds)
        entry.second = fresh.value(next++);
    for (CControlData *copy : copies)
        if (copy->joinedId() != 0)
            copy->setJoinedId(blockIds[copy->joinedId()]);
    remoteScene()->ensureItemsInRect(copies, remoteScene()->sceneRect(), true);

    pushAddCommand(copies, before);
}

bool CRemoteViewContentWidget::pushAddCommand(const QList<CControlData *> &copies, const QList<quint64> &selection)
{
    Controller::AController *controller = installedController();
    if (copies.isEmpty() || !controller || !controller->remoteItemHooks())
        return false;
    QList<const CControlData *> items;
    for (CControlData *copy : copies)
        items << copy;
    auto command = std::make_unique<Controller::UndoManager::CAddRemoteItemCommand>(
        items, CViewKey(viewId()), tr("Added %1 controls").arg(copies.size()));
    command->setSelection(selection);
    if (CUndoManager *undo = CUndoManager::getInstance())
        undo->push(command.release(), true);
    else
        command->redo();
    return true;
}

void CRemoteViewContentWidget::appendToPayload(CGraphicsRemoteItemMimeData &payload, const CControlData *item) const
{
    payload.append(item);
    Controller::AController *controller = installedController();
    if (!controller || !DataModel::CRemoteControlRecord::isControlItem(item->controlType()))
        return;
    DataModel::CRemoteControlRecord record(DataModel::VM_Key);
    record.setUniqueId(QVariant::fromValue<qulonglong>(item->uniqueId()));
    if (controller->getRecord(&record) && record.functionKey().isValid())
        payload.setFunctionKey(item->uniqueId(), record.functionKey().toString());
}

std::unique_ptr<CControlData> CRemoteViewContentWidget::makeCopy(const CControlData *source) const
{
    if (!source)
        return nullptr;
    std::unique_ptr<CControlData> copy(CControlData::createItem(source->controlType(), source));
    if (!copy)
        return nullptr;
    copy->setUniqueId(quorvel::Gui::ARemoteControl::nextUniqueId(true));
    const QString text = source->functionKey();
    if (text.isEmpty())
        return copy;
    const std::unique_ptr<CKey> key(P7742::keyFromString(text, copy->targetType()));
    const bool bound = key
        && (key->deviceId() != 0 || key->groupId() != 0 || key->snapshotId() != 0 || key->viewId() != 0);
    if (!key || (bound && !keyExists(key.get(), copy->controlType())))
        copy->setFunctionKey(QString());
    return copy;
}

void CRemoteViewContentWidget::removeSelectedItems()
{
    const QList<quint64> ids = selectedItemIds();
    if (ids.isEmpty())
        return;
    CUndoManager *undo = CUndoManager::getInstance();
    if (!undo) {
        Controller::AController *controller = installedController();
        if (Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr)
            for (quint64 id : ids)
                remote->removeRemoteItem(id);
        return;
    }
    // selectedItemIds lists the current item first.
    QList<const CControlData *> items;
    for (quint64 id : ids)
        if (const CControlData *item = findItem(id))
            items << item;
    const QString text = items.size() < 2 ? tr("Removed one control") : tr("Removed %1 controls").arg(items.size());
    auto *command = new Controller::UndoManager::CRemoveRemoteItemCommand(items, CViewKey(viewId()));
    command->setText(text);
    undo->push(command, true);
}

bool CRemoteViewContentWidget::itemsExist(const QList<CControlData *> &items) const
{
    const QList<CControlData *> &scene = remoteScene()->itemList().items();
    if (scene.size() < items.size())
        return false;
    const auto same = [](const QRectF &a, const QRectF &b) {
        const auto eq = [](qreal x, qreal y) { return qFuzzyCompare(1.0 + x, 1.0 + y); };
        return eq(a.x(), b.x()) && eq(a.y(), b.y()) && eq(a.width(), b.width()) && eq(a.height(), b.height());
    };
    for (const CControlData *item : items) {
        bool twin = false;
        for (const CControlData *other : scene) {
            if (other->controlType() == item->controlType() && same(other->rectangle(), item->rectangle())) {
                twin = true;
                break;
            }
        }
        if (!twin)
            return false;
    }
    return true;
}

} // namespace P7742::GUI::Views::RemoteView
