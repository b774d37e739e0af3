// The system check's sources: rows by notices, status refreshes and the channel monitoring.
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"

#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTabBar.h"
#include "Gui/Views/Tabs/RecordTableTab.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableModelSysCheck.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemLib.h"
#include "Controller/CSourceManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace SystemCheckSourceParts {

constexpr quint64 kGroupMembers = DataModel::VM_PreviousId | DataModel::VM_NextId | DataModel::VM_Flags; // 0x6040
constexpr quint64 kDeviceStateMembers = DataModel::VM_Status | DataModel::VM_Flags;
constexpr quint64 kPropertyChangeMembers = DataModel::VM_Value | DataModel::VM_Flags;

quint64 speakerGroup(quint64 speakerId)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CLoudspeakerRecord speaker(DataModel::VM_ParentId);
    speaker.setUniqueId(QVariant::fromValue<qulonglong>(speakerId));
    return controller && controller->getRecord(&speaker) ? speaker.sourceGroupKey().sourceGroupId() : 0;
}

// The monitored properties of the channel: those of the channel and, for a multi-way
// loudspeaker, those of the next channel as well.
QList<CDevicePropertyKey> channelKeys(const CDeviceChannelKey &channel)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    QList<CDevicePropertyKey> keys;
    if (!remLib)
        return keys;
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
    remLib->createDevicePropertiesList(CSystemCheckSourceSelectionTab::channelPropertiesForMonitoring(),
                                       channel.deviceId(), properties);
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(channel);
    const bool multiWay = controller->getRecord(&record) && record.speakerSetup().wayCount() > 1;
    for (const auto &property : qAsConst(properties)) {
        const int number = property.key().channelNumber();
        if (number == channel.channelNumber() || (multiWay && number == channel.channelNumber() + 1))
            keys << property.key();
    }
    return keys;
}

} // namespace SystemCheckSourceParts

CSystemCheckSourceSelectionTab::CSystemCheckSourceSelectionTab(QWidget *parent)
    : ATabWidgetContent(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
{
}

CSystemCheckSourceSelectionTab::~CSystemCheckSourceSelectionTab() = default;

QStringList CSystemCheckSourceSelectionTab::channelPropertiesForMonitoring()
{
    return { QStringLiteral("En_En_CalibrateState"), QStringLiteral("En_En_LoadCheckState"),
             QStringLiteral("En_En_ModeAV"), QStringLiteral("En_En_PositionAV") };
}

SourceGroupTable::CSourceGroupTableModelSysCheck *CSystemCheckSourceSelectionTab::model() const
{
    return m_table ? qobject_cast<SourceGroupTable::CSourceGroupTableModelSysCheck *>(m_table->model()) : nullptr;
}

CSystemCheckSourceSelectionTabBar *CSystemCheckSourceSelectionTab::myTabBar() const
{
    return qobject_cast<CSystemCheckSourceSelectionTabBar *>(tabBar());
}

QAbstractItemView *CSystemCheckSourceSelectionTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

SourceGroupTable::SourceGroupColumn CSystemCheckSourceSelectionTab::findSGCOLByColumn(int column) const
{
    auto *m = model();
    return m ? m->findSGCOLByColumn(column) : SourceGroupTable::SGCOL_None;
}

int CSystemCheckSourceSelectionTab::findColumnBySGCOL(SourceGroupTable::SourceGroupColumn kind) const
{
    auto *m = model();
    return m ? m->findColumnBySGCOL(kind) : -1;
}

bool CSystemCheckSourceSelectionTab::createTabBar()
{
    if (myTabBar())
        return false;
    setTabBar(new CSystemCheckSourceSelectionTabBar(this));
    return true;
}

bool CSystemCheckSourceSelectionTab::createTable()
{
    if (m_table)
        return true;
    auto *tableModel = new SourceGroupTable::CSourceGroupTableModelSysCheck(QStringList(), this);
    tableModel->setColumnOrder(fillOrderArrays());
    m_table = new SourceGroupTable::CSourceGroupTableView(this);
    m_table->setModel(tableModel);
    m_table->initSort();
    setCurrentView(m_table);
    setDefaultColumnSize();
    QList<quint64> ids;
    if (Controller::CSourceManager *sources = Controller::CSourceManager::getInstance())
        ids = sources->listSourceGroups();
    ids << 0;
    for (quint64 id : qAsConst(ids))
        addSourceGroupToTable(QVariant::fromValue<qulonglong>(id));
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSystemCheckSourceSelectionTab::onSelectionChanged);
    return true;
}

