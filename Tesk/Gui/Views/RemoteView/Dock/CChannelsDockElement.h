#pragma once

// CChannelsDockElement: the "Channels" tab: the project's amplifier channels (Vantor devices,
// channels outside the project and the later channels of a multi-way group left out), sorted
// by ID. Rows drag onto a remote view as channel strips; "Add to view" adds the selected
// channels to the active remote view in one undo step. While the tab is shown each listed
// channel's speaker and name and its device's output mode are monitored, through a ledger
// per channel so that hiding gives back exactly what showing took. Channels coming while the
// controller's progress runs (a project's open) join the table together when it is over.

#include "DataType.h"
#include "Gui/Views/CBurstRemovals.h"
#include "Gui/Views/CBurstTask.h"

#include <QItemSelection>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorvel::CoreLib::DataTypes {
class CDeviceChannelKey;
}

namespace P7742::GUI::Views {
class CMonitoringLedger;
namespace ChannelTable {
class CChannelTableDragRemoteItemView;
class CChannelTableModel;
} // namespace ChannelTable
} // namespace P7742::GUI::Views

namespace P7742::GUI::Views::RemoteView::Dock {

class CChannelsDockTabBar;

class CChannelsDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CChannelsDockElement(QWidget *parent = nullptr);
    ~CChannelsDockElement() override;

    bool createTable();
    void setDefaultColumnSize();
    // The shown columns: Speaker, Name, Ch., ID.
    static std::vector<int> fillOrderArrays();
    // Whether the channel belongs in the table: readable, in the project, not a later channel
    // of a multi-way group, not of a Vantor device.
    static bool filterDeviceChannelToBeIncluded(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);
    bool addDeviceChannelToTable(const QString &id);
    bool removeDeviceChannelFromTable(const QString &id);
    void startChannelMonitoring(const QString &id);
    void stopChannelMonitoring(const QString &id);
    static QStringList devicePropertiesForChannelMonitoring();
    static QStringList channelPropertiesForChannelMonitoring();

    ChannelTable::CChannelTableDragRemoteItemView *tableView() const { return m_tableView; }
    ChannelTable::CChannelTableModel *tableModel() const;
    CChannelsDockTabBar *tabBar() const { return m_tabBar; }
    // The property key texts monitored for the channel now.
    QStringList monitoredKeys(const QString &id) const;

public slots:
    void onClickedBtnAddChanToView();
    void onDataAdded(P7742::DataType dataType, const QVariant &deviceChannelId, QVariant v);
    void onDataRemoved(P7742::DataType dataType, const QVariant &deviceChannelId, QVariant v);
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v);
    void onDeviceChannelDataChanged(const QString &devChannelId, quint64 changes);
    void onTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Removes the channel's row; whether one was removed.
    bool removeRow(const QString &id);
    // Sorts the table by its header's column and order.
    void sortNow();
    // The rows asked for while the controller's progress ran, appended in one insertion and
    // sorted once.
    void applyPendingAppends();

    ChannelTable::CChannelTableDragRemoteItemView *m_tableView = nullptr; // child
    CChannelsDockTabBar *m_tabBar = nullptr; // child (through the layout)
    std::unique_ptr<CMonitoringLedger> m_ledger;
    CBurstTask m_burstSort;
    CBurstRemovals m_removals;
    CBurstTask m_burstAppends;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
