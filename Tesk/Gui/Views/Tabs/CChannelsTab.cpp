// The channel list: the table and its rows by notice, monitoring through the ledger, the
// selection both ways, the buttons and the two clear commands.
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/Tabs/CChannelsTabBar.h"

#include "Gui/CGuiInterface.h"
#include "MessageBoxButtons.h"
#include "Gui/Views/channelTable/CChannelTableView.h"
#include "Gui/Views/channelTable/CProjectChannelList.h"
#include "Gui/Views/channelTable/ProjectChannelRules.h"
#include "Gui/Views/channelTable/CChannelStatusDelegate.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"

#include "ARemoteModule.h"

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

using ChannelTable::CChannelTableModel;
using ChannelTable::CChannelTableView;
using DataModel::CDeviceChannelRecord;
using DataModel::CDeviceRecord;
using quorvel::RemLib::ARemoteModule;

namespace ChannelsTabParts {

struct ColumnSize
{
    ChannelTable::ChannelColumn kind;
    int minimumWidth;
    int growth; // -1: no limit
};

// The columns left to right, with their size parameters.
constexpr ColumnSize kColumns[] = {
    { ChannelTable::CCOL_Speaker, 67, 30 }, { ChannelTable::CCOL_Name, 90, -1 }, { ChannelTable::CCOL_ChNumber, 45, 30 },
    { ChannelTable::CCOL_Status, 65, 30 },  { ChannelTable::CCOL_Model, 55, 30 }, { ChannelTable::CCOL_AmpName, 110, 30 },
    { ChannelTable::CCOL_Id, 35, 30 },
};

// The channel's device-status change that makes a listed row's Status cell repaint.
constexpr quint64 kDeviceStatusChanged = CDeviceRecord::M_Status;
constexpr quint64 kDeviceFlagsChanged = CDeviceRecord::M_Flags;

Controller::AController *controller()
{
    return CApplication::controller();
}

CGuiInterface *gui()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

bool parseChannelKey(const QString &id, quorvel::CoreLib::DataTypes::CDeviceChannelKey &key)
{
    return key.fromString(id) && key.isValid();
}

} // namespace ChannelsTabParts

CChannelsTab::CChannelsTab(QWidget *parent, RowsPolicy rows)
    : ATabWidgetContent(parent)
    , m_rows(std::make_unique<ChannelTable::CProjectChannelList>(ChannelTable::CProjectChannelList::SP_NextTurn))
    , m_countRefresh(this, [this] { refreshCount(); })
{
    auto *bar = new CChannelsTabBar(this);
    setTabBar(bar);
    if (rows == RP_AtOnce)
        ensureTable();
    connect(bar, &CChannelsTabBar::channelClearClicked, this, &CChannelsTab::onTabBarChannelClearClicked);
    connect(bar, &CChannelsTabBar::channelTVClearClicked, this, &CChannelsTab::onTabBarChannelTVClearClicked);
}

CChannelsTab::~CChannelsTab() = default;

CChannelTableModel *CChannelsTab::tableModel() const
{
    return m_table ? qobject_cast<CChannelTableModel *>(m_table->model()) : nullptr;
}

CChannelsTabBar *CChannelsTab::channelsTabBar() const
{
    return qobject_cast<CChannelsTabBar *>(tabBar());
}

QVector<int> CChannelsTab::fillOrderArrays()
{
    QVector<int> order;
    for (const ChannelsTabParts::ColumnSize &column : ChannelsTabParts::kColumns)
        order << column.kind;
    return order;
}

bool CChannelsTab::filterDeviceChannelToBeIncluded(const CDeviceChannelKey &key)
{
    return ChannelTable::isListedProjectChannel(ChannelsTabParts::controller(), key);
}

QStringList CChannelsTab::devicePropertiesForChannelMonitoring()
{
    return ChannelTable::channelListDeviceProperties();
}

QStringList CChannelsTab::channelPropertiesForChannelMonitoring()
{
    return ChannelTable::channelListChannelProperties();
}

int CChannelsTab::findColumnByCCOL(ChannelColumn kind) const
{
    CChannelTableModel *model = tableModel();
    return model ? model->findColumnByCCOL(kind) : -1;
}

CChannelsTab::ChannelColumn CChannelsTab::findCCOLByColumn(int column) const
{
    CChannelTableModel *model = tableModel();
    return model ? model->findCCOLByColumn(column) : ChannelTable::CCOL_None;
}

void CChannelsTab::showChannelClear(bool show)
{
    if (CChannelsTabBar *bar = channelsTabBar())
        bar->showChannelClear(show);
}

