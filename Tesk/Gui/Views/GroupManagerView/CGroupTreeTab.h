#pragma once

// CGroupTreeTab: the "Groups" tab of the group manager's left half: the group tree view over
// the group tree model with its bar of buttons (add a group, rename, remove: also by drop).
// It keeps the selected node ids, enables the buttons by selection and mode, follows the
// group notices, and offers the group manager view the selection and the commands it wires
// to the channels half (table 31).

#include "Gui/Views/ATabWidgetContent.h"

#include <QModelIndexList>

class QMimeData;
class QAbstractItemView;

namespace P7742::GUI::Views::GroupManagerView {
class CGroupTreeModel;
class CGroupTreeView;
} // namespace P7742::GUI::Views::GroupManagerView

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

class CGroupTreeTabBar;

class CGroupTreeTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CGroupTreeTab(QWidget *parent = nullptr);
    ~CGroupTreeTab() override;

    CGroupTreeTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    CGroupTreeView *treeView() const { return m_groupTreeView; }
    CGroupTreeModel *treeModel() const { return m_groupTreeModel; }

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_GroupTree; }
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_GroupTree }; }
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    // Opens the name editor of the node.
    void setEditFocus(const QVariant &id);

    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;

signals:
    // The selected rows (column 0) after every selection change.
    void selectionChanged(QModelIndexList indexes);

public slots:
    // The one selected group adds the channels (key texts).
    void addToGroup(const QStringList &ids);
    // Selects the groups that hold the channels and opens their collapsed ancestors.
    void highlightChannels(const QStringList &ids);
    bool copyData();
    bool cutData();
    void pasteData();

protected slots:
    void onTreeSelectionChanged();
    void updateButtonStates();
    void on_addGroupAction_clicked();
    void on_removeAction_clicked();
    void on_renameGroupAction_clicked();
    void removeData(const QMimeData *mimeData);

private:
    void createTree();
    // Removes the nodes of the rows (the root and rows without a node are skipped).
    void removeData(const QModelIndexList &rows);
    // Returns the first group of the walk that holds one of the channels.
    QModelIndex highlightGroupChannels(const QModelIndex &parent, const QStringList &ids);

    CGroupTreeView *m_groupTreeView = nullptr;   // child
    CGroupTreeModel *m_groupTreeModel = nullptr; // child
    QList<quint64> m_selectedIds;
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
