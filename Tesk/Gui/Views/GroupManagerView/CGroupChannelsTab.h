#pragma once

// CGroupChannelsTab: the "Channels" tab of the group manager's right half: the project's
// channels (table 17; multi-way groups by their first channel, no sensor system) from which
// channels go into the groups, by button or by drag. It follows the channel and device
// notices row by row, keeps each listed channel's name and loudspeaker properties monitored
// while the view is in use and monitoring is on (one ledger entry per listed channel), and
// enables its buttons by both sides' selections and the mode.

#include "Gui/Views/ATabWidgetContent.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QItemSelection>
#include <QModelIndexList>

#include <memory>

namespace P7742::GUI::Views::ChannelTable {
class CChannelTableDragView;
class CChannelTableModel;
class CProjectChannelList;
} // namespace P7742::GUI::Views::ChannelTable

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

class CGroupChannelsTabBar;

class CGroupChannelsTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    explicit CGroupChannelsTab(QWidget *parent = nullptr);
    ~CGroupChannelsTab() override;

    CGroupChannelsTabBar *myTabBar() const;
    ChannelTable::CChannelTableDragView *table() const { return m_channelTable; }
    ChannelTable::CChannelTableModel *tableModel() const;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_Channels; }
    QList<P7742::GUI::TableId> tableIds() const override { return { currentTableId() }; }
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;

    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    // The batch's channels taken in take their monitoring together when it has been heard, the
    // channels of each device in one pass.
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;

    // Whether the channel is listed: found, not a multi-way channel other than the first, in
    // the project, and not of the sensor system.
    static bool filterDeviceChannelToBeIncluded(const CDeviceChannelKey &key);
    static QStringList devicePropertiesForMonitoring();
    static QStringList channelPropertiesForMonitoring();

signals:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void addToGroup(const QStringList &ids);
    void highlightChannels(const QStringList &ids);

public slots:
    // The group tree's selected rows: their groups enable the buttons.
    void setSelectedGroups(const QModelIndexList &indexes);
    void updateButtonStates();

protected slots:
    void onTableSelectionChanged(const QItemSelection &selection);
    void onAddToGroup();
    void onHighlightChannels();
    void onHighlightSelGroupChannels();

private:
    void createTable();
    void setDefaultColumnSize();
    static QVector<int> fillOrderArrays();
    bool addDeviceChannelToTable(const QString &id);
    bool removeDeviceChannelFromTable(const QString &id);
    // Takes (gives back) the channel's monitoring; an empty id: every row's.
    void startChannelMonitoring(const QString &id);
    void stopChannelMonitoring(const QString &id);
    bool monitoringWanted() const { return isViewInUse() && !isMonitoringOffForced(); }
    void deviceDataChanged(const QVariant &key, quint64 changedMembers);
    void deviceChannelDataChanged(const QVariant &key, quint64 changedMembers);
    // The selected rows' ids, each once, in order of first appearance.
    QStringList selectedIds() const;

    ChannelTable::CChannelTableDragView *m_channelTable = nullptr; // child
    QList<quint64> m_selectedGroupIds;
    // Destroyed with the tab's members: its monitoring goes back while the tab is whole.
    std::unique_ptr<ChannelTable::CProjectChannelList> m_rows;
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
