// The project channel list's mechanics: the starting ids, rows by notice with the sort kept,
// repaints by device and the channels' monitoring through the ledger.
#include "Gui/Views/channelTable/CProjectChannelList.h"

#include "Gui/CGuiInterface.h"
#include "Gui/CTableView.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/channelTable/ProjectChannelRules.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/project.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QHeaderView>
#include <QVector>

#include <algorithm>

#include <utility>

namespace P7742::GUI::Views::ChannelTable {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace ProjectChannelListParts {

bool validKey(const QString &id, CDeviceChannelKey &key)
{
    return key.fromString(id) && key.isValid();
}

// The lists whose takes wait for the controller's progress to end, in the order they first
// waited (the GUI's thread only).
QVector<QPointer<CProjectChannelList>> &waitingLists()
{
    static QVector<QPointer<CProjectChannelList>> lists;
    return lists;
}

// The keys their waiting takes hold together (those given back meanwhile counted still).
int &waitingKeys()
{
    static int keys = 0;
    return keys;
}

// The shared batches of notices being heard (they nest).
int &sharedBatchDepth()
{
    static int depth = 0;
    return depth;
}

} // namespace ProjectChannelListParts

CProjectChannelList::CProjectChannelList(SortPolicy policy, QObject *parent)
    : QObject(parent)
    , m_policy(policy)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
    , m_burstSort(this, [this] { sortNow(); })
    , m_removals(this, [this]() -> ARecordModel * { return model(); })
    , m_burstAppends(this, [this] { applyPendingAppends(); })
{
}

CProjectChannelList::~CProjectChannelList()
{
    Controller::AController *controller = CApplication::controller();
    if (controller && controller->currentProject())
        m_ledger->releaseAll();
}

QStringList CProjectChannelList::initialIds()
{
    CApplication *app = CApplication::instance();
    auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
    QStringList ids;
    if (gui)
        gui->listRecordIdentifiers(TID_Channels, ids, QVariant());
    QStringList listed;
    for (const QString &id : qAsConst(ids)) {
        CDeviceChannelKey key;
        // Ids that are no valid key stay.
        if (!ProjectChannelListParts::validKey(id, key) || isListedProjectChannel(CApplication::controller(), key))
            listed << id;
    }
    return listed;
}

CChannelTableModel *CProjectChannelList::model() const
{
    return m_view ? qobject_cast<CChannelTableModel *>(m_view->model()) : nullptr;
}

bool CProjectChannelList::addRow(const QString &id)
{
    CChannelTableModel *table = model();
    if (!table)
        return false;
    if (CBurstTask::progressRunning()) {
        table->appendIdLater(id);
        m_burstAppends.request();
        return true;
    }
    if (!table->insertRowsEx(table->rowCount(), 1, { id }))
        return false;
    if (!m_view->isSortingEnabled())
        return true;
    if (m_policy == SP_AtOnce) {
        sortNow();
    } else {
        m_burstSort.request();
    }
    return true;
}

void CProjectChannelList::applyPendingAppends()
{
    takePendingChannels();
    CChannelTableModel *table = model();
    if (table && table->applyPendingAppends())
        sortNow();
}

void CProjectChannelList::sortNow()
{
    CChannelTableModel *table = model();
    if (!table || !m_view->isSortingEnabled())
        return;
    const QHeaderView *header = m_view->horizontalHeader();
    table->resort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

bool CProjectChannelList::removeRow(const QString &id)
{
    CChannelTableModel *table = model();
    const int row = table ? table->rowOfUniqueId(id) : -1;
    if (table && row < 0)
        return table->forgetPendingAppend(id);
    // Channels going while the controller's progress runs (a project's close) leave the table
    // together, each run of rows in one removal, when it is over.
    return m_removals.remove(id, row);
}

CProjectChannelList::FlagsOutcome CProjectChannelList::flagsChanged(const QString &id, int row, bool monitor)
{
    CChannelTableModel *table = model();
    if (!table)
        return FO_Unchanged;
    const bool present = (row == kRowUnknown ? table->rowOfUniqueId(id) : row) >= 0 || table->isPendingAppend(id);
    CDeviceChannelKey key;
    bool customNames = true;
    const bool listed =
        ProjectChannelListParts::validKey(id, key) && isListedProjectChannel(CApplication::controller(), key, &customNames);
    if (!present && listed) {
        if (!addRow(id))
            return FO_Unchanged;
        if (monitor)
            startMonitoringOf(id, key, &customNames);
        return FO_Added;
    }
    if (present && !listed)
        return removeRow(id) ? FO_Removed : FO_Unchanged;
    return FO_Unchanged;
}

void CProjectChannelList::repaintDevice(quint16 deviceId, int column)
{
    if (!model() || deviceId == 0 || !m_view->isVisible())
        return;
    const bool queued = !m_repaints.isEmpty();
    m_repaints[deviceId].insert(column < 0 ? -1 : column);
    if (!queued)
        QMetaObject::invokeMethod(this, &CProjectChannelList::repaintPending, Qt::QueuedConnection);
}

void CProjectChannelList::repaintPending()
{
    const QHash<quint16, QSet<int>> pending = std::exchange(m_repaints, {});
    CChannelTableModel *table = model();
    Controller::AController *controller = CApplication::controller();
    DataModel::CProject *project = controller ? controller->currentProject() : nullptr;
    if (!table || !project || !m_view->isVisible())
        return;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        // The rows of the device's channels, by their ids as the data set writes them, where
        // they are now.
        QStringList channels;
        project->dataSet().listDeviceChannelIdsForDevice(it.key(), channels);
        const bool wholeRows = it.value().contains(-1);
        for (const QString &id : qAsConst(channels)) {
            const int row = table->rowOfUniqueId(id);
            if (row < 0)
                continue;
            if (wholeRows) {
                m_view->updateRow(row);
                continue;
            }
            for (const int column : it.value())
                m_view->update(table->index(row, column));
        }
    }
}

void CProjectChannelList::startMonitoring(const QString &id)
{
    CChannelTableModel *table = model();
    if (!table)
        return;
    if (id.isEmpty()) {
        takePendingChannels();
        takeChannels(table->ids());
        return;
    }
    CDeviceChannelKey key;
    if (ProjectChannelListParts::validKey(id, key))
        startMonitoringOf(id, key, nullptr);
}

void CProjectChannelList::startMonitoringOf(const QString &id, const CDeviceChannelKey &key, const bool *customNames)
{
    if (m_ledger->holds(QVariant(id)) || m_pendingIds.contains(id) || m_batchedIds.contains(id))
        return;
    if (!CBurstTask::progressRunning()) {
        if (m_batchDepth > 0) {
            m_batchedTakes.append(id);
            m_batchedIds.insert(id);
            return;
        }
        takePendingChannels();
        takeChannels({ id });
        return;
    }
    // A long open's waiting takes go in passes of about kPendingKeysPerPass keys, each device's
    // channels in one, so that no single pass holds the event loop for long.
    // The flags are read again after a pass (its notices' listeners have run).
    if (key.deviceId() != m_lastPendingDevice && ProjectChannelListParts::waitingKeys() >= kPendingKeysPerPass) {
        takePendingChannels();
        customNames = nullptr;
    }
    addPendingTake(id, key, customNames);
    // The waiting takes are made when the progress is over.
    m_burstAppends.request();
}

void CProjectChannelList::addPendingTake(const QString &id, const CDeviceChannelKey &key, const bool *customNames)
{
    if (m_pendingTakes.isEmpty())
        ProjectChannelListParts::waitingLists().append(this);
    m_lastPendingDevice = key.deviceId();
    m_pendingIds.insert(id, int(m_pendingTakes.size()));
    m_pendingTakes.append({ QVariant(id), customNames ? channelListMonitoringKeys(key, *customNames, m_monitorFaults)
                                                      : channelListMonitoringKeys(CApplication::controller(), key,
                                                                                  m_monitorFaults) });
    ProjectChannelListParts::waitingKeys() += int(m_pendingTakes.constLast().second.size());
}

QList<CMonitoringLedger::Take> CProjectChannelList::pendingPart()
{
    m_pendingIds.clear();
    m_lastPendingDevice = 0;
    QList<CMonitoringLedger::Take> part = std::exchange(m_pendingTakes, {});
    part.erase(std::remove_if(part.begin(), part.end(),
                              [](const CMonitoringLedger::Take &take) { return !take.first.isValid(); }),
               part.end());
    return part;
}

void CProjectChannelList::forgetPendingTake(const QString &id)
{
    const auto found = m_pendingIds.find(id);
    if (found == m_pendingIds.end())
        return;
    m_pendingTakes[found.value()] = {};
    m_pendingIds.erase(found);
}

void CProjectChannelList::takePendingChannels()
{
    const QVector<QPointer<CProjectChannelList>> lists = std::exchange(ProjectChannelListParts::waitingLists(), {});
    ProjectChannelListParts::waitingKeys() = 0;
    QList<CMonitoringLedger::Part> parts;
    for (const QPointer<CProjectChannelList> &list : lists) {
        if (list && !list->m_pendingTakes.isEmpty())
            parts.append({ list->m_ledger.get(), list->pendingPart() });
    }
    if (!parts.isEmpty())
        CMonitoringLedger::takeTogether(parts);
}

CProjectChannelList::CBatchedTakes::CBatchedTakes(CProjectChannelList &list)
    : m_list(list)
{
    ++m_list.m_batchDepth;
}

CProjectChannelList::CBatchedTakes::~CBatchedTakes()
{
    if (--m_list.m_batchDepth == 0)
        m_list.takeBatchedChannels();
}

CProjectChannelList::CSharedBatch::CSharedBatch()
{
    ++ProjectChannelListParts::sharedBatchDepth();
}

CProjectChannelList::CSharedBatch::~CSharedBatch()
{
    // Takes waiting for the controller's progress (an open's) keep waiting for its end.
    if (--ProjectChannelListParts::sharedBatchDepth() == 0 && !CBurstTask::progressRunning())
        takePendingChannels();
}

void CProjectChannelList::takeBatchedChannels()
{
    if (m_batchedTakes.isEmpty())
        return;
    const QStringList ids = std::exchange(m_batchedTakes, {});
    m_batchedIds.clear();
    if (ProjectChannelListParts::sharedBatchDepth() > 0) {
        // The shared batch's end makes them, with every other list's.
        for (const QString &id : ids) {
            CDeviceChannelKey key;
            if (!m_ledger->holds(QVariant(id)) && !m_pendingIds.contains(id)
                && ProjectChannelListParts::validKey(id, key))
                addPendingTake(id, key);
        }
        if (CBurstTask::progressRunning())
            m_burstAppends.request();
        return;
    }
    takePendingChannels();
    takeChannels(ids);
}

void CProjectChannelList::takeChannels(const QStringList &ids)
{
    Controller::AController *controller = CApplication::controller();
    QList<CMonitoringLedger::Take> takes;
    for (const QString &id : ids) {
        CDeviceChannelKey key;
        if (!m_ledger->holds(QVariant(id)) && ProjectChannelListParts::validKey(id, key))
            takes.append({ QVariant(id), channelListMonitoringKeys(controller, key, m_monitorFaults) });
    }
    if (!takes.isEmpty())
        CMonitoringLedger::takeTogether({ CMonitoringLedger::Part(m_ledger.get(), takes) });
}

void CProjectChannelList::stopMonitoring(const QString &id)
{
    if (id.isEmpty()) {
        m_pendingTakes.clear();
        m_pendingIds.clear();
        m_lastPendingDevice = 0;
        m_batchedTakes.clear();
        m_batchedIds.clear();
        m_ledger->releaseAll();
        return;
    }
    // A take still waiting was never made: nothing to give back.
    if (m_batchedIds.remove(id)) {
        m_batchedTakes.removeOne(id);
        return;
    }
    if (m_pendingIds.contains(id))
        forgetPendingTake(id);
    else
        m_ledger->release(QVariant(id));
}

void CProjectChannelList::stopDeviceMonitoring(quint16 deviceId)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CProject *project = controller ? controller->currentProject() : nullptr;
    if (project == nullptr || deviceId == 0)
        return;
    if (!m_pendingIds.isEmpty()) {
        // The device's channels by their ids as the data set writes them: their waiting takes
        // are never made.
        QStringList channels;
        project->dataSet().listDeviceChannelIdsForDevice(deviceId, channels);
        for (const QString &id : qAsConst(channels))
            forgetPendingTake(id);
    }
    // What the device's channels took, found by the ledger itself.
    m_ledger->releaseDevice(deviceId);
}

} // namespace P7742::GUI::Views::ChannelTable
