#pragma once
// CTarvexSlotSelectionTab: the Tarvex view's "Slots": the slots of the source groups selected
// on the left (with their linked siblings; equal slot numbers share one visible row), each
// with the worst status of its siblings, kept current by monitoring the session id that each
// assigned amplifier channel reports for the slot. Its bar sends the selected slots.

#include "Gui/Views/ATabWidgetExternalSelection.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableModel.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QItemSelection>
#include <QMultiHash>

#include <memory>

class QAbstractItemView;

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::TarvexSlotTable {
class CTarvexSlotTableView;
}

namespace P7742::GUI::Views::Tabs::TarvexTabs {

class CTarvexSlotSelectionTabBar;

class CTarvexSlotSelectionTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;

    // Builds its bar and its (empty) table.
    explicit CTarvexSlotSelectionTab(QWidget *parent = nullptr);
    ~CTarvexSlotSelectionTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_TarvexSlots; }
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
    void onExternalCurrentTabChanged(P7742::GUI::TableId) override {}
    // Only the sources' table (40): shows the items' groups with their siblings.
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

    virtual bool createTable();
    virtual bool createTabBar();

    CTarvexSlotSelectionTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    TarvexSlotTable::CTarvexSlotTableView *table() const { return m_table; }
    TarvexSlotTable::TarvexSlotColumn findTVSCOLByColumn(int column) const;
    int findColumnByTVSCOL(TarvexSlotTable::TarvexSlotColumn kind) const;
    const QList<quint64> &shownSourceGroups() const { return m_shownGroups; }
    // The session-id keys monitored for the slot.
    QList<CDevicePropertyKey> monitoredKeys(quint64 slotId) const { return m_keysBySlot.values(slotId); }

    // The slots with a Tarvex data entry on the amplifier (while the view is active).
    QList<quint64> slotsOfDevice(quint16 deviceId) const;

    void startMonitoring(quint64 slotId);
    // Gives back exactly what startMonitoring took for the slot.
    void stopMonitoring(quint64 slotId);
    // Writes the worst status of the slot's siblings into their rows (none read when no sibling
    // has a row) and returns the siblings.
    QList<quint64> updateSlotStatus(quint64 slotId);

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onTabBarSendClicked();

protected:
    virtual bool addSlotToTable(quint64 id);
    virtual bool removeSlotFromTable(quint64 id);
    virtual QVector<int> fillOrderArrays() const;
    virtual void setDefaultColumnSize();
    virtual void updateTabBarState();
    virtual void updateTableContents();

private:
    TarvexSlotTable::CTarvexSlotTableModel *model() const;
    int rowOf(quint64 slotId) const;
    void removeAllRows();
    // Shows the first hidden row of the slot number when no visible row holds it any more.
    void showHiddenDuplicates(int slotNumber);
    // The device -> slot index over every Tarvex data entry of the project.
    void indexAllEntries();
    void indexEntry(quint64 dataId);
    void unindexEntry(quint64 dataId);
    // Recomputes the rows whose siblings hold data on the device.
    void updateDeviceSlots(quint16 deviceId);

    TarvexSlotTable::CTarvexSlotTableView *m_table = nullptr; // child
    QList<quint64> m_shownGroups;
    QMultiHash<quint64, CDevicePropertyKey> m_keysBySlot;
    // Reverse index of m_keysBySlot: key text -> slot ids.
    QMultiHash<QString, quint64> m_slotsByKey;
    // Tarvex data entry -> (amplifier, slot), and amplifier -> slot once per entry.
    QHash<quint64, QPair<quint16, quint64>> m_entries;
    QMultiHash<quint16, quint64> m_slotsByDevice;
    std::unique_ptr<CMonitoringLedger> m_ledger;
};

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
