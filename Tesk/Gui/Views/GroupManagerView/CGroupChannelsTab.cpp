// The group channels tab: the filtered channel table, its rows by notice, monitoring through
// the ledger, and the buttons.
#include "CGroupChannelsTab.h"

#include "CGroupChannelsTabBar.h"
#include "CGroupTreeModel.h"
#include "CGroupTreeModelItem.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/channelTable/CChannelTableDragView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/channelTable/CProjectChannelList.h"
#include "Gui/Views/channelTable/ProjectChannelRules.h"

#include <QHeaderView>

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

using ChannelTable::CChannelTableDragView;
using ChannelTable::CChannelTableModel;
using DataModel::CDeviceChannelRecord;
using quorvel::CoreLib::DataTypes::KeyType;

namespace GroupChannelsTabParts {

struct ColumnSize
{
    int kind;
    int minimumWidth;
    int growth;
};

// The columns in order, with their size parameters.
constexpr ColumnSize kColumns[] = {
    { ChannelTable::CCOL_Speaker, 67, 30 }, { ChannelTable::CCOL_Name, 90, -1 },
    { ChannelTable::CCOL_ChNumber, 45, 30 }, { ChannelTable::CCOL_Model, 55, 30 },
    { ChannelTable::CCOL_AmpName, 110, 30 }, { ChannelTable::CCOL_Id, 35, 30 },
};

constexpr unsigned long long kDeviceRepaintMembers = DataModel::CDeviceRecord::M_OutputMode | DataModel::CDeviceRecord::M_InterfaceName;

} // namespace GroupChannelsTabParts

CGroupChannelsTab::CGroupChannelsTab(QWidget *parent)
    : ATabWidgetContent(parent)
    , m_rows(std::make_unique<ChannelTable::CProjectChannelList>(ChannelTable::CProjectChannelList::SP_NextTurn))
{
    auto *bar = new CGroupChannelsTabBar(this);
    setTabBar(bar);
    createTable();
    setDefaultColumnSize();
    connect(bar, &CGroupChannelsTabBar::addToGroup, this, &CGroupChannelsTab::onAddToGroup);
    connect(bar, &CGroupChannelsTabBar::highlightChannels, this, &CGroupChannelsTab::onHighlightChannels);
    connect(bar, &CGroupChannelsTabBar::highlightSelGroupChannels, this, &CGroupChannelsTab::onHighlightSelGroupChannels);
}

CGroupChannelsTab::~CGroupChannelsTab() = default;

CGroupChannelsTabBar *CGroupChannelsTab::myTabBar() const
{
    return qobject_cast<CGroupChannelsTabBar *>(tabBar());
}

CChannelTableModel *CGroupChannelsTab::tableModel() const
{
    return m_channelTable ? qobject_cast<CChannelTableModel *>(m_channelTable->model()) : nullptr;
}

QVector<int> CGroupChannelsTab::fillOrderArrays()
{
    QVector<int> order;
    for (const GroupChannelsTabParts::ColumnSize &column : GroupChannelsTabParts::kColumns)
        order << column.kind;
    return order;
}

QStringList CGroupChannelsTab::devicePropertiesForMonitoring()
{
    return ChannelTable::channelListDeviceProperties();
}

QStringList CGroupChannelsTab::channelPropertiesForMonitoring()
{
    return ChannelTable::channelListChannelProperties();
}

bool CGroupChannelsTab::filterDeviceChannelToBeIncluded(const CDeviceChannelKey &key)
{
    return ChannelTable::isListedProjectChannel(CApplication::controller(), key);
}

void CGroupChannelsTab::createTable()
{
    if (m_channelTable)
        return;
    const QStringList listed = ChannelTable::CProjectChannelList::initialIds();
    auto *model = new CChannelTableModel(listed, this);
    model->setColumnOrder(fillOrderArrays());
    m_channelTable = new CChannelTableDragView(this);
    m_channelTable->setModel(model);
    m_rows->setView(m_channelTable);
    m_channelTable->initSort();
    setCurrentView(m_channelTable);
    m_channelTable->initSort();
    connect(m_channelTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGroupChannelsTab::selectionChanged);
    connect(m_channelTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGroupChannelsTab::onTableSelectionChanged);
}

