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

#include <utility>

namespace P7742::GUI::Views::ChannelTable {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace ProjectChannelListParts {

bool validKey(const QString &id, CDeviceChannelKey &key)
{
    return key.fromString(id) && key.isValid();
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
    table->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

bool CProjectChannelList::removeRow(const QString &id)
{
    CChannelTableModel *table = model();
    if (table && table->rowOfUniqueId(id) < 0)
        return table->forgetPendingAppend(id);
    // Channels going while the controller's progress runs (a project's close) leave the table
    // together, each run of rows in one removal, when it is over.
    return m_removals.remove(id);
}

CProjectChannelList::FlagsOutcome CProjectChannelList::flagsChanged(const QString &id)
{
    CChannelTableModel *table = model();
    if (!table)
        return FO_Unchanged;
    const bool present = table->rowOfUniqueId(id) >= 0 || table->isPendingAppend(id);
    CDeviceChannelKey key;
    const bool listed = ProjectChannelListParts::validKey(id, key) && isListedProjectChannel(CApplication::controller(), key);
    if (!present && listed)
        return addRow(id) ? FO_Added : FO_Unchanged;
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
    if (m_ledger->holds(QVariant(id)) || pendingTake(id) >= 0 || m_batchedIds.contains(id)
        || !ProjectChannelListParts::validKey(id, key))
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
    if (key.deviceId() != m_pendingDevice)
        takePendingChannels();
    m_pendingDevice = key.deviceId();
    // The properties as the channel's flags say now.
    m_pendingTakes.append({ QVariant(id), channelListMonitoringKeys(CApplication::controller(), key, m_monitorFaults) });
    // The last device's channels are taken when the progress is over.
    m_burstAppends.request();
}

int CProjectChannelList::pendingTake(const QString &id) const
{
    for (int i = 0; i < m_pendingTakes.size(); ++i) {
        if (m_pendingTakes.at(i).first.toString() == id)
            return i;
    }
    return -1;
}

void CProjectChannelList::takePendingChannels()
{
    m_pendingDevice = 0;
    if (!m_pendingTakes.isEmpty())
        m_ledger->takeEach(std::exchange(m_pendingTakes, {}));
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

void CProjectChannelList::takeBatchedChannels()
{
    if (m_batchedTakes.isEmpty())
        return;
    const QStringList ids = std::exchange(m_batchedTakes, {});
    m_batchedIds.clear();
    takePendingChannels();
    takeChannels(ids);
}

void CProjectChannelList::takeChannels(const QStringList &ids)
{
    Controller::AController *controller = CApplication::controller();
    QVector<quint16> devices;
    QHash<quint16, QList<CMonitoringLedger::Take>> takes;
    for (const QString &id : ids) {
        CDeviceChannelKey key;
        if (m_ledger->holds(QVariant(id)) || !ProjectChannelListParts::validKey(id, key))
            continue;
        auto found = takes.find(key.deviceId());
        if (found == takes.end()) {
            devices.append(key.deviceId());
            found = takes.insert(key.deviceId(), {});
        }
        found->append({ QVariant(id), channelListMonitoringKeys(controller, key, m_monitorFaults) });
    }
    for (const quint16 device : qAsConst(devices))
        m_ledger->takeEach(takes.value(device));
}

void CProjectChannelList::stopMonitoring(const QString &id)
{
    if (id.isEmpty()) {
        m_pendingTakes.clear();
        m_pendingDevice = 0;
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
    const int pending = pendingTake(id);
    if (pending >= 0)
        m_pendingTakes.removeAt(pending);
    else
        m_ledger->release(QVariant(id));
}

void CProjectChannelList::stopDeviceMonitoring(quint16 deviceId)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CProject *project = controller ? controller->currentProject() : nullptr;
    if (project == nullptr || deviceId == 0)
        return;
    if (m_pendingDevice == deviceId) {
        m_pendingTakes.clear();
        m_pendingDevice = 0;
    }
    // The device's channels by their ids as the data set writes them (those the list holds).
    QStringList channels;
    project->dataSet().listDeviceChannelIdsForDevice(deviceId, channels);
    QList<QVariant> owners;
    owners.reserve(channels.size());
    for (const QString &id : qAsConst(channels))
        owners.append(QVariant(id));
    m_ledger->releaseEach(owners);
}

} // namespace P7742::GUI::Views::ChannelTable
