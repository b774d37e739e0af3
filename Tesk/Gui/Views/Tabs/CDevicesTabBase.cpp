// The amplifier lists' base: the table recipe, the inclusion rules of the three lists, rows by
// notice, monitoring through the ledger, the mode and use transitions, selection and sorting,
// and the shared Reset and Scan actions.
#include "CDevicesTabBase.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CTabItemDelegate.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/Tabs/ADevicesTabBarScan.h"
#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSet>

#include <algorithm>

#include <utility>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

using DataModel::CDeviceRecord;
using DeviceTable::CDevicesTableModel;
using DeviceTable::CDevicesTableModelTempEdit;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace DevicesTabBaseParts {

// What a list's rule looks at for one device.
struct DeviceFacts
{
    bool withEditModel = false;
    bool editInProject = false;    // the edit model holds it in the edited project
    bool editDataModelDevice = false; // it exists in the data model, not only in the edit copy
    bool readable = false;
    DataModel::DeviceFlags flags;
    DataModel::DeviceStatusFlags status;
};

enum class EditModel { Any, With, Without };

// One row of a list's rule: the first row whose model condition and test hold gives the
// verdict.
struct InclusionRule
{
    TableId table;
    EditModel editModel;
    bool (*holds)(const DeviceFacts &facts);
    DeviceVerdict verdict;
};

bool always(const DeviceFacts &) { return true; }
bool unreadable(const DeviceFacts &f) { return !f.readable; }
bool editInProject(const DeviceFacts &f) { return f.editInProject; }
bool onlyInEditCopy(const DeviceFacts &f) { return !f.editDataModelDevice; }
bool inProject(const DeviceFacts &f) { return f.flags.testFlag(DataModel::DF_InProject); }
bool fileDevice(const DeviceFacts &f) { return f.flags.testFlag(DataModel::DF_FileDevice); }
bool foundOrConnected(const DeviceFacts &f)
{
    return f.status & (DataModel::DS_Found | DataModel::DS_Connected);
}
bool neitherFoundNorConnected(const DeviceFacts &f) { return !foundOrConnected(f); }
bool brokenFirmwareUpdate(const DeviceFacts &f) { return f.status.testFlag(DataModel::DS_BrokenFirmwareUpdate); }

// The three lists' rules, in order of precedence per list.
constexpr InclusionRule kInclusionRules[] = {
    // in the project (5): the edit model decides while editing, else the in-project flag
    { TID_AmplifiersInProject, EditModel::With, editInProject, DV_Listed },
    { TID_AmplifiersInProject, EditModel::With, always, DV_NotListed },
    { TID_AmplifiersInProject, EditModel::Without, unreadable, DV_Unknown },
    { TID_AmplifiersInProject, EditModel::Without, inProject, DV_Listed },
    { TID_AmplifiersInProject, EditModel::Without, always, DV_NotListed },
    // detected, not in the project (6): while editing every data-model device outside the
    // edited project; else found or connected ones outside it without a broken update
    { TID_UnassignedAmplifiers, EditModel::With, onlyInEditCopy, DV_NotListed },
    { TID_UnassignedAmplifiers, EditModel::With, editInProject, DV_NotListed },
    { TID_UnassignedAmplifiers, EditModel::With, always, DV_Listed },
    { TID_UnassignedAmplifiers, EditModel::Without, unreadable, DV_Unknown },
    { TID_UnassignedAmplifiers, EditModel::Without, neitherFoundNorConnected, DV_NotListed },
    { TID_UnassignedAmplifiers, EditModel::Without, inProject, DV_NotListed },
    { TID_UnassignedAmplifiers, EditModel::Without, brokenFirmwareUpdate, DV_NotListed },
    { TID_UnassignedAmplifiers, EditModel::Without, always, DV_Listed },
    // the service view's (7): found, connected or read from a file
    { TID_ConnectedAmplifiers, EditModel::Any, unreadable, DV_Unknown },
    { TID_ConnectedAmplifiers, EditModel::Any, foundOrConnected, DV_Listed },
    { TID_ConnectedAmplifiers, EditModel::Any, fileDevice, DV_Listed },
    { TID_ConnectedAmplifiers, EditModel::Any, always, DV_NotListed },
};

// The device record of a row id with the members asked for; false when it cannot be read.
bool readDevice(const QString &id, unsigned long long members, CDeviceRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    CDeviceKey key;
    if (!controller || !key.fromString(id) || !key.isValid())
        return false;
    record.setValidMembers(members);
    record.setDeviceId(key.deviceId());
    return controller->getRecord(&record);
}

CGuiInterface *guiInterface()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

bool hasGuiAndController()
{
    return guiInterface() && CApplication::controller();
}

// The in-project and unassigned lists' columns.
constexpr ColumnSize kProjectListColumns[] = {
    { DeviceTable::ACOL_Model, 55, 40 },      { DeviceTable::ACOL_Name, 110, -1 },
    { DeviceTable::ACOL_InputMode, 110, 40 }, { DeviceTable::ACOL_OutputMode, 150, 40 },
    { DeviceTable::ACOL_Id, 35, 40 },         { DeviceTable::ACOL_Status, 80, 40 },
    { DeviceTable::ACOL_Interface, 80, -1 },
};
constexpr int kProjectListColumnCount = int(sizeof(kProjectListColumns) / sizeof(kProjectListColumns[0]));

// A long open's or add's waiting takes go in passes of about this many keys, so that no single
// pass holds the event loop for long: a pass takes some microseconds a key, and comes within
// the turn of the slice or part whose notices made it.
constexpr int kPendingKeysPerPass = 256;

// The lists with takes waiting for the progress's end, in the order their first came, and the
// number of keys waiting.
QVector<QPointer<CDevicesTabBase>> &waitingTabs()
{
    static QVector<QPointer<CDevicesTabBase>> tabs;
    return tabs;
}

int &waitingKeys()
{
    static int keys = 0;
    return keys;
}

} // namespace DevicesTabBaseParts

