// The service ports tab: its table, rows following the service-port records, selection.
#include "CServicePortsTab.h"

#include "CInfoButtonDelegate.h"
#include "CServicePortsModelDelegate.h"
#include "CServicePortsStatusDelegate.h"
#include "CServicePortsTabBar.h"
#include "CServicePortsTableModel.h"
#include "CServicePortsTableView.h"

#include "Controller/CApplication.h"
#include "DataModel/serviceData.h"
#include "Gui/CGuiInterface.h"

#include <QHeaderView>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

CServicePortsTab::CServicePortsTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    setTabBar(new CServicePortsTabBar(this));
    createTable();
}

CServicePortsTab::~CServicePortsTab() = default;

CServicePortsTabBar *CServicePortsTab::myTabBar() const
{
    return qobject_cast<CServicePortsTabBar *>(tabBar());
}

QAbstractItemView *CServicePortsTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

bool CServicePortsTab::createTable()
{
    if (m_view)
        return true;
    m_view = new CServicePortsTableView(this);
    m_view->setItemDelegate(new CTabItemDelegate(true, this));
    m_modelDelegate = new CServicePortsModelDelegate(true, this);
    m_infoDelegate = new CInfoButtonDelegate(true, this);
    m_view->setItemDelegateForColumn(SPCOL_Model, m_modelDelegate);
    m_view->setItemDelegateForColumn(SPCOL_Info, m_infoDelegate);
    m_view->setItemDelegateForColumn(SPCOL_Status, new CServicePortsStatusDelegate(true, this));

    QStringList ids;
    CApplication *app = CApplication::instance();
    if (auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr)
        gui->listRecordIdentifiers(TID_ServicePorts, ids, QVariant());
    m_model = new CServicePortsTableModel(this);
    m_view->setModel(m_model);
    m_model->setIds(ids);
    setCurrentView(m_view);
    m_view->initSort();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CServicePortsTab::onSelectionChanged);
    return true;
}

bool CServicePortsTab::addPortToTable(const QVariant &id)
{
    if (!m_model || !m_model->insertRowsEx(m_model->rowCount(), 1, { id.toString() }))
        return false;
    if (m_view->isSortingEnabled()) {
        const QHeaderView *header = m_view->horizontalHeader();
        m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    }
    return true;
}

bool CServicePortsTab::removePortFromTable(const QVariant &id)
{
    const int row = m_model ? m_model->rowOfUniqueId(id.toString()) : -1;
    return row != -1 && m_model->removeRows(row, 1);
}

void CServicePortsTab::updateDetectedPortsCount(int count)
{
    if (CServicePortsTabBar *bar = myTabBar())
        bar->setDetectedPortsCount(count);
}

void CServicePortsTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_ServicePort && addPortToTable(id))
        updateDetectedPortsCount(m_model->rowCount());
}

void CServicePortsTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_ServicePort && removePortFromTable(id))
        updateDetectedPortsCount(m_model->rowCount());
}

void CServicePortsTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    Q_UNUSED(extra)
    if (type != DT_ServicePort || !m_model)
        return;
    const int row = m_model->rowOfUniqueId(id.toString());
    if (row != -1)
        m_view->updateRow(row);
    if (changedMembers & DataModel::CServicePortsRecord::M_Model)
        emitSelection();
}

void CServicePortsTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(TID_ServicePorts);
}

void CServicePortsTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    if (!inUse)
        clearSelection(TID_ServicePorts);
}

void CServicePortsTab::clearSelection(TableId table) const
{
    if (table == TID_ServicePorts && m_view && m_view->selectionModel())
        m_view->selectionModel()->clear();
}

void CServicePortsTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (table != TID_ServicePorts || !m_view || !m_view->selectionModel())
        return;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0))
        items.append(QVariant(m_model->uniqueId(index.row())));
}

void CServicePortsTab::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    emitSelection();
}

void CServicePortsTab::emitSelection()
{
    QList<QVariant> items;
    selectedItems(items, TID_ServicePorts);
    emit selectionChanged(items, TID_ServicePorts);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
