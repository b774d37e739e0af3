// The tree view: collapse state kept in the group records, selection on collapse.
#include "CTreeView.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/group.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModelItem.h"

#include <QHeaderView>

namespace P7742::GUI {

using DataModel::CGroupRecord;
using Views::GroupManagerView::CGroupTreeModel;
using Views::GroupManagerView::CGroupTreeModelItem;

namespace {

// The group's record with its flags; false when it cannot be read.
bool readGroup(quint64 id, CGroupRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(DataModel::VM_Flags);
    record.setUniqueId(QVariant(id));
    return controller && controller->getRecord(&record, nullptr);
}

} // namespace

CTreeView::CTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setFrameShape(QFrame::NoFrame);
    header()->setSectionsMovable(false);
    connect(this, &QTreeView::collapsed, this, &CTreeView::updateCollapseState);
    connect(this, &QTreeView::expanded, this, &CTreeView::updateCollapseState);
    connect(this, &QTreeView::collapsed, this, &CTreeView::onGroupCollapsed);
}

void CTreeView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    if (model && model->metaObject()->indexOfSignal("itemAdded(QModelIndex)") >= 0)
        connect(model, SIGNAL(itemAdded(const QModelIndex &)), this, SLOT(onTreeItemAdded(QModelIndex)),
                Qt::UniqueConnection);
    // The rows the model holds already open as their records say.
    if (groupTreeModel())
        initCollapseStates(QModelIndex());
}

void CTreeView::initCollapseStates(const QModelIndex &parent)
{
    const int rows = model()->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model()->index(row, 0, parent);
        initCollapseState(child);
        initCollapseStates(child);
    }
}

CGroupTreeModel *CTreeView::groupTreeModel() const
{
    return qobject_cast<CGroupTreeModel *>(model());
}

bool CTreeView::groupId(const QModelIndex &index, quint64 &id) const
{
    CGroupTreeModel *groups = groupTreeModel();
    CGroupTreeModelItem *item = groups && index.isValid() ? groups->groupFromIndex(index) : nullptr;
    if (item)
        id = item->id();
    return item != nullptr;
}

void CTreeView::onTreeItemAdded(QModelIndex index)
{
    initCollapseState(index.parent());
    initCollapseState(index);
}

void CTreeView::initCollapseState(const QModelIndex &index)
{
    quint64 id = 0;
    CGroupRecord record;
    if (!groupId(index, id) || !readGroup(id, record))
        return;
    if (record.collapsed())
        collapse(index);
    else
        expand(index);
}

void CTreeView::updateCollapseState(QModelIndex index)
{
    quint64 id = 0;
    CGroupRecord record;
    if (!groupId(index, id) || !readGroup(id, record))
        return;
    const bool expanded = isExpanded(index);
    if (record.collapsed() != expanded)
        return; // they agree
    // Only the flags go back, with the collapsed bit turned.
    CGroupRecord write;
    write.setFlags(record.flags());
    write.setCollapsed(!expanded);
    if (Controller::AController *controller = CApplication::controller())
        controller->setRecord(QVariant(id), &write, nullptr, nullptr, true);
}

void CTreeView::onGroupCollapsed(QModelIndex collapseIndex)
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return;
    const QModelIndex current = selection->currentIndex();
    bool currentDeselected = false;
    const QModelIndexList selected = selection->selectedIndexes();
    for (const QModelIndex &index : selected) {
        for (QModelIndex ancestor = index.parent(); ancestor.isValid() && ancestor != rootIndex();
             ancestor = ancestor.parent()) {
            if (ancestor != collapseIndex)
                continue;
            selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            if (index.row() == current.row() && index.parent() == current.parent())
                currentDeselected = true;
            break;
        }
    }
    if (!currentDeselected)
        return;
    const QModelIndexList remaining = selection->selectedIndexes();
    if (remaining.isEmpty())
        selection->clearCurrentIndex();
    else
        selection->setCurrentIndex(remaining.last().sibling(remaining.last().row(), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace P7742::GUI
