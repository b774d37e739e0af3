#pragma once

// CChannelsTab: the device manager's "Channels" tab: the output channels of the project's
// amplifiers (table 17; multi-way groups by their first channel, no sensor system), kept in
// step with the channel and device notices. Each listed channel's device name and output
// mode and its loudspeaker setup and name stay under monitoring exactly while the view is in
// use and monitoring is not switched off (one ledger entry per channel). The selection goes
// out to the details tabs; the bar's buttons clear the selected channels' settings, with or
// without their Tarvex data, after a question. A tab made where it is seldom shown (the
// device-list edit dialog's) may make its table and rows only when they are first needed.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/CCoalescedRefresh.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QItemSelection>

#include <memory>

namespace P7742::GUI::Views::ChannelTable {
class CChannelTableView;
class CProjectChannelList;
} // namespace P7742::GUI::Views::ChannelTable

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

class CChannelsTabBar;

class CChannelsTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using ChannelColumn = ChannelTable::ChannelColumn;

    // When the table and its rows are made: with the tab, or when the tab is first shown or its
    // view comes in use (its listed channels are monitored then), whichever comes first. Until
    // then there is no table: nothing is listed, selected or monitored, and the notices meanwhile
    // are in the rows read when it is made.
    enum RowsPolicy : int { RP_AtOnce, RP_WhenNeeded };

    explicit CChannelsTab(QWidget *parent = nullptr, RowsPolicy rows = RP_AtOnce);
    ~CChannelsTab() override;

    // Null until the table is made (RP_WhenNeeded).
    ChannelTable::CChannelTableView *table() const { return m_table; }
    ChannelTable::CChannelTableModel *tableModel() const;
    CChannelsTabBar *channelsTabBar() const;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_Channels; }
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
    // Appends the selected rows' ids (selection order of column 0).
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_Channels }; }
    virtual void updateButtonsState();

    // A selection made elsewhere: only the channel selection (table 15) while in use counts.
    void onExternalSelectionChanged(const QList<QVariant> &ids, P7742::GUI::TableId table);
    void showChannelClear(bool show);
    void showChannelTVClear(bool show);
    int findColumnByCCOL(ChannelColumn kind) const;
    ChannelColumn findCCOLByColumn(int column) const;

    static QVector<int> fillOrderArrays();
    static bool filterDeviceChannelToBeIncluded(const CDeviceChannelKey &key);
    // A property notice: repaints the Status cell of the channel whose fault LED it is.
    void channelFaultChanged(const QVariant &id);
    // The same for each id of a notice list, the table and its Status column found once.
    void channelFaultsChanged(const QVariantList &ids);
    static QStringList devicePropertiesForChannelMonitoring();
    static QStringList channelPropertiesForChannelMonitoring();

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onTabBarChannelClearClicked();
    void onTabBarChannelTVClearClicked();

protected:
    void showEvent(QShowEvent *event) override;
    // Makes the table with its rows and column sizes, once.
    void ensureTable();
    bool createTable();
    void setDefaultColumnSize();
    bool addDeviceChannelToTable(const QString &id);
    bool removeDeviceChannelFromTable(const QString &id);
    bool deviceDataChanged(const QVariant &id, quint64 changedMembers);
    bool deviceChannelDataChanged(const QVariant &id, quint64 changedMembers);
    // Take (give back) a channel's monitoring; an empty id: every row's.
    void startChannelMonitoring(const QString &id);
    void stopChannelMonitoring(const QString &id);

private:
    // Repaints the Status cell of the channel whose fault LED id names (model and column found
    // here when model is null); false when the table has no Status column.
    bool repaintFaultCell(const QVariant &id, ChannelTable::CChannelTableModel *&model, int &column);
    bool monitoringWanted() const { return isViewInUse() && !isMonitoringOffForced(); }
    // Shows the listed rows' count in the bar.
    void refreshCount();
    // A row taken in (added) or let go (removed), with its monitoring.
    void takeRow(const QString &id);
    void dropRow(const QString &id);
    // Asks the question; whether Yes came back.
    bool confirmClear(const QString &text) const;
    // One reset per valid key of the selection, in order.
    void resetSelected(const QList<QVariant> &selection, int type) const;

    ChannelTable::CChannelTableView *m_table = nullptr; // child
    // Destroyed with the tab's members: its monitoring goes back while the tab is whole.
    std::unique_ptr<ChannelTable::CProjectChannelList> m_rows;
    // The count after rows taken in or let go: once per batch of notices, and once per turn of
    // the event loop while the controller's progress runs (an open or a close).
    CCoalescedRefresh m_countRefresh;
};

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