CDevicesTabBase::CDevicesTabBase(QWidget *parent)
    : ATabWidgetContent(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
    , m_burstSort(this, [this] { sortAppended(); })
    , m_removals(this, [this]() -> ARecordModel * { return tableModel(); })
    , m_burstAppends(
          this,
          [this] {
              CDevicesTableModel *model = tableModel();
              if (model && model->applyPendingAppends())
                  sortAppended();
          },
          CBurstTask::Series::SlicesAndStreams)
    , m_countRefresh(this, [this] { updateDetectedDevicesCount(); })
    , m_burstTakes(this, [] { takePendingDevices(); })
{
    m_countWait.setSingleShot(true);
    m_countWait.setInterval(kCountWaitMs);
    connect(&m_countWait, &QTimer::timeout, this, [this] { m_countRefresh.request(); });
    m_fullSortDue.setSingleShot(true);
    m_fullSortDue.setInterval(kFullSortWaitMs);
    connect(&m_fullSortDue, &QTimer::timeout, this, [this] { m_burstSort.request(); });
}

CDevicesTabBase::~CDevicesTabBase()
{
    // What is left goes back while the project that gave it is still open.
    forgetPendingTakes();
    Controller::AController *controller = CApplication::controller();
    if (controller && controller->currentProject())
        m_ledger->releaseAll();
}

CDevicesTableModel *CDevicesTabBase::tableModel() const
{
    return m_table ? qobject_cast<CDevicesTableModel *>(m_table->model()) : nullptr;
}

// ---- The table -------------------------------------------------------------------------------

bool CDevicesTabBase::buildTable(CDevicesTableModel *model)
{
    if (m_table)
        return true;
    if (!model)
        return false;
    model->setColumnOrder(fillOrderArrays());
    m_table = new DeviceTable::CDeviceTableView(this);
    m_table->setModel(model);
    m_table->setItemDelegate(new CTabItemDelegate(true, this));
    const int status = model->findColumnByACOL(DeviceTable::ACOL_Status);
    if (status >= 0)
        m_table->setItemDelegateForColumn(status, new DeviceTable::CDeviceStatusDelegate(true, this));
    m_table->initSort();
    setCurrentView(m_table);
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    Controller::AController *controller = CApplication::controller();
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDevicesTabBase::onSelectionChanged);
    if (!m_batchModel || !controller || !Controller::CSlicedWorkQueue::loopRunning()) {
        for (const auto &key : qAsConst(keys))
            includeDevice(key.toString());
        return true;
    }
    // A list made on the edit copy (the device edit dialog's) takes its first rows after the
    // dialog has shown, in slices of the device work.
    m_firstRows = std::make_unique<CFirstRows>();
    for (const auto &key : qAsConst(keys)) {
        m_firstRows->ids << key.toString();
        m_firstRows->waiting.insert(m_firstRows->ids.constLast());
    }
    QPointer<CDevicesTabBase> self(this);
    controller->deviceWork().queue([self] {
        if (self)
            self->takeFirstRows();
    });
    return true;
}