QVector<int> CSystemCheckSourceSelectionTab::fillOrderArrays() const
{
    return { SourceGroupTable::SGCOL_Name, SourceGroupTable::SGCOL_StatusSummary };
}

void CSystemCheckSourceSelectionTab::setDefaultColumnSize()
{
    if (!m_table || !model())
        return;
    for (auto kind : { SourceGroupTable::SGCOL_Name, SourceGroupTable::SGCOL_StatusSummary }) {
        const int column = findColumnBySGCOL(kind);
        if (column >= 0)
            m_table->setColumnSizeParams(column, 80, -1);
    }
}

bool CSystemCheckSourceSelectionTab::addSourceGroupToTable(const QVariant &id)
{
    auto *m = model();
    Controller::AController *controller = CApplication::controller();
    bool ok = false;
    const quint64 groupId = id.toString().toULongLong(&ok);
    if (!m || !ok)
        return false;
    if (groupId != 0) {
        DataModel::CSourceGroupRecord group(SystemCheckSourceParts::kGroupMembers);
        group.setUniqueId(QVariant::fromValue<qulonglong>(groupId));
        if (!controller || !controller->getRecord(&group))
            return false;
    }
    return RecordTableTab::appendRow(m_table, m, QString::number(groupId));
}

bool CSystemCheckSourceSelectionTab::removeSourceGroupFromTable(const QVariant &id)
{
    return RecordTableTab::removeRow(model(), id.toString());
}

quint64 CSystemCheckSourceSelectionTab::sourceGroupForChannel(const CDeviceChannelKey &key)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    if (!key.isValid() || !controller || !sources)
        return 0;
    CDeviceChannelKey channel = key;
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags
                                           | DataModel::CDeviceChannelRecord::M_OutputMode);
    record.setDeviceChannelId(key);
    if (controller->getRecord(&record) && record.isMultiWay() && !record.isFirstChMultiWay())
        channel.setChannelNumber(
            quorvel::RemLib::RemoteDriver::CRemoteDriver::firstChannel(record.outputMode(), key.channelNumber()));
    const QList<quint64> speakers = sources->listLoudspeakers(channel);
    return speakers.isEmpty() ? 0 : SystemCheckSourceParts::speakerGroup(speakers.first());
}

void CSystemCheckSourceSelectionTab::startChannelMonitoring(quint64 sourceGroupId)
{
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    const QVariant owner = QVariant::fromValue<qulonglong>(sourceGroupId);
    if (!sources || m_ledger->holds(owner))
        return;
    QList<CDevicePropertyKey> keys;
    const CSourceGroupKey group = sourceGroupId ? CSourceGroupKey(sourceGroupId) : CSourceGroupKey();
    for (const CDeviceChannelKey &channel : sources->listChannels(group, false))
        keys += SystemCheckSourceParts::channelKeys(channel);
    m_ledger->take(owner, keys, CMonitoringLedger::TM_Cyclic);
}

void CSystemCheckSourceSelectionTab::stopChannelMonitoring(quint64 sourceGroupId)
{
    m_ledger->release(QVariant::fromValue<qulonglong>(sourceGroupId));
}

void CSystemCheckSourceSelectionTab::refreshGroup(quint64 groupId)
{
    auto *m = model();
    if (!m)
        return;
    const int row = m->rowOfUniqueId(QString::number(groupId));
    if (row < 0)
        return;
    m->updateStatus(CSourceGroupKey(groupId));
    m_table->updateRow(row);
}

void CSystemCheckSourceSelectionTab::refreshAll()
{
    auto *m = model();
    if (!m)
        return;
    m->updateStatus(quorvel::CoreLib::DataTypes::CKey());
    for (int row = 0; row < m->rowCount(); ++row)
        m_table->updateRow(row);
}

void CSystemCheckSourceSelectionTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (table == TID_Sources)
        RecordTableTab::appendSelectedIds(view(), model(), items);
}