void CGroupChannelsTab::setDefaultColumnSize()
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return;
    for (const GroupChannelsTabParts::ColumnSize &column : GroupChannelsTabParts::kColumns)
        m_channelTable->setColumnSizeParams(model->findColumnByCCOL(ChannelTable::ChannelColumn(column.kind)),
                                            column.minimumWidth, column.growth);
}

// ---- Rows ------------------------------------------------------------------------------------

bool CGroupChannelsTab::addDeviceChannelToTable(const QString &id)
{
    return m_rows->addRow(id);
}

bool CGroupChannelsTab::removeDeviceChannelFromTable(const QString &id)
{
    return m_rows->removeRow(id);
}

void CGroupChannelsTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    CDeviceChannelKey key;
    if (type != DT_DeviceChannel || !key.fromString(id.toString()) || !filterDeviceChannelToBeIncluded(key))
        return;
    if (addDeviceChannelToTable(id.toString()))
        startChannelMonitoring(id.toString());
}

void CGroupChannelsTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_DeviceChannel && removeDeviceChannelFromTable(id.toString()))
        stopChannelMonitoring(id.toString());
    else if (type == DT_Device)
        m_rows->stopDeviceMonitoring(ChannelTable::noticeDeviceId(id));
}

void CGroupChannelsTab::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CGroupChannelsTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_Device)
        deviceDataChanged(id, changedMembers);
    else if (type == DT_DeviceChannel)
        deviceChannelDataChanged(id, changedMembers);
}

void CGroupChannelsTab::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    // Only devices' and channels' changes show here (a pass's property values come as one
    // long list).
    if (type != DT_Device && type != DT_DeviceChannel)
        return;
    const ChannelTable::CProjectChannelList::CBatchedTakes batch(*m_rows);
    ATabWidgetContent::onDataChangedList(type, ids, changedMembers);
}

void CGroupChannelsTab::deviceDataChanged(const QVariant &key, quint64 changedMembers)
{
    const quint16 deviceId = ChannelTable::noticeDeviceId(key);
    if (changedMembers & GroupChannelsTabParts::kDeviceRepaintMembers)
        m_rows->repaintDevice(deviceId);
}

void CGroupChannelsTab::deviceChannelDataChanged(const QVariant &key, quint64 changedMembers)
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return;
    const QString id = key.toString();
    const int row = model->rowOfUniqueId(id);
    if (row >= 0)
        m_channelTable->updateRow(row);
    if (!(changedMembers & CDeviceChannelRecord::M_Flags))
        return;
    // A channel taken in starts its monitoring there while the view wants it.
    switch (m_rows->flagsChanged(id, row, monitoringWanted())) {
    case ChannelTable::CProjectChannelList::FO_Added:
        break;
    case ChannelTable::CProjectChannelList::FO_Removed:
        stopChannelMonitoring(id);
        break;
    case ChannelTable::CProjectChannelList::FO_Unchanged:
        break;
    }
}

// ---- Monitoring ------------------------------------------------------------------------------

void CGroupChannelsTab::startChannelMonitoring(const QString &id)
{
    if (monitoringWanted())
        m_rows->startMonitoring(id);
}

void CGroupChannelsTab::stopChannelMonitoring(const QString &id)
{
    // Exactly what was taken for the channel goes back, whatever its flags say now.
    m_rows->stopMonitoring(id);
}

void CGroupChannelsTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CGroupChannelsTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (newMode == AOM_MonitoringOff)
        stopChannelMonitoring(QString()); // before monitoring is marked off
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    startChannelMonitoring(QString()); // nothing unless in use with monitoring on
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
    updateButtonStates();
}

