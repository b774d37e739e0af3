// The group tree view's edits: applying dropped nodes and channels, copying subtrees, and the
// clipboard's copy, cut and paste.
#include "CGroupTreeView.h"

#include "CGroupTreeModel.h"
#include "CGroupTreeModelItem.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CGroupManager.h"
#include "DataModel/group.h"
#include "Gui/CGroupNodeClipboardData.h"
#include "dataTypes/KeyType.h"

#include "CWaitCursor.h"

#include <QDomDocument>

namespace P7742::GUI::Views::GroupManagerView {

using DataModel::CGroupRecord;
using quorvel::CoreLib::DataTypes::KeyType;

namespace GroupTreeEdits {

bool readNode(quint64 id, CGroupRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(~0ULL);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    return controller && controller->getRecord(&record, nullptr);
}

// Dropped bytes come from any program: within the clipboard's limits, and a document type
// without declarations (no entity is ever expanded).
bool acceptablePayload(const QByteArray &bytes)
{
    return !bytes.isEmpty() && CClipboardData::isAcceptableDocument(bytes, true);
}

// The payload's first root element of the name, null when it does not parse, is missing or
// (checked) has a version above 1.
QDomElement payloadRoot(const QByteArray &bytes, const QString &name, bool checkVersion, QDomDocument &document)
{
    if (!acceptablePayload(bytes) || !document.setContent(bytes, false))
        return QDomElement();
    QDomElement root = document.firstChildElement(name);
    if (root.isNull() || (checkVersion && root.attribute(QStringLiteral("version"), QStringLiteral("0")).toInt() > 1))
        return QDomElement();
    return root;
}

} // namespace GroupTreeEdits

QDomElement CGroupTreeView::payloadRoot(const QByteArray &bytes, const QString &name, bool checkVersion,
                                        QDomDocument &document)
{
    return GroupTreeEdits::payloadRoot(bytes, name, checkVersion, document);
}


// ---- Dropped nodes ---------------------------------------------------------------------------

void CGroupTreeView::parseGroupRecordList(const QPersistentModelIndex &target, const QByteArray &payload,
                                          Qt::DropAction action)
{
    QDomDocument document;
    const QDomElement root = GroupTreeEdits::payloadRoot(payload, QStringLiteral("GroupRecordList"), true, document);
    const quint64 targetId = nodeId(target);
    if (root.isNull() || !targetId)
        return;
    const quorvel::Gui::CWaitCursor busy;
    if (selectionModel()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QList<quint64> selectIds;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (action == Qt::CopyAction) {
            if (const quint64 id = createChildRecord(node, targetId))
                selectIds << id;
            continue;
        }
        if (action != Qt::MoveAction)
            break;
        const quint64 id = node.toElement().attribute(QStringLiteral("id")).toULongLong();
        CGroupRecord record;
        if (!id || !GroupTreeEdits::readNode(id, record))
            continue;
        // The payload may be stale or another process's: the node leaves its live parent.
        const quint64 liveParentId = record.parentId();
        record.fromXML(node);
        if (const quint64 selected = placeNode(id, record, liveParentId, target))
            selectIds << selected;
    }
    scrollTo(target);
    selectNodes(selectIds);
}

quint64 CGroupTreeView::placeNode(quint64 id, const CGroupRecord &record, quint64 oldParentId, const QModelIndex &target)
{
    CGroupTreeModel *groups = treeModel();
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    Controller::AController *controller = CApplication::controller();
    const quint64 targetId = nodeId(target);
    if (!groups || !manager || !controller || !targetId)
        return 0;
    if (groups->indexFromId(oldParentId) == target.sibling(target.row(), 0))
        return id; // already there
    CGroupTreeModelItem *targetItem = groups->groupFromIndex(target);
    if (record.groupType() == DataModel::GT_DeviceChannel) {
        const QString channel = record.deviceChannel().toString(KeyType::DeviceChannel);
        if (targetItem && targetItem->deviceChannelIds().contains(channel)) {
            const quint64 existing = childWithChannel(targetId, channel);
            manager->removeGroupTreeNode(id);
            return existing;
        }
    }
    // A node never goes into itself or below itself: nothing is announced.
    if (targetId == id || manager->listGroupTreeParentNodes(targetId).contains(id))
        return id;
    Controller::AGuiInterface *gui = controller->gui();
    if (gui)
        emit gui->dataAboutToBeMoved(id, oldParentId, targetId);
    CGroupRecord write;
    write.setParentId(targetId);
    write.setValidMembers(DataModel::VM_ParentId);
    const quint64 changed = controller->setRecord(QVariant::fromValue<qulonglong>(id), &write, nullptr, nullptr, true);
    if (changed & DataModel::VM_ParentId) {
        if (gui)
            emit gui->dataMoved(id, oldParentId, targetId);
    } else {
        CGroupTreeModel::closeRefusedMoves();
    }
    return id;
}

quint64 CGroupTreeView::childWithChannel(quint64 groupId, const QString &channel) const
{
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    if (!manager)
        return 0;
    for (quint64 child : manager->listGroupTreeChildNodes(groupId, false)) {
        CGroupRecord record;
        if (GroupTreeEdits::readNode(child, record) && record.groupType() == DataModel::GT_DeviceChannel
            && record.deviceChannel().toString(KeyType::DeviceChannel) == channel)
            return child;
    }
    return 0;
}

void CGroupTreeView::selectNodes(const QList<quint64> &ids)
{
    CGroupTreeModel *groups = treeModel();
    QItemSelectionModel *selection = selectionModel();
    if (!groups || !selection)
        return;
    selection->clearSelection();
    if (!ids.isEmpty())
        selection->setCurrentIndex(groups->indexFromId(ids.first()), QItemSelectionModel::NoUpdate);
    for (quint64 id : ids) {
        const QModelIndex index = groups->indexFromId(id);
        if (!index.isValid())
            continue;
        expand(index);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// ---- Dropped channels ------------------------------------------------------------------------

void CGroupTreeView::parseChannelRecordList(const QPersistentModelIndex &target, const QByteArray &payload)
{
    QDomDocument document;
    const QDomElement root = GroupTreeEdits::payloadRoot(payload, QStringLiteral("DeviceChannelRecordList"), true, document);
    CGroupTreeModel *groups = treeModel();
    CGroupTreeModelItem *item = groups ? groups->groupFromIndex(target) : nullptr;
    if (root.isNull() || !item)
        return;
    const quorvel::Gui::CWaitCursor busy;
    QStringList ids;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
        ids << node.toElement().attribute(QStringLiteral("id"));
    const QList<quint64> added = item->addChannels(ids);
    collapse(target);
    scrollTo(target);
    expand(target);
    if (ids.isEmpty() || !selectionModel())
        return;
    selectionModel()->clearSelection();
    for (quint64 id : added) {
        const QModelIndex index = groups->indexFromId(id);
        if (index.isValid())
            selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// ---- Copies of subtrees ----------------------------------------------------------------------

quint64 CGroupTreeView::createNode(CGroupRecord record, quint64 parentId)
{
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    CGroupTreeModel *groups = treeModel();
    if (!manager || !groups)
        return 0;
    if (record.groupType() == DataModel::GT_DeviceChannel) {
        CGroupTreeModelItem *parentItem = groups->groupFromIndex(groups->indexFromId(parentId));
        if (!parentItem)
            return 0;
        const QString channel = record.deviceChannel().toString(KeyType::DeviceChannel);
        if (parentItem->deviceChannelIds().contains(channel))
            return childWithChannel(parentId, channel);
    }
    record.setUniqueId(QVariant::fromValue<qulonglong>(0));
    record.removeValidMembers(DataModel::VM_UniqueId);
    record.setParentId(parentId);
    return manager->addGroupTreeNode(record);
}

quint64 CGroupTreeView::createChildRecord(const QDomNode &node, quint64 parentId)
{
    CGroupRecord record;
    record.fromXML(node);
    const bool group = record.groupType() != DataModel::GT_DeviceChannel;
    const quint64 id = createNode(record, parentId);
    if (!group || !id)
        return id;
    for (QDomElement child = node.firstChildElement(QStringLiteral("CGroupRecord")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("CGroupRecord")))
        createChildRecord(child, id);
    return id;
}

quint64 CGroupTreeView::createChildRecord(const CGroupRecord &record, quint64 parentId,
                                          const QList<CGroupRecord *> &records)
{
    // Through the XML form, as a dropped node is read.
    QDomDocument scratch;
    QDomElement copy = scratch.createElement(QStringLiteral("Copy"));
    scratch.appendChild(copy);
    const QDomElement element = record.toXML(copy);
    CGroupRecord fresh;
    fresh.fromXML(element);
    const bool group = fresh.groupType() != DataModel::GT_DeviceChannel;
    const quint64 id = createNode(fresh, parentId);
    if (!group || !id)
        return id;
    for (const CGroupRecord *child : childRecordList(record.uniqueId().toULongLong(), records))
        createChildRecord(*child, id, records);
    return id;
}

QList<CGroupRecord *> CGroupTreeView::childRecordList(quint64 parentId, const QList<CGroupRecord *> &records)
{
    QList<CGroupRecord *> children;
    for (CGroupRecord *record : records)
        if (record && record->parentId() == parentId)
            children << record;
    return children;
}

// ---- Clipboard -------------------------------------------------------------------------------

bool CGroupTreeView::copyData()
{
    return copyToClipboard(CClipboardData::CA_Copy);
}

bool CGroupTreeView::cutData()
{
    return copyToClipboard(CClipboardData::CA_Cut);
}

bool CGroupTreeView::copyToClipboard(CClipboardData::ClipboardAction action)
{
    const QModelIndexList rows = selectedNodeRows();
    auto *controller = qobject_cast<Controller::CController *>(CApplication::controller());
    if (rows.isEmpty() || !controller)
        return false;
    const quorvel::Gui::CWaitCursor busy;
    CGroupNodeClipboardData payload(controller);
    bool collected = true;
    for (const QModelIndex &row : rows) {
        const quint64 id = nodeId(row);
        if (!id || !payload.addGroupNode(QString::number(id))) {
            collected = false;
            break;
        }
    }
    if (collected) {
        CClipboardData::setClipboardAction(action);
        payload.toClipboard();
    } else {
        payload.clearClipboard();
    }
    return collected;
}

void CGroupTreeView::pasteData()
{
    const QModelIndexList rows = selectedNodeRows();
    CGroupTreeModel *groups = treeModel();
    auto *controller = qobject_cast<Controller::CController *>(CApplication::controller());
    if (rows.count() != 1 || !groups || !controller)
        return;
    const QModelIndex target = rows.first();
    CGroupTreeModelItem *targetItem = groups->groupFromIndex(target);
    if (!targetItem || targetItem->groupType() != DataModel::GT_Group)
        return;
    const quint64 targetId = targetItem->id();
    const quorvel::Gui::CWaitCursor busy;
    CGroupNodeClipboardData payload(controller);
    if (!payload.fromClipboard())
        return;
    const QList<CGroupRecord *> records = payload.groupNodeList();
    const QList<CGroupRecord *> top = childRecordList(0, records);
    if (top.isEmpty())
        return;
    QList<quint64> selectIds;
    if (CClipboardData::clipboardAction() == CClipboardData::CA_Copy) {
        for (const CGroupRecord *record : top)
            if (const quint64 id = createChildRecord(*record, targetId, records))
                selectIds << id;
    } else if (CClipboardData::clipboardAction() == CClipboardData::CA_Cut) {
        for (const CGroupRecord *record : top)
            if (record->uniqueId().toULongLong() == targetId)
                return; // a cut group pasted into itself: the whole paste is dropped
        const QPersistentModelIndex persistentTarget(target);
        for (const CGroupRecord *record : top) {
            const quint64 id = record->uniqueId().toULongLong();
            CGroupRecord current;
            if (!GroupTreeEdits::readNode(id, current))
                continue;
            if (const quint64 selected = placeNode(id, current, current.parentId(), persistentTarget))
                selectIds << selected;
        }
        payload.clearClipboard(); // a cut is pasted once
    }
    selectNodes(selectIds);
}

} // namespace P7742::GUI::Views::GroupManagerView
