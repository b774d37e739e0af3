// The group tree tab: the tree with its buttons, their states, the commands and the notices.
#include "CGroupTreeTab.h"

#include "CGroupTreeModel.h"
#include "CGroupTreeModelItem.h"
#include "CGroupTreeTabBar.h"
#include "CGroupTreeView.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/group.h"

#include "CWaitCursor.h"

#include <QDomDocument>
#include <QHeaderView>
#include <QMimeData>

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

using DataModel::CGroupRecord;

CGroupTreeTab::CGroupTreeTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    auto *bar = new CGroupTreeTabBar;
    setTabBar(bar);
    createTree();
    connect(bar, &CGroupTreeTabBar::addGroupButtonClicked, this, &CGroupTreeTab::on_addGroupAction_clicked);
    connect(bar, &CGroupTreeTabBar::removeButtonClicked, this, &CGroupTreeTab::on_removeAction_clicked);
    connect(bar, &CGroupTreeTabBar::renameGroupButtonClicked, this, &CGroupTreeTab::on_renameGroupAction_clicked);
    connect(bar, &CGroupTreeTabBar::dropOnRemoveButton, this,
            static_cast<void (CGroupTreeTab::*)(const QMimeData *)>(&CGroupTreeTab::removeData));
}

CGroupTreeTab::~CGroupTreeTab() = default;

void CGroupTreeTab::createTree()
{
    m_groupTreeView = new CGroupTreeView(this);
    m_groupTreeView->header()->hide();
    m_groupTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setCurrentView(m_groupTreeView);
    m_groupTreeModel = new CGroupTreeModel(this);
    m_groupTreeView->setModel(m_groupTreeModel);
    connect(m_groupTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGroupTreeTab::onTreeSelectionChanged);
    updateButtonStates();
}

CGroupTreeTabBar *CGroupTreeTab::myTabBar() const
{
    return qobject_cast<CGroupTreeTabBar *>(tabBar());
}

QAbstractItemView *CGroupTreeTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

// ---- Selection and buttons -------------------------------------------------------------------

void CGroupTreeTab::onTreeSelectionChanged()
{
    const QModelIndexList rows = m_groupTreeView->selectionModel()->selectedRows(0);
    m_selectedIds.clear();
    for (const QModelIndex &row : rows) {
        CGroupTreeModelItem *item = m_groupTreeModel->groupFromIndex(row);
        if (item && !m_selectedIds.contains(item->id()))
            m_selectedIds << item->id();
    }
    updateButtonStates();
    emit selectionChanged(rows);
}

void CGroupTreeTab::updateButtonStates()
{
    CGroupTreeTabBar *bar = myTabBar();
    if (!bar)
        return;
    bool add = false;
    bool remove = false;
    bool rename = false;
    if (static_cast<unsigned>(appOpMode) < static_cast<unsigned>(AOM_Rehearse)) {
        bool group = false;
        bool root = false;
        bool editable = false;
        for (const QModelIndex &row : m_groupTreeView->selectionModel()->selectedRows(0)) {
            CGroupTreeModelItem *item = m_groupTreeModel->groupFromIndex(row);
            group = group || (item && item->groupType() == DataModel::GT_Group);
            root = root || !row.parent().isValid();
            editable = editable || m_groupTreeModel->flags(row).testFlag(Qt::ItemIsEditable);
        }
        add = m_selectedIds.count() == 1 && group;
        remove = !m_selectedIds.isEmpty() && !root;
        rename = m_selectedIds.count() == 1 && editable;
    }
    bar->setAddGroupButtonEnabled(add);
    bar->setRemoveButtonEnabled(remove);
    bar->setRenameGroupButtonEnabled(rename);
}

void CGroupTreeTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (table != TID_GroupTree)
        return;
    for (quint64 id : m_selectedIds)
        items << QVariant::fromValue<qulonglong>(id);
}

void CGroupTreeTab::clearSelection(TableId table) const
{
    if (table == TID_GroupTree && m_groupTreeView->selectionModel())
        m_groupTreeView->selectionModel()->clearSelection();
}

void CGroupTreeTab::setEditFocus(const QVariant &id)
{
    const QModelIndex index = m_groupTreeModel->indexFromId(id.toULongLong());
    if (index.isValid())
        m_groupTreeView->edit(index);
}

// ---- Commands --------------------------------------------------------------------------------

void CGroupTreeTab::on_addGroupAction_clicked()
{
    const QModelIndexList rows = m_groupTreeView->selectionModel()->selectedRows(0);
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    if (m_selectedIds.count() != 1 || rows.count() != 1 || !m_groupTreeModel->groupFromIndex(rows.first()) || !manager)
        return;
    CGroupRecord record;
    record.setParentId(m_selectedIds.first());
    record.setGroupType(DataModel::GT_Group);
    const QModelIndex added = m_groupTreeModel->indexFromId(manager->addGroupTreeNode(record));
    if (added.isValid())
        m_groupTreeView->edit(added);
}

