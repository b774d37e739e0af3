#pragma once

// CTreeView: the tree widget of the group tree and the base of the template trees. Over the
// group tree model it keeps each group's collapsed or expanded state in the group's record,
// so that the tree opens as the user left it; over any other model it reads and writes none.

#include <QTreeView>

namespace P7742::GUI {

namespace Views::GroupManagerView {
class CGroupTreeModel;
}

class CTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit CTreeView(QWidget *parent = nullptr);

    // Also follows the model's "itemAdded(const QModelIndex &)", when it has that signal; a
    // group tree model's rows take their stored states at once.
    void setModel(QAbstractItemModel *model) override;
    // Collapses or expands the node as its group record says.
    void initCollapseState(const QModelIndex &index);
    // The same for every row below parent.
    void initCollapseStates(const QModelIndex &parent);

public slots:
    // Writes the view's state into the group record when they disagree.
    void updateCollapseState(QModelIndex index);
    // Deselects the rows below the collapsed node; a current row among them hands the
    // current index on to the last selected row that remains.
    void onGroupCollapsed(QModelIndex collapseIndex);
    // The stored state for the new node's parent, then for the node.
    void onTreeItemAdded(QModelIndex index);

private:
    Views::GroupManagerView::CGroupTreeModel *groupTreeModel() const;
    // The group id of the node; false with no group tree model or item.
    bool groupId(const QModelIndex &index, quint64 &id) const;
};

} // namespace P7742::GUI
