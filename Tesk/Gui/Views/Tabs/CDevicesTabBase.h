#pragma once

// CDevicesTabBase: the base of the amplifier lists (in the project, detected only, the service
// view's): one amplifier table kept in step with the device records through the data hooks,
// each row judged by the subclass's inclusion rule, the listed amplifiers' properties under
// monitoring while the view is in use and monitoring is on, the selection for the hosts, the
// sort state, and the Reset and Scan actions two of the lists share.

#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/CBurstRemovals.h"
#include "Gui/Views/CBurstTask.h"
#include "Gui/Views/CCoalescedRefresh.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/deviceTable/CDevicesTableModel.h"

#include "RemLibTypes.h"

#include <QElapsedTimer>
#include <QHash>
#include <QItemSelection>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

namespace P7742::GUI {
class CGuiInterface;
}

namespace P7742::GUI::Views {
namespace DeviceTable {
class CDeviceTableView;
class CDevicesTableModelTempEdit;
} // namespace DeviceTable
} // namespace P7742::GUI::Views

namespace P7742::GUI::Views::Tabs::DevicesTabs {

using DeviceTable::AmplifierColumn;

// The inclusion verdict of a device for a list.
enum DeviceVerdict : int {
    DV_Unknown = 0,  // the record cannot be read: the list stays as it is
    DV_Listed = 1,
    DV_NotListed = 2,
};

// A column of a list with its size parameters (growth -1: no upper limit).
struct ColumnSize
{
    AmplifierColumn kind;
    int minimumWidth;
    int growth;
};

class CDevicesTabBase : public ATabWidgetContent
{
    Q_OBJECT

public:
    // While device reports wait for their slices, the longest a changed count waits to show.
    static constexpr int kCountWaitMs = 100;
    // The rows already in order are read again for the sort after appended rows at most this
    // often (in between, only the rows appended are read and merged in).
    static constexpr int kFullSortWaitMs = 5000;

    ~CDevicesTabBase() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return P7742::GUI::TID_None; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes, QVariant extra) override;
    // Amplifiers changed together: each row joins, leaves or is painted as its own notice
    // would have it; the count and the buttons follow once, at the batch's end.
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changes) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;
    // Appends the ids of the fully selected rows.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    // Selects exactly the rows of the ids (others are cleared), scrolled to the last one; while
    // the list takes its first rows, once they are all there.
    void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table) override;
    QList<P7742::GUI::TableId> tableIds() const override { return { currentTableId() }; }

    // The row count; -1 without a table or model.
    int deviceCount() const;
    int findColumnByACOL(AmplifierColumn kind) const;
    AmplifierColumn findACOLByColumn(int column) const;
    // Sorts the table when table is this list's.
    void setTableSorting(int column, Qt::SortOrder order, P7742::GUI::TableId table);
    // Writes the sort column and order only for this list's table with sorting on.
    void tableSorting(int &column, Qt::SortOrder &order, P7742::GUI::TableId table) const;

    DeviceTable::CDeviceTableView *table() const { return m_table; }
    DeviceTable::CDevicesTableModel *tableModel() const;

public slots:
    // Passed to a bar with a Scan button; nothing for other bars.
    void onDeviceScanStarted(int identType);
    void onDeviceScanFinished(int identType);

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);
    // The row count after a row was added or removed; -1 without a table or model.
    void detectedDevicesCountChanged(int count);
    // Declared for the hosts; the lists never emit it.
    void currentTableIdChanged(P7742::GUI::TableId newTable);

protected slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    // What the selected amplifiers' records say, over the readable ones.
    struct SelectionFacts
    {
        int selected = 0;
        bool fileDevice = false;
        bool timeout = false;
        bool unsupported = false; // firmware or loudspeakers not supported
        bool foundNotConnected = false;
        bool inProject = false;
        QStringList notConnectedRemIds; // of those found but not connected, in selection order
        QVector<quorvel::RemLib::DeviceConnectFailure> notConnectedReasons; // of the same, in their order
    };

    explicit CDevicesTabBase(QWidget *parent);

    virtual bool createTable() = 0;
    virtual QVector<int> fillOrderArrays() = 0;
    virtual DeviceVerdict filterDevice(const QString &id) = 0;
    virtual QStringList propertiesForMonitoring() = 0;
    virtual void setDefaultColumnSize() = 0;
    virtual void updateButtonsState() = 0;
    // Emits the row count.
    virtual void updateDetectedDevicesCount();

    // The table recipe over model (its owner stays its owner); true when the table exists
    // afterwards.
    bool buildTable(DeviceTable::CDevicesTableModel *model);
    void applyColumnSizes(const ColumnSize *columns, int count);
    static QVector<int> columnOrder(const ColumnSize *columns, int count);
    // The columns of the in-project and unassigned lists, and the properties they monitor.
    static QVector<int> projectListColumnOrder();
    void applyProjectListColumnSizes();
    static QStringList projectListMonitoredProperties();
    // Connects the facade's scan notices to onDeviceScanStarted and onDeviceScanFinished.
    void followDeviceScans();

    bool addDeviceToTable(const QString &id);
    bool removeDeviceFromTable(const QString &id);
    // Adds or removes the row as the verdict says; true when the list changed. While the list
    // takes its first rows, a device without a row waits for its turn among them.
    bool updateDeviceInclusion(const QString &id);
    // An empty id stands for every row. Nothing unless in use with monitoring on. Inside a
    // batch of changed notices the rows' takes and releases wait for its end and go together.
    void startDeviceMonitoring(const QString &id);
    void stopDeviceMonitoring(const QString &id);

    // The verdict of the list's rule for the device (the edit model, when given, decides the
    // in-project and unassigned lists).
    static DeviceVerdict judge(P7742::GUI::TableId table, const QString &id,
                               const DeviceTable::CDevicesTableModelTempEdit *editModel);
    SelectionFacts selectionFacts() const;
    // The application's GUI facade; null without one.
    static CGuiInterface *gui();
    static bool commandModes(); // operation mode 0 or 1
    static bool online();

    // Asks with text ("Reset amplifier", Yes/No, warning); on Yes resets each selected
    // amplifier with a valid key, in selection order.
    void resetSelectedDevices(const QString &text);
    // Control held: the scan for devices with a broken firmware update; else the device scan.
    static void requestScan();
    // While the edit model adds or removes a list of devices, the selection notice and the
    // buttons follow once, at the list's end (each row would read the whole selection).
    void followEditBatches(const DeviceTable::CDevicesTableModelTempEdit *editModel);