void CChannelsTab::showChannelTVClear(bool show)
{
    if (CChannelsTabBar *bar = channelsTabBar())
        bar->showChannelTVClear(show);
}

// ---- Table and rows --------------------------------------------------------------------------

void CChannelsTab::showEvent(QShowEvent *event)
{
    // Made here, the table is shown with the tab (the tab is visible already).
    ensureTable();
    ATabWidgetContent::showEvent(event);
}

void CChannelsTab::ensureTable()
{
    if (m_table)
        return;
    createTable();
    setDefaultColumnSize();
}

bool CChannelsTab::createTable()
{
    if (m_table)
        return true;
    const QStringList listed = ChannelTable::CProjectChannelList::initialIds();
    auto *model = new CChannelTableModel(listed, this);
    model->setColumnOrder(fillOrderArrays());
    m_table = new CChannelTableView(this);
    m_table->setModel(model);
    m_rows->setView(m_table);
    m_table->initSort();
    const int status = model->findColumnByCCOL(ChannelTable::CCOL_Status);
    if (status >= 0) {
        m_table->setItemDelegateForColumn(status, new ChannelTable::CChannelStatusDelegate(true, this));
        m_rows->setMonitorFaults(true);
    }
    refreshCount();
    setCurrentView(m_table);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CChannelsTab::onSelectionChanged);
    return true;
}

void CChannelsTab::setDefaultColumnSize()
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return;
    for (const ChannelsTabParts::ColumnSize &column : ChannelsTabParts::kColumns)
        m_table->setColumnSizeParams(model->findColumnByCCOL(column.kind), column.minimumWidth, column.growth);
}

bool CChannelsTab::addDeviceChannelToTable(const QString &id)
{
    return m_rows->addRow(id);
}

bool CChannelsTab::removeDeviceChannelFromTable(const QString &id)
{
    return m_rows->removeRow(id);
}

void CChannelsTab::refreshCount()
{
    CChannelTableModel *model = tableModel();
    if (CChannelsTabBar *bar = channelsTabBar())
        bar->setDetectedChannelsCount(model ? model->rowCount() - model->pendingRemovalRows() + model->pendingAppendRows()
                                            : 0);
}

void CChannelsTab::takeRow(const QString &id)
{
    if (!addDeviceChannelToTable(id))
        return;
    m_countRefresh.request();
    // Listed channels are monitored while the view is in use, shown or not.
    startChannelMonitoring(id);
}

void CChannelsTab::dropRow(const QString &id)
{
    if (!removeDeviceChannelFromTable(id))
        return;
    m_countRefresh.request();
    stopChannelMonitoring(id);
}

void CChannelsTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    CDeviceChannelKey key;
    if (type == DT_DeviceChannel && ChannelsTabParts::parseChannelKey(id.toString(), key)
        && filterDeviceChannelToBeIncluded(key))
        takeRow(id.toString());
}

void CChannelsTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_DeviceChannel)
        dropRow(id.toString());
    else if (type == DT_Device)
        m_rows->stopDeviceMonitoring(ChannelTable::noticeDeviceId(id));
}

void CChannelsTab::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CChannelsTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_Device)
        deviceDataChanged(id, changedMembers);
    else if (type == DT_DeviceChannel)
        deviceChannelDataChanged(id, changedMembers);
    else if (type == DT_DeviceProperty && (changedMembers & DataModel::CDevicePropertyRecord::M_Value))
        channelFaultChanged(id);
}

void CChannelsTab::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    if (type == DT_DeviceProperty) {
        // Only the fault LEDs' values show here (a pass's values come as one long list).
        if (changedMembers & DataModel::CDevicePropertyRecord::M_Value)
            channelFaultsChanged(ids);
        return;
    }
    if (type != DT_Device && type != DT_DeviceChannel)
        return;
    const ChannelTable::CProjectChannelList::CBatchedTakes batch(*m_rows);
    const CCoalescedRefresh::CBatch counting(m_countRefresh);
    ATabWidgetContent::onDataChangedList(type, ids, changedMembers);
}

void CChannelsTab::channelFaultChanged(const QVariant &id)
{
    CChannelTableModel *model = nullptr;
    int column = -1;
    repaintFaultCell(id, model, column);
}

void CChannelsTab::channelFaultsChanged(const QVariantList &ids)
{
    CChannelTableModel *model = nullptr;
    int column = -1;
    for (const QVariant &id : ids) {
        if (!repaintFaultCell(id, model, column))
            return;
    }
}