void CGroupChannelsTab::onViewInUseChanged(bool inUse)
{
    if (inUse) {
        ATabWidgetContent::onViewInUseChanged(true);
        startChannelMonitoring(QString());
        return;
    }
    clearSelection(currentTableId());
    stopChannelMonitoring(QString());
    ATabWidgetContent::onViewInUseChanged(false);
}

// ---- Selections and buttons ------------------------------------------------------------------

void CGroupChannelsTab::clearSelection(TableId table) const
{
    if (serves(table) && m_channelTable && m_channelTable->selectionModel())
        m_channelTable->selectionModel()->clearSelection();
}

void CGroupChannelsTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    CChannelTableModel *model = tableModel();
    if (!serves(table) || !model)
        return;
    for (const QModelIndex &row : m_channelTable->selectionModel()->selectedRows())
        items << QVariant(model->uniqueId(row.row()));
}

void CGroupChannelsTab::setSelectedGroups(const QModelIndexList &indexes)
{
    m_selectedGroupIds.clear();
    for (const QModelIndex &index : indexes) {
        auto *groups = qobject_cast<const CGroupTreeModel *>(index.model());
        CGroupTreeModelItem *item = groups ? groups->groupFromIndex(index) : nullptr;
        if (item && item->groupType() == DataModel::GT_Group && !m_selectedGroupIds.contains(item->id()))
            m_selectedGroupIds << item->id();
    }
    updateButtonStates();
}

void CGroupChannelsTab::onTableSelectionChanged(const QItemSelection &)
{
    updateButtonStates();
}

void CGroupChannelsTab::updateButtonStates()
{
    CGroupChannelsTabBar *bar = myTabBar();
    if (!bar)
        return;
    QList<QVariant> rows;
    selectedItems(rows, currentTableId());
    const int groups = m_selectedGroupIds.count();
    bar->setEnabledBtnAddChToGroup(!rows.isEmpty() && static_cast<unsigned>(appOpMode) < static_cast<unsigned>(AOM_Rehearse)
                                   && groups == 1);
    bar->setEnabledBtnHighlightGroupForSelCh(rows.count() == 1);
    bar->setEnabledBtnHighlightChannelForSelGroup(groups == 1);
}

QStringList CGroupChannelsTab::selectedIds() const
{
    QStringList ids;
    CChannelTableModel *model = tableModel();
    if (!model)
        return ids;
    for (const QModelIndex &index : m_channelTable->selectionModel()->selectedIndexes()) {
        const QString id = model->uniqueId(index.row());
        if (!ids.contains(id))
            ids << id;
    }
    return ids;
}

void CGroupChannelsTab::onAddToGroup()
{
    emit addToGroup(selectedIds());
}

void CGroupChannelsTab::onHighlightChannels()
{
    emit highlightChannels(selectedIds());
}

void CGroupChannelsTab::onHighlightSelGroupChannels()
{
    CChannelTableModel *model = tableModel();
    Controller::AController *controller = CApplication::controller();
    Controller::CGroupManager *manager = controller ? controller->groupManager() : nullptr;
    if (m_selectedGroupIds.count() != 1 || !model || !manager)
        return;
    QItemSelectionModel *selection = m_channelTable->selectionModel();
    selection->clearSelection();
    QModelIndex first;
    for (const auto &channel : manager->listGroupTreeDeviceChannels(m_selectedGroupIds.first(), true)) {
        const int row = model->rowOfUniqueId(channel.toString(KeyType::DeviceChannel));
        if (row < 0)
            continue;
        const QItemSelection whole(model->index(row, 0), model->index(row, model->columnCount() - 1));
        selection->select(whole, QItemSelectionModel::Select);
        if (!first.isValid())
            first = model->index(row, 0);
    }
    if (first.isValid())
        m_channelTable->scrollTo(first, QAbstractItemView::EnsureVisible);
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
