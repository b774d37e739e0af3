#pragma once

// CServicePortsTab: the service ports tab (TableId 37): one row per serial service port the
// scan found, its model chosen where it is ambiguous; its selection is what the firmware tab
// updates over the service ports.

#include "Gui/Views/ATabWidgetContent.h"

class QAbstractItemView;
class QItemSelection;

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CInfoButtonDelegate;
class CServicePortsModelDelegate;
class CServicePortsTabBar;
class CServicePortsTableModel;
class CServicePortsTableView;

class CServicePortsTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CServicePortsTab(QWidget *parent = nullptr);
    ~CServicePortsTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_ServicePorts; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_ServicePorts }; }

    // Builds the table once from the listed ports; true.
    bool createTable();
    // Appends the port's row (re-sorted while sorting is on); whether one was added.
    bool addPortToTable(const QVariant &id);
    // Removes the port's row; false for a port not in the table.
    bool removePortFromTable(const QVariant &id);
    void updateDetectedPortsCount(int count);

    CServicePortsTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    CServicePortsTableModel *tableModel() const { return m_model; }
    CServicePortsModelDelegate *modelDelegate() const { return m_modelDelegate; }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    void emitSelection();

    CServicePortsTableView *m_view = nullptr;             // child
    CServicePortsTableModel *m_model = nullptr;           // child
    CServicePortsModelDelegate *m_modelDelegate = nullptr; // child
    CInfoButtonDelegate *m_infoDelegate = nullptr;        // child
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
