// Putting item copies into the project and taking them out again.
#include "Controller/UndoManager/CRemoteItemCommand.h"

#include "Controller/UndoManager/CChangeRemoteItemCommand.h"

#include "Controller/AController.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CApplication.h"
#include "Controller/CResourceManager.h"
#include "Controller/CViewManager.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsPicture.h"

namespace P7742::Controller::UndoManager {

using DataModel::CPictureRecord;
using DataModel::CRemoteControlRecord;
using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::CoreLib::DataTypes::CViewKey;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsPicture;

namespace {
// The project's id of the picture item's picture in the mode: added, or found by its name,
// or added under a new id when its own id belongs to another picture by now; the item's own
// id when none of that works.
quint64 projectPictureId(CResourceManager &resources, CGraphicsPicture &picture, CGraphicsPicture::PictureMode mode)
{
    const auto &data = picture.pictureData(mode);
    CPictureRecord record(0x1023); // id, comment, pixmap, name
    record.fromPictureData(data);
    quint64 id = resources.addPicture(&record);
    if (id == 0)
        id = resources.pictureId(data.name());
    if (id == 0 && data.id() != 0) {
        record.setUniqueId(QVariant::fromValue(quint64(0)));
        id = resources.addPicture(&record);
    }
    if (id == 0)
        return data.id();
    auto copy = data;
    copy.setId(id);
    picture.setPicture(copy, mode);
    return id;
}
// The project's stored row of the item; null when there is no controller or the project does
// not hold the item.
std::unique_ptr<CRemoteControlRecord> storedRecord(quint64 id)
{
    AController *controller = CApplication::controller();
    if (!controller)
        return nullptr;
    auto record = std::make_unique<CRemoteControlRecord>(CRemoteControlRecord::StoredMembers);
    record->setUniqueId(QVariant::fromValue(id));
    if (!controller->getRecord(record.get()))
        return nullptr;
    return record;
}

// The item's record: what the item carries, and of the stored row what the item does not carry
// (the channel shown for its target), so that an item taken out and put back keeps its row. A
// new copy (no stored row) bound to a channel, or to a property of one, shows that channel; for
// a device-wide property the key names none, and the copy shows none.
CRemoteControlRecord recordOfItem(const CControlData &item, const CRemoteControlRecord *stored)
{
    CRemoteControlRecord record;
    record.fromItem(&item);
    if (!stored) {
        const auto &key = record.constData().functionKey;
        const bool channelKey = key.type() == KeyType::DeviceChannel || key.type() == KeyType::DeviceProperty;
        if (record.targetType() == quorvel::Gui::TT_DirectAccess && channelKey && key.channelNumber() > 0)
            record.setTargetChannelGui(key.channelNumber());
        return record;
    }
    const quint64 missing = stored->validMembers() & ~record.validMembers()
        & ~quint64(DataModel::VM_UniqueId | DataModel::VM_ParentId);
    record.copyMembersFrom(*stored, missing);
    record.addValidMembers(missing & ~quint64(DataModel::VM_Serializable));
    if (missing & DataModel::VM_Serializable)
        record.setSerializable(stored->isSerializable());
    return record;
}
} // namespace

CRemoteItemCommand::CRemoteItemCommand(const Item *item, const CViewKey &view, QUndoCommand *parent)
    : CRemoteItemCommand(QList<const Item *>{item}, view, parent)
{ }

CRemoteItemCommand::CRemoteItemCommand(const QList<const Item *> &items, const CViewKey &view, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_viewKey(view)
{
    appendItems(items);
}

CRemoteItemCommand::~CRemoteItemCommand() = default;

int CRemoteItemCommand::appendItems(const QList<const Item *> &items)
{
    int added = 0;
    for (const Item *item : items) {
        if (!item)
            continue;
        std::unique_ptr<Item> copy(Item::createItem(item->controlType(), item));
        if (!copy)
            continue;
        m_stored.push_back(storedRecord(copy->uniqueId()));
        m_items.push_back(std::move(copy));
        ++added;
    }
    return added;
}

QVector<CRemoteItemKey> CRemoteItemCommand::remoteItemIds() const
{
    QVector<CRemoteItemKey> ids;
    for (const auto &item : m_items)
        ids.append(CRemoteItemKey(item->uniqueId()));
    return ids;
}

void CRemoteItemCommand::addItemsToProject(bool activateView)
{
    AController *controller = CApplication::controller();
    ARemoteItemHooks *remote = controller ? controller->remoteItemHooks() : nullptr;
    if (!remote || m_items.empty())
        return;
    CViewManager *views = controller->viewManager();
    if (views) {
        if (activateView)
            views->setViewActive(m_viewKey);
        views->clearSelection(m_viewKey);
    }
    CResourceManager *resources = controller->resourceManager();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const auto &item = m_items[i];
        CRemoteControlRecord record = recordOfItem(*item, m_stored[i].get());
        record.setViewId(m_viewKey.viewId());
        auto *picture = dynamic_cast<CGraphicsPicture *>(item.get());
        if (picture && resources) {
            if (picture->dayModeId() != 0)
                record.setPictureIdDayMode(projectPictureId(*resources, *picture, CGraphicsPicture::PM_Day));
            if (picture->nightModeId() != 0)
                record.setPictureIdNightMode(projectPictureId(*resources, *picture, CGraphicsPicture::PM_Night));
        }
        remote->addRemoteItem(record);
    }
    if (views)
        selectItemsInView(*views, m_viewKey, remoteItemIds());
}

void CRemoteItemCommand::dumpCommon(const char *head) const
{
    qWarning(head, static_cast<const void *>(this));
    qWarning("viewId:                  %lld", static_cast<long long>(m_viewKey.viewId()));
    qWarning("id:                      %d", id());
    qWarning("text:                    %s", text().toLocal8Bit().constData());
    qWarning("Count of items:          %d", int(m_items.size()));
}

void CRemoteItemCommand::removeItemsFromProject(bool activateView)
{
    AController *controller = CApplication::controller();
    ARemoteItemHooks *remote = controller ? controller->remoteItemHooks() : nullptr;
    if (!remote || m_items.empty())
        return;
    if (activateView) {
        if (CViewManager *views = controller->viewManager())
            views->setViewActive(m_viewKey);
    }
    for (const auto &item : m_items)
        remote->removeRemoteItem(item->uniqueId());
}

} // namespace P7742::Controller::UndoManager
