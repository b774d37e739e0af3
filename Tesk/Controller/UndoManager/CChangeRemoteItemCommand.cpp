// The change command of remote items: building, applying, pictures, merging and its dump.
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CResourceManager.h"
#include "Controller/CViewManager.h"
#include "DataType.h"

namespace P7742::Controller::UndoManager {

using DataModel::CPictureRecord;
using DataModel::CRemoteControlRecord;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::CViewKey;
using PictureMode = CControlChanges::PictureMode;

namespace {
constexpr quint64 kPictureIds = CRemoteControlRecord::VM_Extras;
// Id, comment, pixmap and name.
constexpr quint64 kPictureMembers = 0x1023;
constexpr PictureMode kModes[] = {PictureMode::PM_Day, PictureMode::PM_Night};

quint64 pictureIdOf(const CRemoteControlRecord &record, PictureMode mode)
{
    return mode == PictureMode::PM_Day ? record.pictureIdDayMode() : record.pictureIdNightMode();
}

quint64 viewIdOf(const CRemoteControlRecord &record)
{
    return record.checkValidMembers(DataModel::VM_ParentId) ? record.viewId() : 0;
}

// Whether a remote item other than itemId shows the picture, by day or by night.
bool pictureUsedByOtherItem(AController &controller, quint64 pictureId, quint64 itemId)
{
    QList<quint64> items;
    controller.listValueRecordIdentifiers(DG_RemoteItem, items);
    for (quint64 id : qAsConst(items)) {
        if (id == itemId)
            continue;
        CRemoteControlRecord item(kPictureIds);
        item.setUniqueId(QVariant::fromValue(id));
        if (controller.getRecord(&item)
            && (item.pictureIdDayMode() == pictureId || item.pictureIdNightMode() == pictureId))
            return true;
    }
    return false;
}
} // namespace

CChangeRemoteItemCommand::CChangeRemoteItemCommand(const Record &after, const Record &before, QUndoCommand *parent)
    : CChangeRemoteItemCommand(QList<RecordPair>{qMakePair(after, before)}, parent)
{ }

CChangeRemoteItemCommand::CChangeRemoteItemCommand(const QList<RecordPair> &pairs, QUndoCommand *parent)
    : QUndoCommand(parent)
{
    appendChanges(pairs);
}

CChangeRemoteItemCommand::CChangeRemoteItemCommand(const QList<RecordPointerPair> &pairs, QUndoCommand *parent)
    : QUndoCommand(parent)
{
    appendChanges(pairs);
}

CChangeRemoteItemCommand::~CChangeRemoteItemCommand() = default;

int CChangeRemoteItemCommand::appendChanges(const QList<RecordPair> &pairs)
{
    QList<RecordPointerPair> pointers;
    for (const RecordPair &pair : pairs)
        pointers.append(qMakePair(&pair.first, &pair.second));
    return appendChanges(pointers);
}

int CChangeRemoteItemCommand::appendChanges(const QList<RecordPointerPair> &pairs)
{
    if (pairs.isEmpty())
        return 0;
    if (m_viewKey.viewId() == 0 && pairs.first().first)
        m_viewKey = CViewKey(viewIdOf(*pairs.first().first));
    int taken = 0;
    for (const RecordPointerPair &pair : pairs) {
        if (!pair.first || !pair.second)
            continue;
        const quint64 view = m_viewKey.viewId();
        if (view == 0 || viewIdOf(*pair.first) != view || viewIdOf(*pair.second) != view)
            continue;
        append(*pair.first, *pair.second);
        ++taken;
    }
    return taken;
}

void CChangeRemoteItemCommand::append(const Record &after, const Record &before)
{
    auto changes = std::make_unique<CControlChanges>();
    changes->setRecord(UT_Redo, after);
    changes->setRecord(UT_Undo, before);
    if (after.checkValidMembers(kPictureIds)) {
        for (PictureMode mode : kModes) {
            if (pictureIdOf(after, mode) == pictureIdOf(before, mode))
                continue;
            changes->setPicture(UT_Redo, mode, getPicture(pictureIdOf(after, mode)));
            changes->setPicture(UT_Undo, mode, getPicture(pictureIdOf(before, mode)));
            changes->setReplacePicture(mode, true);
        }
    }
    m_changes.push_back(std::move(changes));
}

std::unique_ptr<CPictureRecord> CChangeRemoteItemCommand::getPicture(quint64 id)
{
    if (id == 0)
        return nullptr;
    auto picture = std::make_unique<CPictureRecord>(kPictureMembers);
    picture->setUniqueId(QVariant::fromValue(id));
    AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(picture.get()))
        return picture;
    return picture->checkValidMembers(kPictureMembers) ? std::move(picture) : nullptr;
}