void CDevicesTabBase::takeFirstRows()
{
    Controller::AController *controller = CApplication::controller();
    if (!m_firstRows || !controller)
        return;
    Controller::CSlicedWorkQueue &work = controller->deviceWork();
    CFirstRows &rows = *m_firstRows;
    bool first = true;
    while (rows.next < rows.ids.size()) {
        if (!std::exchange(first, false) && work.turnSpent()) {
            QPointer<CDevicesTabBase> self(this);
            work.queue([self] {
                if (self)
                    self->takeFirstRows();
            });
            return;
        }
        const QString id = rows.ids.at(rows.next++);
        rows.waiting.remove(id);
        includeDevice(id);
    }
    const std::unique_ptr<CFirstRows> done = std::move(m_firstRows);
    // The rows are in the list when it is complete: the selection asked for finds them.
    CDevicesTableModel *model = tableModel();
    if (model && model->pendingAppendRows() > 0 && model->applyPendingAppends())
        sortNow();
    if (done->selectionAsked)
        setSelectedItems(done->selection, currentTableId());
}

QVector<int> CDevicesTabBase::columnOrder(const ColumnSize *columns, int count)
{
    QVector<int> order;
    for (int i = 0; i < count; ++i)
        order << columns[i].kind;
    return order;
}

void CDevicesTabBase::applyColumnSizes(const ColumnSize *columns, int count)
{
    if (!m_table)
        return;
    for (int i = 0; i < count; ++i) {
        const int column = findColumnByACOL(columns[i].kind);
        if (column >= 0)
            m_table->setColumnSizeParams(column, columns[i].minimumWidth, columns[i].growth);
    }
    // On a laptop's width the list fits without scrolling across; where there is room, an
    // interface's long name is whole.
    m_table->setNarrowsToHeaders(true);
    m_table->setColumnFitsContents(findColumnByACOL(DeviceTable::ACOL_Interface));
}

QVector<int> CDevicesTabBase::projectListColumnOrder()
{
    return columnOrder(DevicesTabBaseParts::kProjectListColumns, DevicesTabBaseParts::kProjectListColumnCount);
}

void CDevicesTabBase::applyProjectListColumnSizes()
{
    applyColumnSizes(DevicesTabBaseParts::kProjectListColumns, DevicesTabBaseParts::kProjectListColumnCount);
}

QStringList CDevicesTabBase::projectListMonitoredProperties()
{
    return { QStringLiteral("Settings_InputModes"), QStringLiteral("Settings_OutputMode"),
             QStringLiteral("Settings_DeviceName") };
}

int CDevicesTabBase::deviceCount() const
{
    const CDevicesTableModel *model = tableModel();
    return model ? model->rowCount() - model->pendingRemovalRows() + model->pendingAppendRows() : -1;
}

int CDevicesTabBase::findColumnByACOL(AmplifierColumn kind) const
{
    const CDevicesTableModel *model = tableModel();
    return model ? model->findColumnByACOL(kind) : -1;
}

AmplifierColumn CDevicesTabBase::findACOLByColumn(int column) const
{
    const CDevicesTableModel *model = tableModel();
    return model ? model->findACOLByColumn(column) : DeviceTable::ACOL_None;
}

void CDevicesTabBase::setTableSorting(int column, Qt::SortOrder order, TableId table)
{
    if (table == currentTableId() && m_table)
        m_table->sortByColumn(column, order);
}

void CDevicesTabBase::tableSorting(int &column, Qt::SortOrder &order, TableId table) const
{
    if (table != currentTableId() || !m_table || !m_table->isSortingEnabled())
        return;
    column = m_table->horizontalHeader()->sortIndicatorSection();
    order = m_table->horizontalHeader()->sortIndicatorOrder();
}

