#pragma once
// ASnapshotSelectionTab: a list of the project's snapshots of one type, by name. Its bar adds a
// snapshot under a unique default name and removes the selected ones after a question; a
// snapshot it added that is still empty is discarded at the next selection change.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/snapshotTable/CSnapshotTableModel.h"

#include <QItemSelection>

class QAbstractItemView;

namespace P7742::GUI::Views::SnapshotTable {
class CSnapshotTableView;
}

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class ASnapshotSelectionTabBar;

class ASnapshotSelectionTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit ASnapshotSelectionTab(QWidget *parent = nullptr);
    ~ASnapshotSelectionTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    // Appends the selected rows' snapshot ids (decimal texts) for this list's table.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { currentTableId() }; }

    // Builds the table once (later calls return true and do nothing).
    virtual bool createTable();
    // False when a snapshot-list bar is installed already.
    virtual bool createTabBar() = 0;

    // The next free default name of this list's type: the type name, else "<name> 1", ...
    virtual QString createUniqueSnapshotName() const;
    virtual int snapshotType() const = 0;

    ASnapshotSelectionTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    SnapshotTable::CSnapshotTableView *table() const { return m_table; }
    SnapshotTable::SnapshotColumn findSCOLByColumn(int column) const;
    int findColumnBySCOL(SnapshotTable::SnapshotColumn kind) const;
    // The snapshot added here that may still be discarded; 0 for none.
    quint64 newSnapshotId() const { return m_newSnapshotId; }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onTabBarSnapshotAddClicked();
    void onTabBarSnapshotRemoveClicked();

protected:
    // Installs bar (made with this tab as parent) and connects it; false when a snapshot-list
    // bar is installed already (bar is then deleted).
    bool installTabBar(ASnapshotSelectionTabBar *bar);
    virtual bool addSnapshotToTable(quint64 id);
    virtual bool removeSnapshotFromTable(quint64 id);
    virtual QVector<int> fillOrderArrays() const;
    virtual void setDefaultColumnSize();
    virtual void updateButtonsState();

private:
    SnapshotTable::CSnapshotTableModel *model() const;
    int rowOf(quint64 id) const;

    SnapshotTable::CSnapshotTableView *m_table = nullptr; // child
    quint64 m_newSnapshotId = 0;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
