// The channels tab: its table, the channels it lists, monitoring while shown and "Add to view".
#include "CChannelsDockElement.h"

#include "CChannelsDockTabBar.h"
#include "CRemoteControlDragButton.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "CQuorvelStyle.h"
#include "DataModel/deviceChannel.h"
#include "Graphics/Items/controlData.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "PropertiesDockFunctions.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CViewKey.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::RemoteView::Dock {

using ChannelTable::CChannelTableModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::Graphics::Items::CControlData;

namespace {

constexpr quint32 kVantorModel = 0xA70000A1u;

struct ChannelColumnSize
{
    ChannelTable::ChannelColumn column;
    int minimum;
    int extra;
};

const ChannelColumnSize kChannelColumnSizes[] = {
    { ChannelTable::CCOL_Speaker, 67, 0 },
    { ChannelTable::CCOL_Name, 90, -1 },
    { ChannelTable::CCOL_ChNumber, 45, 0 },
    { ChannelTable::CCOL_Id, 35, 0 },
};

CGuiInterface *channelsDockGui()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

CDeviceChannelKey channelKeyOf(const QString &id)
{
    CDeviceChannelKey key;
    key.fromString(id, quorvel::CoreLib::DataTypes::KeyType::None);
    return key;
}

} // namespace

CChannelsDockElement::CChannelsDockElement(QWidget *parent)
    : QWidget(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
    , m_burstSort(this, [this] { sortNow(); })
    , m_removals(this, [this]() -> ARecordModel * { return tableModel(); })
    , m_burstAppends(this, [this] { applyPendingAppends(); })
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    m_tabBar = new CChannelsDockTabBar(nullptr);
    m_tabBar->setGeometry(0, 1, width(),
                          style()->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_TabContentsBarHeight, nullptr, this));
    createTable();
    setDefaultColumnSize();
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_tableView);
    if (CGuiInterface *gui = channelsDockGui()) {
        using G = Controller::AGuiInterface;
        connect(gui, &G::dataAdded, this, &CChannelsDockElement::onDataAdded);
        gui->connectAddedBatchPerId(this, &CChannelsDockElement::onDataAdded);
        connect(gui, &G::dataRemoved, this, &CChannelsDockElement::onDataRemoved);
    }
    connect(m_tabBar, &CChannelsDockTabBar::clickedBtnAddChanToView, this,
            &CChannelsDockElement::onClickedBtnAddChanToView);
}

CChannelsDockElement::~CChannelsDockElement() = default;

std::vector<int> CChannelsDockElement::fillOrderArrays()
{
    return { ChannelTable::CCOL_Speaker, ChannelTable::CCOL_Name, ChannelTable::CCOL_ChNumber, ChannelTable::CCOL_Id };
}

QStringList CChannelsDockElement::devicePropertiesForChannelMonitoring()
{
    return { QStringLiteral("Settings_OutputMode") };
}

QStringList CChannelsDockElement::channelPropertiesForChannelMonitoring()
{
    return { QStringLiteral("Config_SpeakerId"), QStringLiteral("Config_ChannelName") };
}

CChannelTableModel *CChannelsDockElement::tableModel() const
{
    return m_tableView ? qobject_cast<CChannelTableModel *>(m_tableView->model()) : nullptr;
}

bool CChannelsDockElement::createTable()
{
    if (m_tableView)
        return true;
    QStringList ids;
    if (CGuiInterface *gui = channelsDockGui())
        gui->listRecordIdentifiers(TID_Channels, ids, QVariant());
    for (auto it = ids.begin(); it != ids.end();) {
        const CDeviceChannelKey key = channelKeyOf(*it);
        if (key.isValid() && !filterDeviceChannelToBeIncluded(key))
            it = ids.erase(it);
        else
            ++it;
    }
    auto *model = new CChannelTableModel(ids, this);
    const std::vector<int> order = fillOrderArrays();
    model->setColumnOrder(QVector<int>(order.begin(), order.end()));
    m_tableView = new ChannelTable::CChannelTableDragRemoteItemView(this);
    m_tableView->setModel(model);
    m_tableView->initSort();
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CChannelsDockElement::onTableSelectionChanged);
    return true;
}

void CChannelsDockElement::setDefaultColumnSize()
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return;
    for (const ChannelColumnSize &size : kChannelColumnSizes)
        m_tableView->setColumnSizeParams(model->findColumnByCCOL(size.column), size.minimum, size.extra);
}

bool CChannelsDockElement::filterDeviceChannelToBeIncluded(const CDeviceChannelKey &key)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CDeviceChannelRecord record;
    record.setValidMembers(DataModel::VM_Flags | DataModel::CDeviceChannelRecord::M_DeviceModel);
    record.setDeviceChannelId(key);
    if (!controller || !controller->getRecord(&record))
        return false;
    return (!record.isMultiWay() || record.isFirstChMultiWay()) && record.isInProject()
           && quint32(record.deviceModel()) != kVantorModel;
}

bool CChannelsDockElement::addDeviceChannelToTable(const QString &id)
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return false;
    if (CBurstTask::progressRunning()) {
        // One insertion and one sort for the whole burst instead of one per channel.
        model->appendIdLater(id);
        m_burstAppends.request();
        return true;
    }
    if (!model->insertRowsEx(model->rowCount(), 1, { id }, QModelIndex()))
        return false;
    if (m_tableView->isSortingEnabled())
        m_burstSort.request();
    return true;
}

void CChannelsDockElement::applyPendingAppends()
{
    CChannelTableModel *model = tableModel();
    if (model && model->applyPendingAppends())
        sortNow();
}