// ---- Rows ------------------------------------------------------------------------------------

bool CDevicesTabBase::addDeviceToTable(const QString &id)
{
    CDevicesTableModel *model = tableModel();
    if (!model)
        return false;
    // Amplifiers coming while the controller's progress runs (a project's open) join the table
    // together, in one insertion, when it is over; so do those coming while device reports wait
    // for their slices (a rig's listing), after the last slice, and those coming after them
    // meanwhile, which keep their order (while reports then come one by one, at the stream's
    // end or a burst's wait later).
    if (CBurstTask::progressRunning() || CBurstTask::deviceWorkWaiting() || model->pendingAppendRows() > 0) {
        model->appendIdLater(id);
        m_burstAppends.request();
        return true;
    }
    if (!model->insertRowsEx(model->rowCount(), 1, { id }))
        return false;
    if (m_table->isSortingEnabled())
        m_burstSort.request();
    return true;
}

void CDevicesTabBase::sortNow(bool keptRowsAsSorted)
{
    CDevicesTableModel *model = tableModel();
    if (!model || !m_table->isSortingEnabled())
        return;
    if (!keptRowsAsSorted) {
        m_fullSort.start();
        m_fullSortDue.stop();
    }
    const QHeaderView *header = m_table->horizontalHeader();
    model->resort(header->sortIndicatorSection(), header->sortIndicatorOrder(), keptRowsAsSorted);
}

void CDevicesTabBase::sortAppended()
{
    // A rig's listing appends its rows burst after burst: reading every row of a list of
    // thousands again for each burst made the sorts' cost grow with the listing's length.
    // Within kFullSortWaitMs of a sort that read every row, the rows in order since then keep
    // their places and only the appended rows are read and merged in; the next sort that reads
    // every row (placing a row whose text changed meanwhile) comes kFullSortWaitMs later.
    if (m_fullSort.isValid() && m_fullSort.elapsed() < kFullSortWaitMs) {
        sortNow(true);
        if (!m_fullSortDue.isActive())
            m_fullSortDue.start();
        return;
    }
    sortNow(false);
}

bool CDevicesTabBase::removeDeviceFromTable(const QString &id)
{
    CDevicesTableModel *model = tableModel();
    const int row = model ? model->rowOfUniqueId(id) : -1;
    if (model && row < 0)
        return model->forgetPendingAppend(id);
    // Amplifiers going while the controller's progress runs (a project's close) leave the
    // table together, each run of rows in one removal, when it is over.
    return m_removals.remove(id, row);
}

bool CDevicesTabBase::updateDeviceInclusion(const QString &id)
{
    CDevicesTableModel *model = tableModel();
    if (!model)
        return false;
    if (m_firstRows && model->rowOfUniqueId(id) < 0 && !model->isPendingAppend(id)) {
        // While the first rows are taken a device without a row is judged in their order.
        if (!m_firstRows->waiting.contains(id)) {
            m_firstRows->ids << id;
            m_firstRows->waiting.insert(id);
        }
        return false;
    }
    return includeDevice(id);
}

bool CDevicesTabBase::includeDevice(const QString &id)
{
    CDevicesTableModel *model = tableModel();
    if (!model)
        return false;
    const int row = model->rowOfUniqueId(id);
    const bool pending = row < 0 && model->isPendingAppend(id);
    const DeviceVerdict verdict = filterDevice(id);
    if (verdict == DV_NotListed && (row >= 0 || pending)) {
        // Amplifiers leaving the list while the controller's progress runs (a device list's
        // application) go together, each run of rows in one removal, when it is over.
        if (pending ? !model->forgetPendingAppend(id) : !m_removals.remove(id))
            return false;
        stopDeviceMonitoring(id);
    } else if (verdict == DV_Listed && row < 0 && !pending) {
        if (!addDeviceToTable(id))
            return false;
        startDeviceMonitoring(id);
    } else {
        return false;
    }
    countChanged();
    return true;
}

