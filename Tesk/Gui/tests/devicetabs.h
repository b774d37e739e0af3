#pragma once
// The device manager's tab pages suite: its rigs over the real controller and a working
// project, and the test class, whose cases live in tst_devicetabs.cpp (the tab kit's own
// checks, the placeholder tab and the amplifier lists: verdicts, rows by notice, monitoring
// across the mode and use transitions, the edit copy's Add, buttons, labels, Scan, Reset,
// Service) and devicetabs_series.cpp (the lists in a rig's listing: the rows held back and
// sorted once a series of device reports, the count, and the burst tasks that run them).
#include "BoundedWait.h"
#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "DeviceRig.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "Gui/ADialogOpener.h"
#include "Gui/Views/CBurstTask.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/CDevicesTabBarConnected.h"
#include "Gui/Views/Tabs/CDevicesTabBarInProject.h"
#include "Gui/Views/Tabs/CDevicesTabBarUnassigned.h"
#include "Gui/Views/Tabs/CDevicesTabConnected.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "Gui/Views/Tabs/CDevicesTabUnassigned.h"
#include "Gui/Views/Tabs/CEmptyTab.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModel.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CSlicedWorkQueue.h"
#include "CPushButton.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPaintEvent>
#include <QSignalSpy>
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using P7742::DataModel::ARecord;
using P7742::DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using namespace P7742::GUI::Views::Tabs::DevicesTabs;
using P7742::GUI::Views::DeviceTable::CDevicesTableModelTempEdit;
using DataModel::DeviceFlags;
using DataModel::DeviceStatusFlags;

namespace DeviceTabsTest {

inline std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> deviceTabsDriver;

inline quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!deviceTabsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        deviceTabsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return deviceTabsDriver.get();
}

inline QString idText(quint16 id)
{
    return CDeviceKey(id).toString();
}

// A device record of the store: flags and status, a remote id and a name.
inline CDeviceRecord deviceRecord(quint16 id, DeviceFlags flags, DeviceStatusFlags status, const CRemId &remId = CRemId(3, 1))
{
    CDeviceRecord record;
    record.setDeviceId(id);
    record.setFlags(flags);
    record.setStatus(status);
    record.setRemId(remId);
    record.setName(QStringLiteral("Amp %1").arg(id));
    record.setModel(quorvel::CoreLib::DeviceType::Tovan);
    record.setInputMode2(1);
    record.setOutputMode(DataModel::OutputMode(0));
    return record;
}

// Hands every event of one type that a watched object gets to a callback, until destroyed.
class EventCatcher : public QObject
{
public:
    EventCatcher(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen(event);
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_seen;
};

// The verdict rule, reached from a test.
class VerdictAccess : public CDevicesTabBase
{
public:
    using CDevicesTabBase::judge;
};

// An edit copy whose answers on membership and free ids are scripted.
class ScriptedEditModel : public CDevicesTableModelTempEdit
{
public:
    using CDevicesTableModelTempEdit::CDevicesTableModelTempEdit;
    QSet<QString> inProject;
    QSet<QString> outside;
    QSet<QString> editCopyOnly;
    bool rangeFull = false;
    // Scripted ids, then the copy's own answer (for the devices it makes).
    bool deviceInProject(const QVariant &id) const override
    {
        if (outside.contains(id.toString()))
            return false;
        return inProject.contains(id.toString()) || CDevicesTableModelTempEdit::deviceInProject(id);
    }
    bool isDataModelDevice(const QVariant &id) const override { return !editCopyOnly.contains(id.toString()); }
    bool nextFreeId(CRemId &id, CRemId::RemIdMode mode) const override
    {
        return !rangeFull && CDevicesTableModelTempEdit::nextFreeId(id, mode);
    }
    // When set, an addition reports these remote ids as changed to a lower input mode.
    QList<CRemId> lowered;
    bool addDeviceToProject(const DataModel::CDeviceRecord &record, MessageCode &code, QList<CRemId> &changed) override
    {
        const bool added = CDevicesTableModelTempEdit::addDeviceToProject(record, code, changed);
        if (!lowered.isEmpty()) {
            code = MC_InputModeChanged;
            changed = lowered;
        }
        return added;
    }
    using CDevicesTableModelTempEdit::addDeviceToProject;
};

inline QStringList rows(const CDevicesTabBase &tab)
{
    return tab.tableModel() ? tab.tableModel()->ids() : QStringList();
}

// The devices a ledger holds monitoring for, as "<device id>".
inline QStringList heldDevices(const TestMonitoringLedger &ledger)
{
    QStringList devices;
    for (const QString &key : ledger.held()) {
        const QString device = key.section(QLatin1Char('/'), 0, 0);
        if (!devices.contains(device))
            devices << device;
    }
    devices.sort();
    return devices;
}

// Modes saved and put back around a case.
struct ModeGuard
{
    ApplicationOperationMode op = appOpMode;
    ApplicationOnlineOperationMode online = appOnlineMode;
    ~ModeGuard()
    {
        appOpMode = op;
        appOnlineMode = online;
    }
};

// The in-project list over the record store, in Configuration, its notices pumped.
struct InProjectRig
{
    ModeGuard modes;
    GuiFixture f;
    bool configuration = (appOpMode = AOM_Edit, true);
    RecordStore store { f.controller() };
    CDevicesTabInProject tab { nullptr, nullptr };
    TabPump pump { { &tab } };
};

// The unassigned amplifiers' tab sorted by "Name", descending, on a store of records.
struct NameSortedTab
{
    NameSortedTab()
    {
        tab.table()->setSortingEnabled(true);
        tab.setTableSorting(1, Qt::DescendingOrder, TID_UnassignedAmplifiers);
    }
    // A found amplifier added to the store and told to the tab.
    void add(quint16 id)
    {
        store.put(deviceRecord(id, {}, DataModel::DS_Found));
        pump.added(DT_Device, idText(id));
    }

    GuiFixture f;
    RecordStore store { f.controller() };
    CDevicesTabUnassigned tab { nullptr, nullptr };
    QAbstractItemModelTester tester { tab.tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest };
    TabPump pump { { &tab } };
};

} // namespace DeviceTabsTest

using namespace DeviceTabsTest;

class TestDeviceTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { deviceTabsDriver.reset(); }

    void kitRecordStore();
    void kitMonitoringLedger();
    void kitMessagesAndOpener();
    void emptyTab();

    void verdicts_data();
    void verdicts();
    void rowsFollowNotices();
    void removalsUnderProgressGoByRuns();
    void additionsUnderProgressGoTogether();
    void removalsUnderProgressGoTogether();
    void countOfABurstUnderProgressSaidOnce();
    void sortWaitsForTheSliceSeries_data();
    void sortWaitsForTheSliceSeries();
    void countDuringASliceSeriesAtMostEveryWait_data();
    void countDuringASliceSeriesAtMostEveryWait();
    void longSliceSeriesShowsRowsAsItGoes();
    void seriesSortsReadOnlyTheAppendedRows();
    void burstTasksDueTogetherLetTimersIn();
    void burstTaskWaitsForAPassWithoutAPaint();
    void costlyBurstTaskWaitsLongerInASeries();
    void changedRowPaintsOnlyItsStrip();
    void changedBatchCountsOnce();
    void changedBatchTakesMonitoringTogether();
    void monitoringTransitions();
    void addWithEditCopy();
    void addedSelectionLeavesByRuns();
    void inProjectButtonsAndLabels();
    void unassignedButtons();
    void unassignedNotConnectedNotice();
    void scanAndReset();
    void connectedServiceAndButtons();
    void selectionAndSorting();

    void screenshots_data();
    void screenshots();
};
