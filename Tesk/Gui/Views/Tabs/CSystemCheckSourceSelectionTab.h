#pragma once
// CSystemCheckSourceSelectionTab: the system check's sources: one row per source group and
// the row "0" for the channels in no group, each with its calibration and load-check summary.
// While the view is active it monitors four state properties of every channel of the rows
// present at activation, through a ledger that gives back exactly what it took.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/sourceGroupTable/ASourceGroupTableModel.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QItemSelection>

#include <memory>

class QAbstractItemView;

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::SourceGroupTable {
class CSourceGroupTableModelSysCheck;
class CSourceGroupTableView;
} // namespace P7742::GUI::Views::SourceGroupTable

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CSystemCheckSourceSelectionTabBar;

class CSystemCheckSourceSelectionTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CSystemCheckSourceSelectionTab(QWidget *parent = nullptr);
    ~CSystemCheckSourceSelectionTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_Sources; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    // Values of many channels at once (a monitoring add, say): each group they touch is
    // recomputed once, not once for each of them.
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_Sources }; }

    virtual bool createTable();
    virtual bool createTabBar();

    CSystemCheckSourceSelectionTabBar *myTabBar() const;
    QAbstractItemView *view() const;
    SourceGroupTable::CSourceGroupTableView *table() const { return m_table; }
    SourceGroupTable::SourceGroupColumn findSGCOLByColumn(int column) const;
    int findColumnBySGCOL(SourceGroupTable::SourceGroupColumn kind) const;

    static QStringList channelPropertiesForMonitoring();
    // The source group of the channel's loudspeaker (a later channel of a multi-way
    // loudspeaker counts as its first); 0 for none.
    static quint64 sourceGroupForChannel(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);
    void startChannelMonitoring(quint64 sourceGroupId);
    // Gives back exactly what startChannelMonitoring took for the group.
    void stopChannelMonitoring(quint64 sourceGroupId);

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

protected slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    virtual bool addSourceGroupToTable(const QVariant &id);
    virtual QVector<int> fillOrderArrays() const;
    virtual bool removeSourceGroupFromTable(const QVariant &id);
    virtual void setDefaultColumnSize();
    virtual void updateButtonsState() {}

private:
    SourceGroupTable::CSourceGroupTableModelSysCheck *model() const;
    // The group of the channel whose property a notice names, for one of the monitored
    // properties; false for any other.
    static bool monitoredGroup(const QVariant &propertyId, quint64 &group);
    // Recomputes the group's status and repaints its row when it has one.
    void refreshGroup(quint64 groupId);
    void refreshAll();

    SourceGroupTable::CSourceGroupTableView *m_table = nullptr; // child
    std::unique_ptr<CMonitoringLedger> m_ledger;
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