DeviceVerdict CDevicesTabBase::judge(TableId table, const QString &id, const CDevicesTableModelTempEdit *editModel)
{
    using namespace DevicesTabBaseParts;
    if (!hasGuiAndController())
        return DV_Unknown;
    DeviceFacts facts;
    const bool editDecides = editModel && table != TID_ConnectedAmplifiers;
    facts.withEditModel = editDecides;
    if (editDecides) {
        facts.editInProject = editModel->deviceInProject(QVariant(id));
        facts.editDataModelDevice = editModel->isDataModelDevice(QVariant(id));
    } else {
        const unsigned long long members = table == TID_AmplifiersInProject
                                               ? CDeviceRecord::M_Flags
                                               : CDeviceRecord::M_Flags | CDeviceRecord::M_Status;
        CDeviceRecord record;
        facts.readable = readDevice(id, members, record);
        facts.flags = record.flags();
        facts.status = record.status();
    }
    for (const InclusionRule &rule : kInclusionRules) {
        if (rule.table != table)
            continue;
        if ((rule.editModel == EditModel::With && !facts.withEditModel)
            || (rule.editModel == EditModel::Without && facts.withEditModel))
            continue;
        if (rule.holds(facts))
            return rule.verdict;
    }
    return DV_Unknown;
}

// ---- Data hooks ------------------------------------------------------------------------------

void CDevicesTabBase::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_Device)
        updateDeviceInclusion(id.toString());
}

void CDevicesTabBase::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_Device || !removeDeviceFromTable(id.toString()))
        return;
    stopDeviceMonitoring(id.toString());
    countChanged();
}

void CDevicesTabBase::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CDevicesTabBase::onDataChanged(DataType type, const QVariant &id, quint64 changes, QVariant)
{
    if (type == DT_Device)
        deviceChanged(id.toString(), changes, true);
}

void CDevicesTabBase::onDataChangedList(DataType type, const QVariantList &ids, quint64 changes)
{
    if (type != DT_Device)
        return;
    // Each row's count and buttons would read the whole list and its selection again, and each
    // row's monitoring would be an add or a removal through the controller of its own: the rows
    // that left give theirs back together, then those that joined take theirs together.
    m_inChangeBatch = true;
    bool included = false;
    for (const QVariant &id : ids)
        included |= deviceChanged(id.toString(), changes, false);
    m_inChangeBatch = false;
    const QList<QVariant> leaving = std::exchange(m_batchReleases, {});
    if (leaving.size() == 1)
        m_ledger->release(leaving.first());
    else if (!leaving.isEmpty())
        m_ledger->releaseEach(leaving);
    takeDeviceMonitoring(std::exchange(m_batchTakes, {}));
    if (std::exchange(m_countDue, false))
        requestCount();
    if (included && !deferredToBatchEnd())
        updateButtonsState();
}

void CDevicesTabBase::countChanged()
{
    if (m_inChangeBatch)
        m_countDue = true;
    else
        requestCount();
}

void CDevicesTabBase::requestCount()
{
    // A rig's listing changes the count slice after slice, or report after report when they
    // come one by one: the bars' texts, their layout up to the window's and their paint follow
    // at most every kCountWaitMs, not at every turn.
    if (CBurstTask::deviceWorkWaiting() || CBurstTask::deviceReportsStreaming()) {
        if (!m_countWait.isActive())
            m_countWait.start();
        return;
    }
    m_countWait.stop();
    m_countRefresh.request();
}

