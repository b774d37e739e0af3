#pragma once

// CInterfacesTab: the interfaces tab (TableId 35): one row per interface record, Scan in the
// bar; it reports its selection (interface record ids) to the properties pages beside it.

#include "Gui/Views/ATabWidgetContent.h"

class QItemSelection;

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CInterfacesTableModel;
class CInterfacesTableView;
class CInterfacesTabBar;

class CInterfacesTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CInterfacesTab(QWidget *parent = nullptr);
    ~CInterfacesTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_Interfaces; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_Interfaces }; }

    // Builds the table once; true.
    bool createTable();
    // Appends a row (re-sorted while sorted); whether one was added.
    bool addInterfaceToTable(const QVariant &id);
    // Removes the id's row; false for an unknown id.
    bool removeInterfaceFromTable(const QVariant &id);

    CInterfacesTableView *tableView() const { return m_view; }
    CInterfacesTableModel *tableModel() const { return m_model; }
    CInterfacesTabBar *interfacesTabBar() const;

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);
    void interfaceDataChanged(const QString &id, qulonglong changes);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    CInterfacesTableView *m_view = nullptr;   // child
    CInterfacesTableModel *m_model = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
