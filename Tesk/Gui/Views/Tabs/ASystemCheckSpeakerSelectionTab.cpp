// The loudspeaker tabs' base: rows from the selected source groups, the per-row monitoring,
// the preconditions and the play-noise refreshes.
#include "Gui/Views/Tabs/ASystemCheckSpeakerSelectionTab.h"

#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/Views/channelTable/CPlayNoiseButtonDelegate.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemLib.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace SpeakerTabParts {

using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

constexpr quint64 kPropertyChangeMembers = DataModel::VM_Value | DataModel::VM_Flags;
constexpr quint64 kDeviceStateMembers = DataModel::VM_Status | DataModel::VM_Flags;

bool readChannel(const CDeviceChannelKey &key, quint64 members, DataModel::CDeviceChannelRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setDeviceChannelId(key);
    return key.isValid() && controller && controller->getRecord(&record);
}

CDeviceChannelKey channelOf(const QString &text)
{
    return CDeviceChannelKey(quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceChannel, text));
}

} // namespace SpeakerTabParts

ASystemCheckSpeakerSelectionTab::ASystemCheckSpeakerSelectionTab(QWidget *parent)
    : ATabWidgetContent(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
{
}

ASystemCheckSpeakerSelectionTab::~ASystemCheckSpeakerSelectionTab()
{
    // Whatever the subclass left held goes back with the ledger.
    m_ledger.reset();
    if (m_table) {
        delete qobject_cast<ARecordModel *>(m_table->model());
        delete m_table;
        m_table = nullptr;
    }
}

ChannelTable::CChannelTableModel *ASystemCheckSpeakerSelectionTab::channelModel() const
{
    return m_table ? qobject_cast<ChannelTable::CChannelTableModel *>(m_table->model()) : nullptr;
}

void ASystemCheckSpeakerSelectionTab::installTable(ChannelTable::ANoiseGenChannelTableView *table,
                                                   const std::function<QAbstractItemDelegate *()> &cellDelegate)
{
    const QVector<int> order = fillOrderArrays();
    for (int column = 0; column < order.size(); ++column)
        table->setItemDelegateForColumn(column, order[column] == ChannelTable::CCOL_Noise
                                                    ? new ChannelTable::CPlayNoiseButtonDelegate(true, this)
                                                    : cellDelegate());
    m_table = table;
    setCurrentView(table);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ASystemCheckSpeakerSelectionTab::onSelectionChanged);
}

QAbstractItemView *ASystemCheckSpeakerSelectionTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

ChannelTable::ChannelColumn ASystemCheckSpeakerSelectionTab::findCCOLByColumn(int column) const
{
    auto *m = channelModel();
    return m ? m->findCCOLByColumn(column) : ChannelTable::CCOL_None;
}

int ASystemCheckSpeakerSelectionTab::findColumnByCCOL(ChannelTable::ChannelColumn kind) const
{
    auto *m = channelModel();
    return m ? m->findColumnByCCOL(kind) : -1;
}

QStringList ASystemCheckSpeakerSelectionTab::monitoredKeys(const QString &channelId) const
{
    return m_ledger->keys(channelId);
}

void ASystemCheckSpeakerSelectionTab::clearSelection(TableId table) const
{
    if (tableIds().contains(table) && m_table && m_table->selectionModel())
        m_table->selectionModel()->clear();
}

void ASystemCheckSpeakerSelectionTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (!tableIds().contains(table))
        return;
    items.clear();
    if (m_sourceGroups.isEmpty() || !m_table || !m_table->selectionModel() || !channelModel())
        return;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0))
        items << QVariant(channelModel()->uniqueId(index.row()));
}

void ASystemCheckSpeakerSelectionTab::selectedItemsExtSelection(QList<QVariant> &items, TableId table) const
{
    if (!tableIds().contains(table))
        return;
    items.clear();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    if (!sources)
        return;
    for (quint64 groupId : m_sourceGroups) {
        for (const CDeviceChannelKey &channel : sources->listChannels(CSourceGroupKey(groupId), false)) {
            DataModel::CDeviceChannelRecord record;
            if (!SpeakerTabParts::readChannel(channel, DataModel::CDeviceChannelRecord::M_Flags, record)
                || !record.isMultiWay() || record.isFirstChMultiWay())
                items << QVariant(channel.toString());
        }
    }
}

void ASystemCheckSpeakerSelectionTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    if (table != TID_Sources)
        return;
    m_sourceGroups.clear();
    for (const QVariant &entry : selection) {
        bool ok = false;
        const quint64 id = entry.toString().toULongLong(&ok);
        if (ok)
            m_sourceGroups << id;
    }
    updateTableContents();
    updateTabBarState();
    resort();
}