bool CDevicesTabBase::deviceChanged(const QString &text, quint64 changes, bool buttons)
{
    const bool inclusion = changes & (CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    if (inclusion) {
        const bool changed = updateDeviceInclusion(text);
        if (buttons && !deferredToBatchEnd())
            updateButtonsState();
        if (changed)
            return true;
    }
    // The row's strip of the list is painted again at the next paint, and only when it shows:
    // asking for the row's cells one by one would lay the whole list out again after each row
    // added or removed in a burst of changes, and a whole list painted again for every changed
    // row kept a rig's listing painting the list between all its slices.
    CDevicesTableModel *model = tableModel();
    const int row = model ? model->rowOfUniqueId(text) : -1;
    if (row >= 0)
        updateRowStrip(row);
    return inclusion;
}

void CDevicesTabBase::updateRowStrip(int row)
{
    const QHeaderView *rows = m_table->verticalHeader();
    QWidget *viewport = m_table->viewport();
    const int height = rows->sectionSize(row);
    const int top = rows->sectionViewportPosition(row);
    if (height > 0 && top + height > 0 && top < viewport->height())
        viewport->update(QRect(0, top, viewport->width(), height));
}

// ---- Monitoring ------------------------------------------------------------------------------

void CDevicesTabBase::startDeviceMonitoring(const QString &id)
{
    CDevicesTableModel *model = tableModel();
    if (!monitoringWanted() || !model)
        return;
    if (id.isEmpty())
        takeDeviceMonitoring(model->ids());
    else if (m_inChangeBatch)
        m_batchTakes.append(id);
    else
        takeDeviceMonitoring({ id });
}

void CDevicesTabBase::takeDeviceMonitoring(const QStringList &ids)
{
    // The rows not held or waiting yet, in order, all in one add through the controller.
    const QStringList names = propertiesForMonitoring();
    const bool wait = CBurstTask::progressRunning();
    QList<CMonitoringLedger::Take> takes;
    for (const QString &id : ids) {
        CDeviceKey key;
        if (m_ledger->holds(QVariant(id)) || m_pendingIds.contains(id) || !key.fromString(id) || !key.isValid())
            continue;
        QList<CDevicePropertyKey> keys;
        keys.reserve(names.size());
        for (const QString &name : names)
            keys << CDevicePropertyKey(key.deviceId(), 0, name);
        if (!wait) {
            takes.append({ QVariant(id), keys });
            continue;
        }
        // While the progress runs (an open, whose held record changes reach every list batch
        // by batch) the takes of every list wait and go together, in passes of about
        // kPendingKeysPerPass keys; the rest when the progress is over.
        using namespace DevicesTabBaseParts;
        if (waitingKeys() >= kPendingKeysPerPass)
            takePendingDevices();
        if (m_pendingTakes.isEmpty())
            waitingTabs().append(this);
        m_pendingIds.insert(id, int(m_pendingTakes.size()));
        waitingKeys() += int(keys.size());
        m_pendingTakes.append({ QVariant(id), std::move(keys) });
    }
    if (wait) {
        if (!m_pendingTakes.isEmpty())
            m_burstTakes.request();
        return;
    }
    // Takes that waited go first, as they came.
    takePendingDevices();
    if (takes.size() == 1)
        m_ledger->take(takes.first().first, takes.first().second);
    else if (!takes.isEmpty())
        m_ledger->takeEach(takes);
}

void CDevicesTabBase::takePendingDevices()
{
    using namespace DevicesTabBaseParts;
    const QVector<QPointer<CDevicesTabBase>> tabs = std::exchange(waitingTabs(), {});
    waitingKeys() = 0;
    QList<CMonitoringLedger::Part> parts;
    for (const QPointer<CDevicesTabBase> &tab : tabs) {
        if (!tab || tab->m_pendingTakes.isEmpty())
            continue;
        tab->m_pendingIds.clear();
        QList<CMonitoringLedger::Take> part = std::exchange(tab->m_pendingTakes, {});
        part.erase(std::remove_if(part.begin(), part.end(),
                                  [](const CMonitoringLedger::Take &take) { return !take.first.isValid(); }),
                   part.end());
        if (!part.isEmpty())
            parts.append({ tab->m_ledger.get(), part });
    }
    if (!parts.isEmpty())
        CMonitoringLedger::takeTogether(parts);
}

void CDevicesTabBase::forgetPendingTake(const QString &id)
{
    const auto found = m_pendingIds.find(id);
    if (found == m_pendingIds.end())
        return;
    m_pendingTakes[found.value()] = {};
    m_pendingIds.erase(found);
}

void CDevicesTabBase::forgetPendingTakes()
{
    m_pendingTakes.clear();
    m_pendingIds.clear();
    QVector<QPointer<CDevicesTabBase>> &tabs = DevicesTabBaseParts::waitingTabs();
    tabs.erase(std::remove_if(tabs.begin(), tabs.end(),
                              [this](const QPointer<CDevicesTabBase> &tab) { return tab.data() == this; }),
               tabs.end());
}

void CDevicesTabBase::stopDeviceMonitoring(const QString &id)
{
    // Exactly what the row took goes back, once; nothing is held while monitoring is off. A
    // take still waiting is dropped instead.
    if (id.isEmpty()) {
        m_batchTakes.clear();
        m_batchReleases.clear();
        forgetPendingTakes();
        m_ledger->releaseAll();
    } else if (m_inChangeBatch) {
        m_batchTakes.removeAll(id);
        forgetPendingTake(id);
        m_batchReleases.append(QVariant(id));
    } else {
        forgetPendingTake(id);
        m_ledger->release(QVariant(id));
    }
}

// ---- Modes and use ---------------------------------------------------------------------------

void CDevicesTabBase::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        stopDeviceMonitoring(QString());
        ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    } else {
        ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
        if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff)
            startDeviceMonitoring(QString());
    }
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
    updateButtonsState();
}