bool CChannelsTab::repaintFaultCell(const QVariant &id, CChannelTableModel *&model, int &column)
{
    // A fault LED of a listed channel: its Status cell shows the channel's fault. The table
    // and its Status column are looked up at the first fault LED.
    quorvel::CoreLib::DataTypes::CDevicePropertyKey key;
    if (!ChannelTable::parseChannelFaultKey(id.toString(), key))
        return true;
    if (model == nullptr) {
        model = tableModel();
        column = model ? model->findColumnByCCOL(ChannelTable::CCOL_Status) : -1;
    }
    if (model == nullptr || column < 0)
        return false;
    const int row = model->rowOfUniqueId(CDeviceChannelKey(key.deviceId(), quint16(key.channelNumber())).toString());
    if (row >= 0)
        m_table->update(model->index(row, column));
    return true;
}

bool CChannelsTab::deviceChannelDataChanged(const QVariant &id, quint64 changedMembers)
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return true;
    const QString text = id.toString();
    const int row = model->rowOfUniqueId(text);
    if (row >= 0)
        m_table->updateRow(row);
    if (changedMembers & CDeviceChannelRecord::M_Flags) {
        // A channel taken in starts its monitoring there while the view wants it.
        switch (m_rows->flagsChanged(text, row, monitoringWanted())) {
        case ChannelTable::CProjectChannelList::FO_Added:
            m_countRefresh.request();
            break;
        case ChannelTable::CProjectChannelList::FO_Removed:
            m_countRefresh.request();
            stopChannelMonitoring(text);
            break;
        case ChannelTable::CProjectChannelList::FO_Unchanged:
            break;
        }
    }
    if (changedMembers & CDeviceChannelRecord::M_SpeakerSetup)
        updateButtonsState();
    return true;
}

bool CChannelsTab::deviceDataChanged(const QVariant &id, quint64 changedMembers)
{
    CChannelTableModel *model = tableModel();
    const quint16 deviceId = ChannelTable::noticeDeviceId(id);
    if (!model || deviceId == 0)
        return true;
    int column = -1; // -1: the whole row
    if (changedMembers & ChannelsTabParts::kDeviceStatusChanged) {
        CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
        record.setUniqueId(QVariant::fromValue<quint16>(deviceId));
        Controller::AController *controller = ChannelsTabParts::controller();
        if (!controller || !controller->getRecord(&record, nullptr) || !record.isInProject())
            return true;
        column = model->findColumnByCCOL(ChannelTable::CCOL_Status);
        if (column < 0)
            return true;
    } else if (!(changedMembers & ChannelsTabParts::kDeviceFlagsChanged)) {
        return true;
    }
    m_rows->repaintDevice(deviceId, column);
    return true;
}

// ---- Monitoring ------------------------------------------------------------------------------

void CChannelsTab::startChannelMonitoring(const QString &id)
{
    if (monitoringWanted())
        m_rows->startMonitoring(id);
}

void CChannelsTab::stopChannelMonitoring(const QString &id)
{
    // Exactly what was taken for the channel goes back, whatever its flags say now; nothing
    // was taken while monitoring was off or the view not in use.
    m_rows->stopMonitoring(id);
}

// ---- Modes and use ---------------------------------------------------------------------------

void CChannelsTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (newMode == AOM_MonitoringOff && oldMode != AOM_MonitoringOff) {
        stopChannelMonitoring(QString());
        ATabWidgetContent::onAppOpModeChanged(oldMode, AOM_MonitoringOff);
    } else {
        ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
        if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff)
            startChannelMonitoring(QString());
    }
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(TID_Channels);
    updateButtonsState();
}

void CChannelsTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    updateButtonsState();
    const int status = findColumnByCCOL(ChannelTable::CCOL_Status);
    if (oldMode != newMode && m_table && status >= 0)
        m_table->updateColumn(status);
}

void CChannelsTab::onViewInUseChanged(bool inUse)
{
    if (inUse) {
        ensureTable();
        ATabWidgetContent::onViewInUseChanged(true);
        startChannelMonitoring(QString());
        return;
    }
    clearSelection(TID_Channels);
    stopChannelMonitoring(QString());
    ATabWidgetContent::onViewInUseChanged(false);
}

// ---- Selection -------------------------------------------------------------------------------

void CChannelsTab::clearSelection(TableId table) const
{
    if (serves(table) && m_table && m_table->selectionModel())
        m_table->selectionModel()->clear();
}

void CChannelsTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    CChannelTableModel *model = tableModel();
    if (!serves(table) || !model || !m_table->selectionModel())
        return;
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows(0))
        items << QVariant(model->uniqueId(row.row()));
}

void CChannelsTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<QVariant> selection;
    selectedItems(selection, TID_Channels);
    emit selectionChanged(selection, TID_Channels);
    updateButtonsState();
}

void CChannelsTab::onExternalSelectionChanged(const QList<QVariant> &ids, TableId table)
{
    CChannelTableModel *model = tableModel();
    if (table != TID_ChannelSelection || !model || !isViewInUse())
        return;
    QList<QVariant> current;
    selectedItems(current, TID_Channels);
    QItemSelectionModel *selection = m_table->selectionModel();
    const auto flags = [](QItemSelectionModel::SelectionFlag flag) { return flag | QItemSelectionModel::Rows; };
    bool changed = false;
    {
        const QSignalBlocker blocker(this); // onSelectionChanged runs, its emission is lost
        for (const QVariant &entry : ids) {
            if (current.contains(entry)) {
                current.removeAll(entry);
                continue;
            }
            const int row = model->rowOfUniqueId(entry.toString());
            if (row >= 0) {
                selection->select(model->index(row, 0), flags(QItemSelectionModel::Select));
                changed = true;
            }
        }
        for (const QVariant &entry : qAsConst(current)) {
            selection->select(model->index(model->rowOfUniqueId(entry.toString()), 0), flags(QItemSelectionModel::Deselect));
            changed = true;
        }
    }
    if (!changed)
        return;
    emit selectionChanged(ids, TID_Channels);
    updateButtonsState();
}

// ---- Buttons and commands --------------------------------------------------------------------

void CChannelsTab::updateButtonsState()
{
    QList<QVariant> selection;
    selectedItems(selection, TID_Channels);
    Controller::AController *controller = ChannelsTabParts::controller();
    bool blocked = false;    // a file device or a timed-out one among the selected
    bool allTarvex = true;   // every read channel on an array-processing setup
    for (const QVariant &id : qAsConst(selection)) {
        CDeviceChannelKey key;
        if (!controller || !key.fromString(id.toString()))
            continue;
        CDeviceRecord device(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
        device.setUniqueId(QVariant::fromValue<quint16>(key.deviceId()));
        if (controller->getRecord(&device, nullptr))
            blocked = blocked || device.isFileDevice() || device.status().testFlag(DataModel::DS_Timeout);
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
        channel.setUniqueId(id);
        if (controller->getRecord(&channel, nullptr))
            allTarvex = allTarvex && channel.speakerSetup().isTVSetup();
    }
    const bool modeAllows = appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit;
    const bool clear = !blocked && appOnlineMode == AOOM_Online && modeAllows && !selection.isEmpty();
    if (CChannelsTabBar *bar = channelsTabBar()) {
        bar->enableChannelClear(clear);
        bar->enableChannelTVClear(clear && allTarvex);
    }
}

bool CChannelsTab::confirmClear(const QString &text) const
{
    CGuiInterface *gui = ChannelsTabParts::gui();
    if (!gui)
        return false;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
    emit gui->displayMessage(text, tr("Clear channel"), buttons, Controller::AGuiInterface::MT_Warning);
    return buttons.testFlag(CMessageBoxButtons::Yes);
}

void CChannelsTab::resetSelected(const QList<QVariant> &selection, int type) const
{
    Controller::AController *controller = ChannelsTabParts::controller();
    Controller::CDeviceManager *manager = controller ? controller->deviceManager() : nullptr;
    if (!manager)
        return;
    for (const QVariant &id : selection) {
        CDeviceChannelKey key;
        if (ChannelsTabParts::parseChannelKey(id.toString(), key))
            manager->objectReset(key.deviceId(), ARemoteModule::ObjectResetType(type), key.channelNumber());
    }
}

void CChannelsTab::onTabBarChannelClearClicked()
{
    if (!confirmClear(tr("You are about to clear all user adjustable settings of the selected channels.\n\n"
                         "Do you want to proceed?")))
        return;
    QList<QVariant> selection;
    selectedItems(selection, TID_Channels);
    resetSelected(selection, ARemoteModule::ORT_Channel);
}

void CChannelsTab::onTabBarChannelTVClearClicked()
{
    if (!confirmClear(tr("You are about to clear all user adjustable settings and Tarvex data of the selected "
                         "channels.\n\nDo you want to proceed?")))
        return;
    QList<QVariant> selection;
    selectedItems(selection, TID_Channels);
    resetSelected(selection, ARemoteModule::ORT_TarvexData);
    resetSelected(selection, ARemoteModule::ORT_Channel);
}

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
