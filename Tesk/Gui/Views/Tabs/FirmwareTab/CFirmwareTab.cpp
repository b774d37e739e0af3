// The firmware tab: the table made on first use, the update button's rule, downloads and the
// web search.
#include "CFirmwareTab.h"

#include "CFirmwareActionDelegate.h"
#include "CFirmwareModel.h"
#include "CFirmwareTabBar.h"
#include "CFirmwareView.h"

#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Gui/ADialogOpener.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/Tabs/ServicePortsTab/CInfoButtonDelegate.h"

#include <QHeaderView>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

// The release-notes column's button is the information button of the service ports.
using CInfoButtonDelegate = ServicePortsTab::CInfoButtonDelegate;

namespace FirmwareTabParts {
CGuiInterface *facade()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}
} // namespace FirmwareTabParts

CFirmwareTab::CFirmwareTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    setTabBar(new CFirmwareTabBar(this));
    connectSignals();
}

CFirmwareTab::~CFirmwareTab()
{
    disconnectSignals();
    setCurrentView(nullptr);
    m_type = FirmwareType(0);
    m_externalTable = TID_None;
}

CFirmwareTabBar *CFirmwareTab::myTabBar() const
{
    return qobject_cast<CFirmwareTabBar *>(tabBar());
}

void CFirmwareTab::connectSignals()
{
    CFirmwareTabBar *bar = myTabBar();
    connect(bar, &CFirmwareTabBar::updateButtonClicked, this, &CFirmwareTab::onUpdateButtonClicked);
    connect(bar, &CFirmwareTabBar::webSearchButtonClicked, this, &CFirmwareTab::onWebSearchButtonClicked);
    CGuiInterface *gui = FirmwareTabParts::facade();
    if (!gui)
        return;
    connect(this, &CFirmwareTab::downloadFirmwareNow, gui, &Controller::AGuiInterface::emitDownloadFirmwareNow,
            Qt::DirectConnection);
    connect(this, &CFirmwareTab::downloadFirmwareCancel, gui, &Controller::AGuiInterface::emitDownloadFirmwareCancel,
            Qt::DirectConnection);
    connect(this, &CFirmwareTab::firmwareWebSearch, gui, &Controller::AGuiInterface::emitFirmwareWebSearch);
    connect(this, &CFirmwareTab::clickedInfoButton, gui, &Controller::AGuiInterface::emitClickedInfoButton);
    connect(gui, &Controller::AGuiInterface::amplifierFirmwareAdded, this, &CFirmwareTab::onAmplifierFirmwareAdded);
    connect(gui, &Controller::AGuiInterface::loadingProgressChanged, this, &CFirmwareTab::onLoadingProgressChanged);
    connect(gui, &Controller::AGuiInterface::webSearchFirmwareChanged, this, &CFirmwareTab::onWebSearchChanged);
}

void CFirmwareTab::disconnectSignals()
{
    if (CGuiInterface *gui = FirmwareTabParts::facade()) {
        disconnect(this, nullptr, gui, nullptr);
        disconnect(gui, nullptr, this, nullptr);
    }
    if (m_view && m_view->selectionModel())
        disconnect(m_view->selectionModel(), nullptr, this, nullptr);
}

TableId CFirmwareTab::currentTableId() const
{
    return m_type == FT_Amplifier ? TID_FirmwareFiles : TID_None;
}

void CFirmwareTab::setFirmwareType(FirmwareType type)
{
    if (type == FirmwareType(0) || type == m_type)
        return;
    const FirmwareType old = m_type;
    m_type = type;
    if (!m_view && type == FT_Amplifier)
        createView(type);
    if (m_view)
        setCurrentView(m_view);
    myTabBar()->onFwTypeChanged(old, type);
    updateDeviceUpdateButtonState();
    emit currentTableIdChanged(currentTableId());
}

bool CFirmwareTab::createView(FirmwareType type)
{
    CGuiInterface *gui = FirmwareTabParts::facade();
    QStringList ids;
    if (!gui || !gui->listRecordIdentifiers(currentTableId(), ids, QVariant()))
        return false;
    m_view = new CFirmwareView(type, this);
    m_model = new CFirmwareModel(currentTableId(), this);
    m_view->setItemDelegate(new CTabItemDelegate(true, this));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(FCOL_ReleaseNotes, new CInfoButtonDelegate(true, this, tr("Open the release notes.")));
    m_view->setItemDelegateForColumn(FCOL_Action, new CFirmwareActionDelegate(true, this));
    m_model->setIds(ids);
    m_view->initSort();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFirmwareTab::onTableSelectionChanged);
    connect(m_view, &CFirmwareView::clickedInfoButton, this, &CFirmwareTab::onClickedInfoButton);
    return true;
}

void CFirmwareTab::onExternalCurrentTabChanged(TableId table)
{
    m_externalTable = table;
    if (table == TID_ConnectedAmplifiers || table == TID_ServicePorts)
        setFirmwareType(FT_Amplifier);
    else if (table != TID_Interfaces)
        updateDeviceUpdateButtonState();
}