void CDevicesTabBase::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                             ApplicationOnlineOperationMode newMode)
{
    updateButtonsState();
    const int status = findColumnByACOL(DeviceTable::ACOL_Status);
    if (oldMode != newMode && m_table && status >= 0)
        m_table->updateColumn(status);
}

void CDevicesTabBase::onViewInUseChanged(bool inUse)
{
    if (inUse) {
        ATabWidgetContent::onViewInUseChanged(true);
        startDeviceMonitoring(QString());
    } else {
        clearSelection(currentTableId());
        stopDeviceMonitoring(QString());
        ATabWidgetContent::onViewInUseChanged(false);
    }
    updateButtonsState();
}

// ---- Selection -------------------------------------------------------------------------------

void CDevicesTabBase::clearSelection(TableId table) const
{
    if (serves(table) && m_table && m_table->selectionModel())
        m_table->selectionModel()->clearSelection();
}

void CDevicesTabBase::selectedItems(QList<QVariant> &items, TableId table) const
{
    const CDevicesTableModel *model = tableModel();
    const QItemSelectionModel *selection = m_table ? m_table->selectionModel() : nullptr;
    if (!serves(table) || !model || !selection)
        return;
    // One block of whole rows (a click, a Shift+click, Ctrl+A): a row counts when one of its
    // cells is selectable, as the selection model's fully selected rows have it, but with a
    // flags read a row (the selection model reads every cell's, and the first column's again).
    const QItemSelection ranges = selection->selection();
    const int columns = model->columnCount();
    if (ranges.size() == 1 && ranges.first().left() == 0 && ranges.first().right() == columns - 1
        && !ranges.first().parent().isValid()) {
        const QItemSelectionRange &block = ranges.first();
        for (int row = block.top(); row <= block.bottom(); ++row) {
            for (int column = 0; column < columns; ++column) {
                if (model->flags(model->index(row, column)) & Qt::ItemIsSelectable) {
                    items << QVariant(model->uniqueId(row));
                    break;
                }
            }
        }
        return;
    }
    for (const QModelIndex &row : selection->selectedRows())
        items << QVariant(model->uniqueId(row.row()));
}

void CDevicesTabBase::setSelectedItems(const QList<QVariant> &items, TableId table)
{
    CDevicesTableModel *model = tableModel();
    if (!serves(table) || !model || !m_table->selectionModel())
        return;
    if (m_firstRows) {
        // Made once the first rows are all there.
        m_firstRows->selectionAsked = true;
        m_firstRows->selection = items;
        return;
    }
    QModelIndexList found;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (items.contains(QVariant(model->uniqueId(row))))
            found << model->index(row, 0);
    }
    QItemSelectionModel *selection = m_table->selectionModel();
    selection->clearSelection();
    for (const QModelIndex &index : qAsConst(found))
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!found.isEmpty())
        m_table->scrollTo(found.last(), QAbstractItemView::EnsureVisible);
}

void CDevicesTabBase::followEditBatches(const CDevicesTableModelTempEdit *editModel)
{
    m_batchModel = editModel;
    if (!editModel)
        return;
    connect(editModel, &CDevicesTableModelTempEdit::tempBatchFinished, this, &CDevicesTabBase::onEditBatchFinished);
    // The rows a list of changes takes out of another table than the copy's own (a whole
    // selection added to the project) go at its end, each run in one removal: one at a time,
    // each removal walks the view's rows and its selection again.
    m_removals.holdWhile([this] {
        const DeviceTable::CDevicesTableModel *copy = m_batchModel.data();
        return copy && m_batchModel->inBatch() && copy != tableModel();
    });
}