void ASystemCheckSpeakerSelectionTab::resort()
{
    if (m_table && m_table->isSortingEnabled() && m_table->horizontalHeader())
        m_table->sortByColumn(m_table->horizontalHeader()->sortIndicatorSection(),
                              m_table->horizontalHeader()->sortIndicatorOrder());
}

void ASystemCheckSpeakerSelectionTab::repaintAllRows()
{
    auto *m = channelModel();
    for (int row = 0; m && row < m->rowCount(); ++row)
        repaintRow(row);
}

void ASystemCheckSpeakerSelectionTab::repaintRow(int row)
{
    if (m_table)
        static_cast<CTableView *>(m_table)->updateRow(row);
}

void ASystemCheckSpeakerSelectionTab::updateTableContents()
{
    auto *m = channelModel();
    if (!m)
        return;
    if (m_table->selectionModel())
        m_table->selectionModel()->clearSelection();
    if (auto *systemCheck = qobject_cast<SystemCheckTable::CSystemCheckTableModel *>(m))
        systemCheck->clearLastErrorData();
    QStringList stale = m->ids();
    // A channel two selected groups both list keeps one row: an id present, or added earlier
    // in this pass, counts as present.
    QSet<QString> kept;
    QStringList added;
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    for (quint64 groupId : qAsConst(m_sourceGroups)) {
        if (!sources)
            break;
        for (const CDeviceChannelKey &channel : sources->listChannels(CSourceGroupKey(groupId), false)) {
            const QString id = channel.toString();
            if (kept.contains(id))
                continue;
            kept.insert(id);
            if (stale.contains(id))
                stale.removeAll(id);
            else if (m->rowOfUniqueId(id) < 0 && addListedChannel(id))
                added << id;
        }
    }
    // The new rows' monitoring in one add, so that its notices come as one batch.
    startChannelMonitoring(added);
    for (const QString &id : qAsConst(stale))
        removeDeviceChannelFromTable(id);
}

void ASystemCheckSpeakerSelectionTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_DeviceChannel)
        return;
    const QString text = id.toString();
    if (addListedChannel(text))
        startChannelMonitoring(text);
}

bool ASystemCheckSpeakerSelectionTab::addListedChannel(const QString &channelId)
{
    if (!isViewActive())
        return false;
    DataModel::CDeviceChannelRecord record;
    if (!SpeakerTabParts::readChannel(SpeakerTabParts::channelOf(channelId), DataModel::CDeviceChannelRecord::M_Flags,
                                      record))
        return false;
    if ((record.isMultiWay() && !record.isFirstChMultiWay()) || !record.isInProject())
        return false;
    return addDeviceChannelToTable(channelId);
}

bool ASystemCheckSpeakerSelectionTab::addDeviceChannelToTable(const QString &channelId)
{
    auto *m = channelModel();
    return m && m->insertRowsEx(m->rowCount(), 1, { channelId });
}

bool ASystemCheckSpeakerSelectionTab::removeDeviceChannelFromTable(const QString &channelId)
{
    auto *m = channelModel();
    if (!m)
        return false;
    const int row = m->rowOfUniqueId(channelId);
    if (row < 0)
        return false;
    stopChannelMonitoring(channelId);
    return m->removeRows(row, 1);
}

ASystemCheckSpeakerSelectionTab::CDeviceChannelKey ASystemCheckSpeakerSelectionTab::firstChannel(CDeviceChannelKey key)
{
    CDeviceChannelKey result = key;
    DataModel::CDeviceChannelRecord record;
    if (SpeakerTabParts::readChannel(key, DataModel::CDeviceChannelRecord::M_Flags
                                              | DataModel::CDeviceChannelRecord::M_OutputMode,
                                     record)
        && record.isMultiWay() && !record.isFirstChMultiWay())
        result.setChannelNumber(
            quorvel::RemLib::RemoteDriver::CRemoteDriver::firstChannel(record.outputMode(), key.channelNumber()));
    return result;
}

void ASystemCheckSpeakerSelectionTab::startChannelMonitoring(const QString &channelId)
{
    if (!channelId.isEmpty()) {
        startChannelMonitoring(QStringList(channelId));
        return;
    }
    QStringList rows;
    auto *m = channelModel();
    for (int row = 0; m && row < m->rowCount(); ++row)
        rows << m->uniqueId(row);
    startChannelMonitoring(rows);
}

