// The resource manager: pictures added, removed and swept when no picture item shows them.
#include "Controller/CResourceManager.h"

#include "Controller/AController.h"
#include "Controller/CController.h"
#include "CWaitCursor.h"
#include "DataModel/picture.h"
#include "DataModel/project.h"
#include "DataModel/remoteControl.h"
#include "RemoteControlTypes.h"

namespace P7742::Controller {

using DataModel::CPictureRecord;
using DataModel::CRemoteControlRecord;

namespace {

// What an item change carries when its pictures changed.
constexpr quint64 kPictureMembers = CRemoteControlRecord::VM_Extras;
constexpr quint64 kAllPictureMembers = 0xffffffffffffull;

CRemoteControlRecord pictureItem(const AController &controller, quint64 id, bool &isPictureItem)
{
    CRemoteControlRecord item(DataModel::VM_Type | CRemoteControlRecord::VM_Extras);
    item.setUniqueId(QVariant::fromValue(id));
    isPictureItem = controller.getRecord(&item) && item.controlType() == quorvel::Gui::RCT_Picture;
    return item;
}

} // namespace

CResourceManager::CResourceManager(CController *controller)
    : AControllerManager(controller)
{
}

CResourceManager::~CResourceManager() = default;

QList<QPair<quint64, CRemoteControlRecord>> CResourceManager::pictureItems() const
{
    QList<QPair<quint64, CRemoteControlRecord>> items;
    QList<quint64> ids;
    if (!controller()->listValueRecordIdentifiers(DG_RemoteItem, ids))
        return items;
    for (quint64 id : qAsConst(ids)) {
        bool isPicture = false;
        CRemoteControlRecord item = pictureItem(*controller(), id, isPicture);
        if (isPicture)
            items.append(qMakePair(id, item));
    }
    return items;
}

quint64 CResourceManager::addPicture(const CPictureRecord *record, bool rowStored)
{
    DataModel::CProject *project = controller()->currentProject();
    if (project == nullptr || record == nullptr)
        return 0;
    const quint64 id = project->dataSet().addPicture(record, rowStored);
    if (id == 0)
        return 0;
    controller()->setProjectModified(true);
    controller()->emitDataAdded(DT_Picture, QVariant::fromValue(id));
    controller()->emitDataChanged(DT_Picture, QVariant::fromValue(id), kAllPictureMembers);
    return id;
}

quint64 CResourceManager::pictureId(const QString &name) const
{
    const DataModel::CProject *project = controller()->currentProject();
    return project ? project->dataSet().pictureId(name) : 0;
}

bool CResourceManager::removePicture(quint64 pictureId)
{
    return removePicture(pictureId, true);
}

bool CResourceManager::removePicture(quint64 pictureId, bool clearItems)
{
    const quorvel::Gui::CWaitCursor busy;
    DataModel::CProject *project = controller()->currentProject();
    if (project == nullptr)
        return false;
    const QVariant id = QVariant::fromValue(pictureId);
    CPictureRecord picture(DataModel::VM_Name);
    picture.setUniqueId(id);
    if (!controller()->getRecord(&picture)) {
        qWarning("%s removing picture failed - uniqueId not available in file %s line %d.", "removePicture", __FILE__,
                 __LINE__);
        return false;
    }
    controller()->emitDataAboutToBeRemoved(DT_Picture, id);
    bool changed = false;
    const bool result = project->dataSet().removeRecord(DG_Picture, id, &changed);
    if (changed)
        controller()->setProjectModified(true);
    if (clearItems)
        removePictureFromRemoteItems(pictureId);
    controller()->emitDataRemoved(DT_Picture, id);
    return result;
}

void CResourceManager::removePictureFromRemoteItems(quint64 pictureId)
{
    const quorvel::Gui::CWaitCursor busy;
    if (pictureId == 0)
        return;
    for (auto &entry : pictureItems()) {
        const quint64 id = entry.first;
        CRemoteControlRecord &item = entry.second;
        bool cleared = false;
        if (item.pictureIdDayMode() == pictureId) {
            item.setPictureIdDayMode(0);
            cleared = true;
        }
        if (item.pictureIdNightMode() == pictureId) {
            item.setPictureIdNightMode(0);
            cleared = true;
        }
        if (cleared)
            controller()->setRecord(QVariant::fromValue(id), &item);
    }
}

bool CResourceManager::removeUnusedPictures()
{
    const quorvel::Gui::CWaitCursor busy;
    QList<quint64> unused;
    if (!controller()->listValueRecordIdentifiers(DG_Picture, unused) || unused.isEmpty())
        return false;
    for (const auto &entry : pictureItems()) {
        unused.removeAll(entry.second.pictureIdDayMode());
        unused.removeAll(entry.second.pictureIdNightMode());
    }
    // No item shows these pictures, so there are no items to clear of them.
    bool removed = false;
    for (quint64 id : qAsConst(unused))
        removed = removePicture(id, false) || removed;
    return removed;
}

void CResourceManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType != DT_RemoteItem || (changes & kPictureMembers) == 0)
        return;
    bool isPicture = false;
    pictureItem(*controller(), id.toULongLong(), isPicture);
    if (isPicture)
        removeUnusedPictures();
}

bool CResourceManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    return !added && dataType == DT_RemoteItem && (changes & kPictureMembers) != 0;
}

void CResourceManager::onDataRemoved(DataType dataType, const QVariant &, const QVariant &)
{
    if (dataType == DT_RemoteItem)
        removeUnusedPictures();
}

} // namespace P7742::Controller
