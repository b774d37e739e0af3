#pragma once
// ASystemCheckSpeakerSelectionTab: the base of the system check's loudspeaker tabs (calibration
// and array verification): one channel row per first channel of the loudspeakers of the
// selected source groups, kept in step with the source selection; the subclass's channel and
// device properties of every row monitored through a ledger while the view is in use; the
// preconditions of a run; play-noise buttons refreshed on device changes.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QItemSelection>

#include <functional>
#include <memory>

class QAbstractItemDelegate;

class QAbstractItemView;

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::ChannelTable {
class ANoiseGenChannelTableView;
}

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class ASystemCheckSpeakerSelectionTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    // The first unmet precondition of a run.
    enum Requirement : int {
        RQ_None = 0,
        RQ_NotOnline = 2,
        RQ_Mode = 4,
        RQ_NoSource = 8,
        RQ_NoRows = 16,
        RQ_NoSelection = 32,
    };

    explicit ASystemCheckSpeakerSelectionTab(QWidget *parent = nullptr);
    ~ASystemCheckSpeakerSelectionTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onViewActiveChanged(bool active) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { currentTableId() }; }

    virtual void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table);
    // The first channels of all selected source groups, in selection order (duplicates kept).
    virtual void selectedItemsExtSelection(QList<QVariant> &items, P7742::GUI::TableId table) const;
    virtual QAbstractItemView *view() const;
    // The first unmet precondition of a run (a Requirement), 0 when all are met.
    virtual int checkRequirements();

    QList<quint64> selectedSourceGroups() const { return m_sourceGroups; }
    ChannelTable::ANoiseGenChannelTableView *table() const { return m_table; }
    ChannelTable::ChannelColumn findCCOLByColumn(int column) const;
    int findColumnByCCOL(ChannelTable::ChannelColumn kind) const;
    // The property key texts monitored for the row (empty when it holds none).
    QStringList monitoredKeys(const QString &channelId) const;

protected slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:

    virtual bool addDeviceChannelToTable(const QString &channelId);
    virtual QStringList channelPropertiesForChannelMonitoring() const = 0;
    virtual bool createTabBar() = 0;
    virtual bool createTable() = 0;
    virtual QStringList devicePropertiesForChannelMonitoring() const = 0;
    virtual QVector<int> fillOrderArrays() const = 0;
    // A later channel of a multi-way loudspeaker maps to the group's first channel.
    virtual CDeviceChannelKey firstChannel(CDeviceChannelKey key);
    virtual bool removeDeviceChannelFromTable(const QString &channelId);
    virtual void setDefaultColumnSize();
    // An empty id: every row, all in one add.
    virtual void startChannelMonitoring(const QString &channelId);
    // The rows' monitoring in one add through the controller (its notices one batch).
    void startChannelMonitoring(const QStringList &channelIds);
    // Gives back exactly what startChannelMonitoring took for the row; an empty id: all.
    virtual void stopChannelMonitoring(const QString &channelId);
    virtual void updateTabBarState() = 0;
    virtual void updateTableContents();

    // Installs the subclass's table (a child of the tab, its model set): the "Noise" column of
    // fillOrderArrays() gets a play-noise delegate, every other column one made by
    // cellDelegate; the table becomes the current view and reports its selection changes.
    void installTable(ChannelTable::ANoiseGenChannelTableView *table,
                      const std::function<QAbstractItemDelegate *()> &cellDelegate);
    ChannelTable::CChannelTableModel *channelModel() const;
    // The table sorted again by its current indicator, when it sorts.
    void resort();
    void repaintAllRows();
    void repaintRow(int row);

private:
    // A row for the channel when the view is active and the channel belongs in the list (a
    // first or single channel in the project); true when one was added.
    bool addListedChannel(const QString &channelId);

    ChannelTable::ANoiseGenChannelTableView *m_table = nullptr; // child
    QList<quint64> m_sourceGroups;
    std::unique_ptr<CMonitoringLedger> m_ledger;
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