const QStringList *CFirmwareTab::deviceSelection(TableId table) const
{
    switch (table) {
    case TID_ConnectedAmplifiers:
        return &m_amplifiers;
    case TID_Interfaces:
        return &m_interfaces;
    case TID_ServicePorts:
        return &m_servicePorts;
    default:
        return nullptr;
    }
}

void CFirmwareTab::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    auto *selection = const_cast<QStringList *>(deviceSelection(table));
    if (!selection)
        return;
    selection->clear();
    for (const QVariant &item : items)
        *selection << item.toString();
    if (table != TID_Interfaces && m_type == FT_Amplifier)
        updateDeviceUpdateButtonState();
}

QStringList CFirmwareTab::selectedFirmwares() const
{
    QList<QVariant> items;
    selectedItems(items, m_externalTable);
    QStringList ids;
    for (const QVariant &item : qAsConst(items))
        ids << item.toString();
    return ids;
}

void CFirmwareTab::updateDeviceUpdateButtonState()
{
    auto *view = qobject_cast<QAbstractItemView *>(currentView());
    if (!isViewInUse() || !view)
        return;
    bool enabled = false;
    const QStringList *devices = deviceSelection(m_externalTable);
    CGuiInterface *gui = FirmwareTabParts::facade();
    if (view->selectionModel() && view->selectionModel()->hasSelection() &&
        (appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit) && devices && gui)
        enabled = gui->firmwareUpdatePossible(m_externalTable, *devices, selectedFirmwares());
    myTabBar()->enableDeviceUpdate(enabled);
}

void CFirmwareTab::onUpdateButtonClicked()
{
    const QStringList *devices = deviceSelection(m_externalTable);
    CGuiInterface *gui = FirmwareTabParts::facade();
    if (devices && gui && gui->deviceFirmwareUpdate(m_externalTable, *devices, selectedFirmwares()))
        ADialogOpener::current().openFirmwareUpdate(this);
}

void CFirmwareTab::onWebSearchButtonClicked()
{
    emit firmwareWebSearch(m_type);
}

void CFirmwareTab::onWebSearchChanged(TableId tableId, bool newState)
{
    if (tableId != currentTableId())
        return;
    myTabBar()->onWebSearchStateChanged(newState);
    update();
}

void CFirmwareTab::onAmplifierFirmwareAdded(const DataModel::CFirmwareRecord &record, int amplifierFirmwaresCount)
{
    Q_UNUSED(amplifierFirmwaresCount)
    if (!m_view || !m_model || !m_model->insertRowsEx(m_model->rowCount(), 1, { record.uniqueId().toString() }))
        return;
    if (m_view->isSortingEnabled())
        m_model->sort(m_view->horizontalHeader()->sortIndicatorSection(), m_view->horizontalHeader()->sortIndicatorOrder());
}

void CFirmwareTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    Q_UNUSED(changedMembers)
    Q_UNUSED(extra)
    if (type != DT_Firmware || !m_model)
        return;
    const int row = m_model->rowOfUniqueId(id.toString());
    if (row != -1)
        m_view->updateRow(row);
    updateDeviceUpdateButtonState();
}

void CFirmwareTab::onDownloadFirmwareNow(const QPersistentModelIndex &index)
{
    if (m_model && index.isValid())
        emit downloadFirmwareNow(m_type, m_model->uniqueId(index.row()));
}

void CFirmwareTab::onDownloadFirmwareCancel(const QPersistentModelIndex &index)
{
    if (m_model && index.isValid())
        emit downloadFirmwareCancel(m_type, m_model->uniqueId(index.row()));
}

void CFirmwareTab::onClickedInfoButton(const QString &uniqueId)
{
    emit clickedInfoButton(currentTableId(), uniqueId);
}

void CFirmwareTab::onLoadingProgressChanged(LoadingState state, LoadingType type, const QString &uniqueId, int param)
{
    if (type != LT_AmplifierFirmware)
        return;
    if (m_view && m_model) {
        const int row = m_model->rowOfUniqueId(uniqueId);
        if (row != -1)
            m_view->onFirmwareLoadingProgressChanged(state, row, param);
    }
    if (state == LS_Ended && param == 0)
        updateDeviceUpdateButtonState();
}

void CFirmwareTab::onTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    updateDeviceUpdateButtonState();
}

void CFirmwareTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
    updateDeviceUpdateButtonState();
}

void CFirmwareTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    if (inUse)
        updateDeviceUpdateButtonState();
    else
        clearSelection(currentTableId());
}

void CFirmwareTab::clearSelection(TableId table) const
{
    if (table == TID_FirmwareFiles && m_type == FT_Amplifier && m_view && m_view->selectionModel())
        m_view->selectionModel()->clear();
}

void CFirmwareTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if ((table != TID_FirmwareFiles && table != TID_ConnectedAmplifiers && table != TID_ServicePorts) || !m_view ||
        !m_view->selectionModel())
        return;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0))
        items.append(QVariant(m_model->uniqueId(index.row())));
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