void CGroupTreeTab::on_renameGroupAction_clicked()
{
    const QModelIndexList rows = m_groupTreeView->selectionModel()->selectedRows(0);
    if (m_selectedIds.count() == 1 && rows.count() == 1)
        m_groupTreeView->edit(rows.first());
}

void CGroupTreeTab::on_removeAction_clicked()
{
    removeData(m_groupTreeView->selectionModel()->selectedRows(0));
}

void CGroupTreeTab::removeData(const QModelIndexList &rows)
{
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    if (!manager)
        return;
    // Ids first: every removal changes the rows.
    QList<quint64> ids;
    for (const QModelIndex &row : rows) {
        CGroupTreeModelItem *item = m_groupTreeModel->groupFromIndex(row);
        if (item && row.isValid() && row.parent().isValid())
            ids << item->id();
    }
    for (quint64 id : ids)
        manager->removeGroupTreeNode(id);
}

void CGroupTreeTab::removeData(const QMimeData *mimeData)
{
    if (!mimeData)
        return;
    QDomDocument document;
    const QDomElement root = CGroupTreeView::payloadRoot(mimeData->data(mimeFormat(MF_GroupNodes)),
                                                         QStringLiteral("GroupRecordList"), false, document);
    if (root.isNull())
        return;
    const quorvel::Gui::CWaitCursor busy;
    m_groupTreeView->selectionModel()->clearSelection();
    QModelIndexList rows;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
        rows << m_groupTreeModel->indexFromId(node.toElement().attribute(QStringLiteral("id")).toULongLong());
    removeData(rows);
}

void CGroupTreeTab::addToGroup(const QStringList &ids)
{
    const QModelIndexList rows = m_groupTreeView->selectionModel()->selectedRows(0);
    if (m_selectedIds.count() != 1 || rows.count() != 1)
        return;
    if (CGroupTreeModelItem *item = m_groupTreeModel->groupFromIndex(rows.first()))
        item->addChannels(ids);
}

void CGroupTreeTab::highlightChannels(const QStringList &ids)
{
    m_groupTreeView->selectionModel()->clearSelection();
    highlightGroupChannels(QModelIndex(), ids);
}

QModelIndex CGroupTreeTab::highlightGroupChannels(const QModelIndex &parent, const QStringList &ids)
{
    QModelIndex first;
    for (int row = 0; row < m_groupTreeModel->rowCount(parent); ++row) {
        const QModelIndex index = m_groupTreeModel->index(row, 0, parent);
        CGroupTreeModelItem *item = m_groupTreeModel->groupFromIndex(index);
        if (!item)
            continue;
        const int type = item->groupType();
        if (type == DataModel::GT_Group) {
            highlightGroupChannels(index, ids);
            continue;
        }
        if (type != DataModel::GT_DeviceChannel || !ids.contains(item->deviceChannel()))
            continue;
        const QModelIndex group = index.parent();
        if (!group.isValid())
            continue;
        // Whole rows, as the tree selects: the tab reports selected rows.
        m_groupTreeView->selectionModel()->select(group, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!first.isValid())
            first = group;
        for (QModelIndex above = group; above.isValid(); above = above.parent())
            if (!m_groupTreeView->isExpanded(above))
                m_groupTreeView->expand(above);
    }
    if (first.isValid())
        m_groupTreeView->scrollTo(first);
    return first;
}

bool CGroupTreeTab::copyData()
{
    return m_groupTreeView->copyData();
}

bool CGroupTreeTab::cutData()
{
    return m_groupTreeView->cutData();
}

void CGroupTreeTab::pasteData()
{
    m_groupTreeView->pasteData();
}

// ---- Modes and notices -----------------------------------------------------------------------

void CGroupTreeTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CGroupTreeTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
    updateButtonStates();
}

void CGroupTreeTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_Group)
        return;
    const QModelIndex index = m_groupTreeModel->indexFromId(id.toULongLong());
    if (!index.isValid())
        return;
    // The view hears this before the model (the central widget is connected first), while
    // the tree still lays the row out.
    QModelIndex next = m_groupTreeView->indexBelow(index);
    if (!next.isValid())
        next = m_groupTreeView->indexAbove(index);
    if (next.isValid())
        m_groupTreeView->selectionModel()->setCurrentIndex(next, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CGroupTreeTab::onDataAdded(DataType, const QVariant &, QVariant) {}

void CGroupTreeTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type != DT_Group || !(changedMembers & DataModel::VM_Flags))
        return;
    const quint64 nodeId = id.toULongLong();
    CGroupRecord record(DataModel::VM_Flags);
    record.setUniqueId(QVariant::fromValue<qulonglong>(nodeId));
    Controller::AController *controller = CApplication::controller();
    const QModelIndex index = m_groupTreeModel->indexFromId(nodeId);
    if (!controller || !index.isValid() || !controller->getRecord(&record, nullptr))
        return;
    if (record.collapsed() == m_groupTreeView->isExpanded(index))
        m_groupTreeView->setExpanded(index, !record.collapsed());
}

void CGroupTreeTab::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CGroupTreeTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    if (!inUse)
        clearSelection(currentTableId());
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
