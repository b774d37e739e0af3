// CUserTemplatesTreeView: new templates from dropped remote items and from a view's selection.
#include "CUserTemplatesTreeView.h"

#include "CTemplatesTreeModel.h"
#include "CTemplatesTreeModelItem.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "DataModel/templateRecord.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace P7742::GUI::Views::RemoteView::Dock {

using DataModel::CPictureRecord;
using DataModel::CRemoteControlRecord;
using DataModel::Templates::CTemplateItemRecord;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

// Picture members a new template copies from the project: id, comment, picture, name.
constexpr quint64 kUserTemplatePictureMembers = 0x1023;

// A template binds its items to no device: only the property name and the record stay.
CDevicePropertyKey userTemplateKey(const CKey &key)
{
    CDevicePropertyKey unbound;
    unbound.setPropertyName(key.propertyName());
    unbound.setRecordNumber(key.recordNumber());
    return unbound;
}

// Adds the picture of id to the template when the project holds it.
void addUserTemplatePicture(Controller::AController &controller, quint64 id, CTemplateItemRecord &record)
{
    if (id == 0)
        return;
    CPictureRecord picture(kUserTemplatePictureMembers);
    picture.setUniqueId(id);
    if (controller.getRecord(&picture))
        record.addPicture(picture);
}

// Whether the data holds a payload that reads whole and carries at least one item.
bool userTemplatesPayload(const QMimeData *data, CGraphicsRemoteItemMimeData &payload)
{
    const QString format = CGraphicsRemoteItemMimeData::mimeFormat();
    if (!data || !data->hasFormat(format))
        return false;
    payload.setData(data->data(format));
    return !payload.readFailed() && !payload.remoteItems().isEmpty();
}

} // namespace

CUserTemplatesTreeView::CUserTemplatesTreeView(QWidget *parent)
    : CTemplatesTreeView(parent)
{ }

unsigned CUserTemplatesTreeView::addRemoteItemsToNewTemplate(unsigned int folderId,
                                                              const QList<unsigned long long> &itemIds)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    if (!manager)
        return 0;
    CTemplateItemRecord record;
    record.setDisplayName(QCoreApplication::translate("P7742Text", "New Template"));
    record.setJoinedId(1);
    record.setParentId(folderId);
    QList<CRemoteControlRecord> items;
    for (unsigned long long id : itemIds) {
        CRemoteControlRecord item(CRemoteControlRecord::StoredMembers);
        item.setUniqueId(id);
        // An item that cannot be read is left out rather than stored empty.
        if (!controller->getRecord(&item))
            continue;
        item.setFunctionKey(userTemplateKey(item.functionKey()));
        if (item.targetType() == quorvel::Gui::TT_Group)
            item.setTargetType(quorvel::Gui::TT_DirectAccess);
        item.setJoinedId(1);
        item.setUniqueId(0);
        if (item.controlType() == quorvel::Gui::RCT_Picture) {
            addUserTemplatePicture(*controller, item.pictureIdDayMode(), record);
            addUserTemplatePicture(*controller, item.pictureIdNightMode(), record);
        }
        items << item;
    }
    if (items.isEmpty())
        return 0;
    QRectF bounds = items.first().geometry();
    for (const CRemoteControlRecord &item : items)
        bounds = bounds.united(item.geometry());
    for (CRemoteControlRecord &item : items) {
        item.setGeometry(item.geometry().translated(-bounds.topLeft()));
        record.addRemoteItem(item);
    }
    return manager->addTemplate(record, DataModel::Templates::TT_UserTemplates, true);
}

bool CUserTemplatesTreeView::parseRemoteItems(const QPersistentModelIndex &folder, const QMimeData *data,
                                              CTemplateItemRecord &record)
{
    CTemplatesTreeModel *m = templatesModel();
    const CTemplatesTreeModelItem *node = m ? m->itemFromIndex(folder) : nullptr;
    Controller::AController *controller = CApplication::controller();
    CGraphicsRemoteItemMimeData payload;
    if (!node || !controller || !folder.isValid() || !userTemplatesPayload(data, payload))
        return false;
    const QRectF bounds = payload.boundingRect(payload.dragStartPoint());
    record.clear();
    record.setDisplayName(QCoreApplication::translate("P7742Text", "New Template"));
    record.setJoinedId(1);
    record.setParentId(node->id());
    bool added = false;
    for (const CControlData *item : payload.remoteItems()) {
        CRemoteControlRecord r;
        if (!r.fromItem(item))
            continue;
        r.setUniqueId(0);
        CKey key;
        if (item->targetType() != quorvel::Gui::TT_Group) {
            key = CKey(KeyType::DeviceProperty, item->functionKey());
        } else {
            r.setTargetType(quorvel::Gui::TT_DirectAccess);
            key = CKey(KeyType::GroupProperty, item->functionKey());
        }
        r.setFunctionKey(userTemplateKey(key));
        r.setJoinedId(1);
        const QPointF start = payload.initialPosition(item->uniqueId()) - bounds.topLeft();
        r.setGeometry(QRectF(start, r.geometry().size()));
        if (!record.addRemoteItem(r))
            continue;
        added = true;
        addUserTemplatePicture(*controller, r.pictureIdDayMode(), record);
        addUserTemplatePicture(*controller, r.pictureIdNightMode(), record);
    }
    return added;
}

bool CUserTemplatesTreeView::prepareTemplateMimeData(QMimeData *, const QList<QModelIndex> &)
{
    return false;
}

bool CUserTemplatesTreeView::prepareMimeData(QMimeData *data)
{
    const QModelIndexList rows = selectedRowIndexes();
    return rows.size() == 1 && prepareRemoteControlMimeData(data, rows);
}

void CUserTemplatesTreeView::editDisplayName(unsigned long long id)
{
    CTemplatesTreeModel *m = templatesModel();
    if (id == 0 || !m)
        return;
    const QModelIndex index = m->indexFromId(id);
    if (!m->itemFromIndex(index))
        return;
    scrollTo(index, EnsureVisible);
    edit(index);
}

void CUserTemplatesTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    CGraphicsRemoteItemMimeData payload;
    if (!isOwnDrag(event) && userTemplatesPayload(event->mimeData(), payload))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CUserTemplatesTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    CTemplatesTreeView::dragMoveEvent(event);
    CTemplatesTreeModel *m = templatesModel();
    const CTemplatesTreeModelItem *node = m ? m->itemFromIndex(indexAt(event->pos())) : nullptr;
    if (!isOwnDrag(event) && node && node->isFolder() && event->mimeData()
        && event->mimeData()->hasFormat(CGraphicsRemoteItemMimeData::mimeFormat()))
        event->accept();
    else
        event->ignore();
}

void CUserTemplatesTreeView::dropEvent(QDropEvent *event)
{
    CTemplatesTreeModel *m = templatesModel();
    const QPersistentModelIndex index(indexAt(event->pos()));
    const CTemplatesTreeModelItem *node = m ? m->itemFromIndex(index) : nullptr;
    if (!index.isValid() || isOwnDrag(event) || !event->mimeData() || !node)
        return;
    if (node->isTemplate()) {
        event->ignore();
        return;
    }
    Controller::AController *controller = CApplication::controller();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    CTemplateItemRecord record;
    // A payload that does not read whole, or brings no item, makes no template.
    if (!manager || !parseRemoteItems(index, event->mimeData(), record)) {
        event->ignore();
        return;
    }
    const unsigned id = manager->addTemplate(record, m->table(), true);
    if (id != 0)
        editDisplayName(id);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