void CChangeRemoteItemCommand::setPicture(UndoType type, CControlChanges &changes)
{
    AController *controller = CApplication::controller();
    CResourceManager *resources = controller ? controller->resourceManager() : nullptr;
    if (!resources)
        return;
    const UndoType left = type == UT_Redo ? UT_Undo : UT_Redo;
    const quint64 itemId = changes.record(type).uniqueId().toULongLong();
    for (PictureMode mode : kModes) {
        if (!changes.isPictureToReplace(mode))
            continue;
        if (const CPictureRecord *picture = changes.picture(type, mode)) {
            resources->addPicture(picture);
            continue;
        }
        // The picture of the state being left goes only when no other item still shows it.
        const quint64 leaving = pictureIdOf(changes.record(left), mode);
        if (leaving != 0 && !pictureUsedByOtherItem(*controller, leaving, itemId))
            resources->removePicture(leaving);
    }
}

QVector<CRemoteItemKey> CChangeRemoteItemCommand::remoteItemIds() const
{
    QVector<CRemoteItemKey> ids;
    for (const auto &changes : m_changes)
        ids.append(CRemoteItemKey(changes->record(UT_Redo).uniqueId().toULongLong()));
    return ids;
}

void CChangeRemoteItemCommand::apply(UndoType type)
{
    AController *controller = CApplication::controller();
    CViewManager *views = controller ? controller->viewManager() : nullptr;
    if (!views || m_changes.empty() || views->setViewActive(m_viewKey) != 0)
        return;
    QVector<CRemoteItemKey> ids = remoteItemIds();
    QList<QVariant> selected;
    views->selectedItems(m_viewKey, selected);
    if (!compareItemIds(ids, selected)) {
        views->clearSelection(m_viewKey);
        selectItemsInView(*views, m_viewKey, ids);
    } else {
        views->setFocusItem(m_viewKey, &ids.first());
    }
    for (const auto &changes : m_changes) {
        const CRemoteControlRecord &record = changes->record(type);
        if (record.checkValidMembers(kPictureIds))
            setPicture(type, *changes);
        controller->setRecord(record.uniqueId(), &record);
    }
}

void CChangeRemoteItemCommand::redo()
{
    apply(UT_Redo);
}

void CChangeRemoteItemCommand::undo()
{
    apply(UT_Undo);
}

QList<QPair<int, int>> CChangeRemoteItemCommand::mapTable(const CChangeRemoteItemCommand *other) const
{
    QList<QPair<int, int>> table;
    if (!other || other->m_changes.size() != m_changes.size())
        return table;
    const QVector<CRemoteItemKey> mine = remoteItemIds();
    const QVector<CRemoteItemKey> theirs = other->remoteItemIds();
    for (int i = 0; i < mine.size(); ++i) {
        const int j = theirs.indexOf(mine.at(i));
        if (j < 0)
            return {};
        table.append(qMakePair(i, j));
    }
    return table;
}

bool CChangeRemoteItemCommand::mergeWith(const QUndoCommand *command)
{
    const auto *other = dynamic_cast<const CChangeRemoteItemCommand *>(command);
    if (!other || other->id() != id() || !other->mergeEnabled() || other->m_viewKey != m_viewKey
        || other->m_changes.size() != m_changes.size())
        return false;
    const QList<QPair<int, int>> table = mapTable(other);
    if (table.isEmpty())
        return false;
    for (const auto &pair : table) {
        if (m_changes[pair.first]->record(UT_Redo).validMembers()
            != other->m_changes[pair.second]->record(UT_Undo).validMembers())
            return false;
    }
    for (const auto &pair : table) {
        CControlChanges &mine = *m_changes[pair.first];
        CControlChanges &theirs = *other->m_changes[pair.second];
        mine.setRecord(UT_Redo, theirs.record(UT_Redo));
        // The later command's after-state pictures move here; the stack deletes it next.
        for (PictureMode mode : {PictureMode::PM_Night, PictureMode::PM_Day})
            mine.setPicture(UT_Redo, mode, theirs.takePicture(UT_Redo, mode));
    }
    return true;
}

void CChangeRemoteItemCommand::dump(int level) const
{
    qWarning("** A CChangeRemoteItemCommand at %p **", static_cast<const void *>(this));
    qWarning("viewId:                  %lld", static_cast<long long>(m_viewKey.viewId()));
    qWarning("id:                      %d", id());
    qWarning("text:                    %s", text().toLocal8Bit().constData());
    qWarning("Count of changes:        %d", int(m_changes.size()));
    if (level < 1)
        return;
    for (const auto &changes : m_changes) {
        if (!changes) {
            qWarning("No data!");
            continue;
        }
        qWarning("REDO changes:");
        changes->record(UT_Redo).dump(level);
        qWarning("UNDO changes:");
        changes->record(UT_Undo).dump(level);
    }
}

void selectItemsInView(CViewManager &views, const CViewKey &view, QVector<CRemoteItemKey> ids)
{
    if (ids.isEmpty())
        return;
    QVector<CKey *> keys;
    for (CRemoteItemKey &id : ids)
        keys.append(&id);
    views.selectItems(view, &keys, true);
    views.setFocusItem(view, &ids.first());
}

bool compareItemIds(const QVector<CRemoteItemKey> &ids, const QList<QVariant> &selection)
{
    if (ids.size() != selection.size())
        return false;
    for (const CRemoteItemKey &id : ids) {
        if (!selection.contains(QVariant::fromValue(id.remoteItemId())))
            return false;
    }
    return true;
}

} // namespace P7742::Controller::UndoManager
