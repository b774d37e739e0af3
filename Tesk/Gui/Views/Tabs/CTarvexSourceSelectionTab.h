#pragma once
// CTarvexSourceSelectionTab: the Tarvex view's "Sources": the source groups that carry Tarvex
// data (a linked set once, by its first group). Its bar imports slots from a Plenaris project
// file, removes the selected groups' slots, clears the amplifiers' slot data and sends all
// slot data; every action takes the selected groups with their linked siblings.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/sourceGroupTable/ASourceGroupTableModel.h"

#include <QItemSelection>

class QAbstractItemView;

namespace P7742::GUI::Views::SourceGroupTable {
class CSourceGroupTableModelPaired;
class CSourceGroupTableView;
} // namespace P7742::GUI::Views::SourceGroupTable

namespace P7742::GUI::Views::Tabs::TarvexTabs {

class CTarvexSourceSelectionTabBar;

class CTarvexSourceSelectionTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CTarvexSourceSelectionTab(QWidget *parent = nullptr);
    ~CTarvexSourceSelectionTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_Sources; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { currentTableId() }; }

    virtual bool createTable();
    virtual bool createTabBar();

    CTarvexSourceSelectionTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    SourceGroupTable::CSourceGroupTableView *table() const { return m_table; }
    SourceGroupTable::SourceGroupColumn findSGCOLByColumn(int column) const;
    int findColumnBySGCOL(SourceGroupTable::SourceGroupColumn kind) const;
    // The message Import shows for a failed import result of the project reader (-6 reads
    // as -3; a code without its own text gets the general one).
    static QString importResultText(int result);

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onTabBarImportClicked();
    void onTabBarRemoveClicked();
    void onTabBarClearClicked();
    void onTabBarSendClicked();

protected:
    virtual bool addSourceGroupToTable(quint64 id);
    virtual bool removeSourceGroupFromTable(quint64 id);
    virtual QVector<int> fillOrderArrays() const;
    virtual void setDefaultColumnSize();
    virtual void updateButtonsState();

private:
    SourceGroupTable::CSourceGroupTableModelPaired *model() const;
    // The selected groups (ids that are numbers other than 0) with their siblings, in order.
    QList<quint64> selectedGroupsWithSiblings() const;
    // Whether every slot of every sibling of the selection passes the check-only send.
    bool sendCheck() const;

    SourceGroupTable::CSourceGroupTableView *m_table = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