void CSystemCheckSourceSelectionTab::clearSelection(TableId table) const
{
    if (table == TID_Sources)
        RecordTableTab::clearSelection(m_table);
}

void CSystemCheckSourceSelectionTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<QVariant> items;
    selectedItems(items, TID_Sources);
    emit selectionChanged(items, TID_Sources);
    updateButtonsState();
}

void CSystemCheckSourceSelectionTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode,
                                                            ApplicationOnlineOperationMode)
{
    if (!isViewActive())
        return;
    updateButtonsState();
    refreshAll();
}

void CSystemCheckSourceSelectionTab::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    if (isViewActive())
        updateButtonsState();
}

void CSystemCheckSourceSelectionTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_SourceGroup)
        removeSourceGroupFromTable(id);
}

void CSystemCheckSourceSelectionTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_SourceGroup)
        addSourceGroupToTable(id);
}

void CSystemCheckSourceSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    using namespace SystemCheckSourceParts;
    if (!isViewActive() || !model())
        return;
    if (type == DT_SourceGroup) {
        refreshGroup(id.toULongLong());
    } else if (type == DT_DeviceProperty && (changedMembers & kPropertyChangeMembers)) {
        quint64 group = 0;
        if (monitoredGroup(id, group))
            refreshGroup(group);
    } else if (type == DT_Device && (changedMembers & kDeviceStateMembers)) {
        updateButtonsState();
        Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
        QList<quint64> groups;
        bool isNumber = false;
        quorvel::CoreLib::DataTypes::CDeviceKey device(quint16(id.toUInt(&isNumber)));
        if (!isNumber) // notices of record writes name the device by its key
            device = quorvel::CoreLib::DataTypes::CDeviceKey(
                quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::Device, id.toString()).deviceId());
        for (quint64 speakerId : sources ? sources->listLoudspeakers(device) : QList<quint64>()) {
            const quint64 group = speakerGroup(speakerId);
            if (group != 0 && !groups.contains(group))
                groups << group;
        }
        groups << 0;
        for (quint64 group : qAsConst(groups))
            refreshGroup(group);
    }
}

void CSystemCheckSourceSelectionTab::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    using namespace SystemCheckSourceParts;
    if (type != DT_DeviceProperty || !(changedMembers & kPropertyChangeMembers) || !isViewActive() || !model()) {
        ATabWidgetContent::onDataChangedList(type, ids, changedMembers);
        return;
    }
    QList<quint64> groups;
    QSet<quint64> seen;
    for (const QVariant &id : ids) {
        quint64 group = 0;
        if (monitoredGroup(id, group) && !seen.contains(group)) {
            seen.insert(group);
            groups << group;
        }
    }
    for (const quint64 group : qAsConst(groups))
        refreshGroup(group);
}

bool CSystemCheckSourceSelectionTab::monitoredGroup(const QVariant &propertyId, quint64 &group)
{
    // Made once: a batch asks for each of its notices.
    static const QStringList monitored = channelPropertiesForMonitoring();
    const CDevicePropertyKey key(
        quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, propertyId.toString()));
    if (!key.isValid() || !monitored.contains(key.propertyName()))
        return false;
    group = sourceGroupForChannel(CDeviceChannelKey(key.deviceId(), key.channelNumber()));
    return true;
}

void CSystemCheckSourceSelectionTab::onDataRemoved(DataType, const QVariant &, QVariant)
{
}

void CSystemCheckSourceSelectionTab::onViewActiveChanged(bool active)
{
    auto *m = model();
    if (active) {
        ATabWidgetContent::onViewActiveChanged(true);
        if (m) {
            for (const QString &id : m->ids())
                startChannelMonitoring(id.toULongLong());
            refreshAll();
        }
        updateButtonsState();
        return;
    }
    clearSelection(TID_Sources);
    if (m) {
        // Everything taken at activation goes back, also for rows removed since.
        m_ledger->releaseAll();
        m->clearStatus(quorvel::CoreLib::DataTypes::CKey());
    }
    ATabWidgetContent::onViewActiveChanged(false);
}

void CSystemCheckSourceSelectionTab::onViewInUseChanged(bool inUse)
{
    if (!inUse)
        clearSelection(TID_Sources);
    ATabWidgetContent::onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