private:
    // The devices a list made on the edit copy still has to judge for its first rows, in the
    // controller's order (those without a row noticed meanwhile join the end), and the
    // selection asked for meanwhile, made once they are all judged.
    struct CFirstRows
    {
        QStringList ids;
        int next = 0;
        QSet<QString> waiting;
        bool selectionAsked = false;
        QList<QVariant> selection;
    };

    bool monitoringWanted() const { return isViewInUse() && !isMonitoringOffForced(); }
    // The verdict applied to the row now.
    bool includeDevice(const QString &id);
    // Judges the first rows until the device work's turn is spent (at least one), then queues
    // the rest; after the last, the rows waiting to be appended join and the selection is made.
    void takeFirstRows();
    // The sort that added rows asked for, by the header's column and order.
    void sortNow(bool keptRowsAsSorted = false);
    // The sort after a burst of appended rows.
    void sortAppended();
    // Asks for a paint of the row's strip of the list when it shows; nothing otherwise.
    void updateRowStrip(int row);
    // One amplifier's changed notice; the buttons follow when asked for. True when its
    // inclusion was looked at.
    bool deviceChanged(const QString &id, quint64 changes, bool buttons);
    // The row count emitted now (on the next turn while the progress runs), or at the end of
    // the batch of changes being worked.
    void countChanged();
    // Asks for the count: while device reports wait for their slices or stream in (a rig's
    // listing), at most every kCountWaitMs, else through m_countRefresh at once.
    void requestCount();
    // True (and the work noted for the batch's end) inside an edit model's batch.
    bool deferredToBatchEnd();
    void onEditBatchFinished();
    // The rows' monitoring, of those not held or waiting yet, in one add through the
    // controller; while the controller's progress runs (an open) they wait with every list's
    // and go together (takePendingDevices).
    void takeDeviceMonitoring(const QStringList &ids);
    // Makes the waiting takes of every list in one pass through the controller, each device's
    // together whatever its list, in the order of each device's first take.
    static void takePendingDevices();
    // A row's waiting take is dropped (it leaves, or monitoring ends); nothing when none waits.
    void forgetPendingTake(const QString &id);
    void forgetPendingTakes();

    DeviceTable::CDeviceTableView *m_table = nullptr; // child
    std::unique_ptr<CMonitoringLedger> m_ledger;
    CBurstTask m_burstSort;
    CBurstRemovals m_removals;
    CBurstTask m_burstAppends;
    QPointer<const DeviceTable::CDevicesTableModelTempEdit> m_batchModel;
    std::unique_ptr<CFirstRows> m_firstRows;
    bool m_afterBatch = false;
    // Inside a batch of changed notices: the count waits for its end (m_countDue once asked).
    bool m_inChangeBatch = false;
    bool m_countDue = false;
    // The count after rows joined or left: once per turn of the event loop while the
    // controller's progress runs (an open or a close), else at once.
    CCoalescedRefresh m_countRefresh;
    // Runs the count asked for while device reports waited, kCountWaitMs after the first ask.
    QTimer m_countWait;
    // Since the last sort that read every row (invalid: none yet), and the one due after a
    // sort that read only appended rows.
    QElapsedTimer m_fullSort;
    QTimer m_fullSortDue;
    // The rows that joined or left in the batch of changed notices being worked, to take or
    // give back their monitoring at its end.
    QStringList m_batchTakes;
    QList<QVariant> m_batchReleases;
    // The takes waiting for the controller's progress to end (blanks: given back meanwhile),
    // and the place of each row's in them.
    QList<CMonitoringLedger::Take> m_pendingTakes;
    QHash<QString, int> m_pendingIds;
    // Makes the waiting takes once the progress is over.
    CBurstTask m_burstTakes;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