void CChannelsDockElement::sortNow()
{
    CChannelTableModel *model = tableModel();
    if (!model || !m_tableView->isSortingEnabled())
        return;
    const QHeaderView *header = m_tableView->horizontalHeader();
    model->resort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

bool CChannelsDockElement::removeRow(const QString &id)
{
    CChannelTableModel *model = tableModel();
    const int row = model ? model->rowOfUniqueId(id) : -1;
    if (model && row < 0)
        return model->forgetPendingAppend(id);
    // Channels going while the controller's progress runs (a project's close) leave the table
    // together, each run of rows in one removal, when it is over.
    return m_removals.remove(id, row);
}

bool CChannelsDockElement::removeDeviceChannelFromTable(const QString &id)
{
    return removeRow(id);
}

void CChannelsDockElement::onDataAdded(P7742::DataType dataType, const QVariant &deviceChannelId, QVariant)
{
    if (dataType != DT_DeviceChannel)
        return;
    const QString id = deviceChannelId.toString();
    if (filterDeviceChannelToBeIncluded(channelKeyOf(id)) && addDeviceChannelToTable(id) && isVisible())
        startChannelMonitoring(id);
}

void CChannelsDockElement::onDataRemoved(P7742::DataType dataType, const QVariant &deviceChannelId, QVariant)
{
    if (dataType != DT_DeviceChannel)
        return;
    const QString id = deviceChannelId.toString();
    if (removeRow(id) && isVisible())
        stopChannelMonitoring(id);
}

void CChannelsDockElement::onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant)
{
    if (dataType == DT_DeviceChannel)
        onDeviceChannelDataChanged(id.toString(), changes);
}

void CChannelsDockElement::onDeviceChannelDataChanged(const QString &devChannelId, quint64 changes)
{
    CChannelTableModel *model = tableModel();
    if (!model)
        return;
    const int row = model->rowOfUniqueId(devChannelId);
    if (row >= 0)
        m_tableView->updateRow(row);
    if (!(changes & DataModel::VM_Flags))
        return;
    const bool present = row >= 0 || model->isPendingAppend(devChannelId);
    const bool included = filterDeviceChannelToBeIncluded(channelKeyOf(devChannelId));
    if (!present && included) {
        // Monitoring only for a row that came: a refused insert holds nothing.
        if (addDeviceChannelToTable(devChannelId) && isVisible())
            startChannelMonitoring(devChannelId);
    } else if (present && !included) {
        if (removeRow(devChannelId) && isVisible())
            stopChannelMonitoring(devChannelId);
    }
}

void CChannelsDockElement::onTableSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    if (m_tabBar && m_tableView)
        m_tabBar->setEnabledBtnAddChanToView(m_tableView->selectionModel()->hasSelection());
}

void CChannelsDockElement::onClickedBtnAddChanToView()
{
    CChannelTableModel *model = tableModel();
    if (!model || !m_tabBar)
        return;
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows(0);
    RemoteView::CRemoteView *view = currentView();
    if (rows.isEmpty() || !view || !CRemoteControlDragButton::itemCreationAllowed())
        return;
    const QPointF place = view->findAvailableViewPos();
    std::vector<std::unique_ptr<CControlData>> items;
    QList<CControlData *> placed;
    QList<const CControlData *> added;
    for (const QModelIndex &index : rows) {
        std::unique_ptr<CControlData> item(CControlData::createItem(quorvel::Gui::RCT_Channel));
        if (!item)
            continue;
        item->setNextUniqueId(true);
        item->setFunctionKey(model->uniqueId(index.row()));
        item->setColorIndex(CControlData::CT_LabelFont, 5);
        item->setPos(place);
        placed << item.get();
        added << item.get();
        items.push_back(std::move(item));
    }
    view->autoPositionItems(placed);
    auto *command = new Controller::UndoManager::CAddRemoteItemCommand(
        added, quorvel::CoreLib::DataTypes::CViewKey(view->viewId()),
        QCoreApplication::translate("P7742Text", "Added one control"));
    command->setSelection(view->selectedItems());
    if (auto *undo = Controller::UndoManager::CUndoManager::getInstance())
        undo->push(command, added.count() > 4);
    else
        delete command;
}

void CChannelsDockElement::startChannelMonitoring(const QString &id)
{
    const CDeviceChannelKey key = channelKeyOf(id);
    QList<CDevicePropertyKey> keys;
    for (const QString &name : devicePropertiesForChannelMonitoring())
        keys << CDevicePropertyKey(key.deviceId(), 0, name);
    QStringList names = channelPropertiesForChannelMonitoring();
    if (names.contains(QStringLiteral("Config_ChannelName"))) {
        Controller::AController *controller = CApplication::controller();
        DataModel::CDeviceChannelRecord record;
        record.setValidMembers(DataModel::VM_Flags);
        record.setDeviceChannelId(key);
        if (controller && controller->getRecord(&record) && !record.isCustomChannelNameSupported())
            names.removeAll(QStringLiteral("Config_ChannelName"));
    }
    for (const QString &name : names)
        keys << CDevicePropertyKey(key.deviceId(), key.channelNumber(), name, 0);
    m_ledger->take(QVariant(id), keys);
}

void CChannelsDockElement::stopChannelMonitoring(const QString &id)
{
    m_ledger->release(QVariant(id));
}

QStringList CChannelsDockElement::monitoredKeys(const QString &id) const
{
    return m_ledger->keys(QVariant(id));
}

void CChannelsDockElement::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rows still waiting for the end of a progress get their monitoring with the others.
    applyPendingAppends();
    if (CChannelTableModel *model = tableModel()) {
        for (const QString &id : model->ids())
            startChannelMonitoring(id);
    }
}

void CChannelsDockElement::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    applyPendingAppends();
    if (CChannelTableModel *model = tableModel()) {
        for (const QString &id : model->ids())
            stopChannelMonitoring(id);
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