void ASystemCheckSpeakerSelectionTab::startChannelMonitoring(const QStringList &channelIds)
{
    if (channelIds.isEmpty() || !isViewInUse() || isMonitoringOffForced())
        return;
    Controller::AController *controller = CApplication::controller();
    Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    if (!remLib)
        return;
    using quorvel::RemLib::RemoteDriver::CDeviceProperty;
    const QStringList deviceNames = devicePropertiesForChannelMonitoring();
    const QStringList channelNames = channelPropertiesForChannelMonitoring();
    QList<CMonitoringLedger::Take> takes;
    for (const QString &channelId : channelIds) {
        const CDeviceChannelKey channel = SpeakerTabParts::channelOf(channelId);
        if (!channel.isValid() || m_ledger->holds(channelId))
            continue;
        QList<CDevicePropertyKey> keys;
        QList<CDeviceProperty> properties;
        if (!deviceNames.isEmpty()) {
            remLib->createDevicePropertiesList(deviceNames, channel.deviceId(), properties);
            for (const CDeviceProperty &property : qAsConst(properties))
                keys << property.key();
            properties.clear();
        }
        remLib->createDevicePropertiesList(channelNames, channel.deviceId(), properties);
        DataModel::CDeviceChannelRecord record;
        const bool multiWay = SpeakerTabParts::readChannel(channel, DataModel::CDeviceChannelRecord::M_SpeakerSetup, record)
            && record.speakerSetup().wayCount() > 1;
        for (const CDeviceProperty &property : qAsConst(properties)) {
            const int number = property.key().channelNumber();
            if (number == channel.channelNumber() || (multiWay && number == channel.channelNumber() + 1))
                keys << property.key();
        }
        takes << CMonitoringLedger::Take(channelId, keys);
    }
    m_ledger->takeEach(takes, CMonitoringLedger::TM_Cyclic);
}

void ASystemCheckSpeakerSelectionTab::stopChannelMonitoring(const QString &channelId)
{
    // What a row took is given back whatever the in-use state or speaker setup is now.
    if (channelId.isEmpty())
        m_ledger->releaseAll();
    else
        m_ledger->release(channelId);
}

int ASystemCheckSpeakerSelectionTab::checkRequirements()
{
    if (appOnlineMode != AOOM_Online)
        return RQ_NotOnline;
    if (appOpMode != AOM_Rehearse && appOpMode != AOM_Show)
        return RQ_Mode;
    if (m_sourceGroups.isEmpty())
        return RQ_NoSource;
    if (auto *m = channelModel(); m && m->rowCount() == 0)
        return RQ_NoRows;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    return items.isEmpty() ? RQ_NoSelection : RQ_None;
}

void ASystemCheckSpeakerSelectionTab::setDefaultColumnSize()
{
    if (!m_table || !channelModel())
        return;
    struct Size
    {
        ChannelTable::ChannelColumn kind;
        int minimum;
        int extra;
    };
    static const Size kSizes[] = {
        { ChannelTable::CCOL_Speaker, 67, 0 }, { ChannelTable::CCOL_Name, 90, 30 }, { ChannelTable::CCOL_ChNumber, 45, 0 },
        { ChannelTable::CCOL_Id, 35, 0 },      { ChannelTable::CCOL_Status, 65, 0 }, { ChannelTable::CCOL_Noise, 60, 0 },
    };
    for (const Size &size : kSizes)
        m_table->setColumnSizeParams(findColumnByCCOL(size.kind), size.minimum, size.extra);
}

void ASystemCheckSpeakerSelectionTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    updateTabBarState();
}

void ASystemCheckSpeakerSelectionTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode,
                                                             ApplicationOnlineOperationMode)
{
    if (!isViewActive())
        return;
    updateTabBarState();
    repaintAllRows();
}

void ASystemCheckSpeakerSelectionTab::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    // Monitoring here follows the view's use only, so the kit's forced-off state stays off.
    if (isViewActive())
        updateTabBarState();
}

void ASystemCheckSpeakerSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    using namespace SpeakerTabParts;
    if (!isViewActive())
        return;
    if (type == DT_DeviceProperty && (changedMembers & kPropertyChangeMembers) && m_table) {
        const CDevicePropertyKey key(
            quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, id.toString()));
        static const QStringList kNoiseProperties = { QStringLiteral("Config_FreqGenMode"), QStringLiteral("Config_Mute"),
                                                      QStringLiteral("Status_PwrOk") };
        auto *m = channelModel();
        if (m && kNoiseProperties.contains(key.propertyName()))
            m_table->UpdatePlayNoiseButtonState(
                m->rowOfUniqueId(CDeviceChannelKey(key.deviceId(), key.channelNumber()).toString()));
    } else if (type == DT_Device && (changedMembers & kDeviceStateMembers)) {
        updateTabBarState();
        if (m_table) {
            m_table->UpdatePlayNoiseButtonState(-1);
            repaintAllRows();
        }
    }
}

void ASystemCheckSpeakerSelectionTab::onViewActiveChanged(bool active)
{
    ATabWidgetContent::onViewActiveChanged(active);
    if (active) {
        if (m_table)
            updateTableContents();
        updateTabBarState();
        return;
    }
    if (auto *m = channelModel()) {
        const QStringList ids = m->ids();
        for (const QString &id : ids)
            removeDeviceChannelFromTable(id);
    }
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