bool CDevicesTabBase::deferredToBatchEnd()
{
    if (!m_batchModel || !m_batchModel->inBatch())
        return false;
    m_afterBatch = true;
    return true;
}

void CDevicesTabBase::onEditBatchFinished()
{
    m_removals.release();
    // The rows the batch brought (which waited for the device work's slices) are in the list
    // at its end, where the dialog selects the last one.
    CDevicesTableModel *model = tableModel();
    if (model && model->pendingAppendRows() > 0 && model->applyPendingAppends())
        sortNow();
    if (!m_afterBatch)
        return;
    m_afterBatch = false;
    onSelectionChanged(QItemSelection(), QItemSelection());
}

void CDevicesTabBase::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    if (deferredToBatchEnd())
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    emit selectionChanged(items, currentTableId());
    updateButtonsState();
}

void CDevicesTabBase::updateDetectedDevicesCount()
{
    emit detectedDevicesCountChanged(deviceCount());
}

CDevicesTabBase::SelectionFacts CDevicesTabBase::selectionFacts() const
{
    SelectionFacts facts;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    facts.selected = items.size();
    for (const QVariant &item : qAsConst(items)) {
        CDeviceRecord record;
        if (!DevicesTabBaseParts::readDevice(item.toString(),
                                             CDeviceRecord::M_Status | CDeviceRecord::M_Flags | CDeviceRecord::M_RemId
                                                 | CDeviceRecord::M_ConnectFailure,
                                             record))
            continue;
        facts.fileDevice |= record.isFileDevice();
        facts.timeout |= record.isTimeout();
        facts.unsupported |= bool(record.status() & (DataModel::DS_FirmwareNotSupported
                                                    | DataModel::DS_SpeakersNotSupported));
        if (record.isFound() && !record.isConnected()) {
            facts.foundNotConnected = true;
            facts.notConnectedRemIds << record.remId().toString();
            facts.notConnectedReasons << record.connectFailure();
        }
        facts.inProject |= record.isInProject();
    }
    return facts;
}

CGuiInterface *CDevicesTabBase::gui()
{
    return DevicesTabBaseParts::guiInterface();
}

bool CDevicesTabBase::commandModes()
{
    return appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit;
}

bool CDevicesTabBase::online()
{
    return appOnlineMode == AOOM_Online;
}

// ---- Shared actions --------------------------------------------------------------------------

void CDevicesTabBase::resetSelectedDevices(const QString &text)
{
    CGuiInterface *gui = DevicesTabBaseParts::guiInterface();
    if (!gui)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
    emit gui->displayMessage(text, tr("Reset amplifier"), buttons, Controller::AGuiInterface::MT_Warning);
    if (!(buttons & CMessageBoxButtons::Yes))
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    Controller::AController *controller = CApplication::controller();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    for (const QVariant &item : qAsConst(items)) {
        CDeviceKey key;
        if (devices && key.fromString(item.toString()) && key.isValid())
            devices->deviceReset(key.deviceId());
    }
}

void CDevicesTabBase::followDeviceScans()
{
    if (CGuiInterface *gui = DevicesTabBaseParts::guiInterface()) {
        connect(gui, &Controller::AGuiInterface::deviceScanStarted, this, &CDevicesTabBase::onDeviceScanStarted);
        connect(gui, &Controller::AGuiInterface::deviceScanFinished, this, &CDevicesTabBase::onDeviceScanFinished);
    }
}

void CDevicesTabBase::onDeviceScanStarted(int identType)
{
    if (auto *bar = qobject_cast<ADevicesTabBarScan *>(tabBar()))
        bar->onDeviceScanStarted(identType);
}

void CDevicesTabBase::onDeviceScanFinished(int identType)
{
    if (auto *bar = qobject_cast<ADevicesTabBarScan *>(tabBar()))
        bar->onDeviceScanFinished(identType);
}

void CDevicesTabBase::requestScan()
{
    CGuiInterface *gui = DevicesTabBaseParts::guiInterface();
    if (!gui)
        return;
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        emit gui->scanForFirmwareUpdateBrokenDevices();
    else
        emit gui->scanDevices();
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
