// The interfaces tab: its table, rows following the interface records, selection.
#include "CInterfacesTab.h"

#include "CConnectButtonDelegate.h"
#include "CInterfacesStatusDelegate.h"
#include "CInterfacesTabBar.h"
#include "CInterfacesTableModel.h"
#include "CInterfacesTableView.h"
#include "CSelectNameDelegate.h"

#include "Gui/CGuiInterface.h"
#include "Gui/CTabItemDelegate.h"

#include "Controller/CApplication.h"

#include <QHeaderView>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

CInterfacesTab::CInterfacesTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    setTabBar(new CInterfacesTabBar(this));
    createTable();
}

CInterfacesTab::~CInterfacesTab() = default;

CInterfacesTabBar *CInterfacesTab::interfacesTabBar() const
{
    return qobject_cast<CInterfacesTabBar *>(tabBar());
}

bool CInterfacesTab::createTable()
{
    if (m_view)
        return true;
    m_view = new CInterfacesTableView(this);
    m_view->setItemDelegate(new CTabItemDelegate(true, this));
    m_view->setItemDelegateForColumn(ICOL_Name, new CSelectNameDelegate(true, this));
    m_view->setItemDelegateForColumn(ICOL_Active, new CConnectButtonDelegate(true, this));
    m_view->setItemDelegateForColumn(ICOL_Status, new CInterfacesStatusDelegate(true, this));

    QStringList ids;
    CApplication *app = CApplication::instance();
    auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
    if (gui)
        gui->listRecordIdentifiers(TID_Interfaces, ids, QVariant());
    m_model = new CInterfacesTableModel(this);
    m_view->setModel(m_model);
    m_model->setIds(ids);
    if (CInterfacesTabBar *bar = interfacesTabBar())
        bar->setDetectedInterfacesCount(ids.count());
    setCurrentView(m_view);
    m_view->initSort();

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CInterfacesTab::onSelectionChanged);
    if (gui)
        connect(m_view, &CInterfacesTableView::clickedConnectInterfaceButton, gui,
                &Controller::AGuiInterface::requestInterfaceOpenChange);
    connect(this, &CInterfacesTab::interfaceDataChanged, m_view, &CInterfacesTableView::onInterfaceDataChanged,
            Qt::DirectConnection);
    return true;
}

void CInterfacesTab::clearSelection(TableId table) const
{
    if (!tableIds().contains(table) || !m_view || !m_view->selectionModel())
        return;
    m_view->selectionModel()->clear();
}

void CInterfacesTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                            ApplicationOnlineOperationMode newMode)
{
    Q_UNUSED(oldMode)
    Q_UNUSED(newMode)
    if (m_view)
        m_view->onAppOnlineModeChanged();
}

void CInterfacesTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
}

void CInterfacesTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_Interface && removeInterfaceFromTable(id))
        if (CInterfacesTabBar *bar = interfacesTabBar())
            bar->setDetectedInterfacesCount(m_model->rowCount());
}

void CInterfacesTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_Interface && addInterfaceToTable(id) && m_view)
        if (CInterfacesTabBar *bar = interfacesTabBar())
            bar->setDetectedInterfacesCount(m_model->rowCount());
}

void CInterfacesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_Interface)
        emit interfaceDataChanged(id.toString(), changedMembers);
}

void CInterfacesTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(type)
    Q_UNUSED(id)
    Q_UNUSED(extra)
}

void CInterfacesTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    if (!inUse)
        clearSelection(currentTableId());
}

void CInterfacesTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (!tableIds().contains(table) || !m_view || !m_view->selectionModel())
        return;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0))
        items.append(QVariant(m_model->uniqueId(index.row())));
}

bool CInterfacesTab::addInterfaceToTable(const QVariant &id)
{
    if (!m_model || !m_model->insertRowsEx(m_model->rowCount(), 1, { id.toString() }))
        return false;
    if (m_view && m_view->isSortingEnabled()) {
        const QHeaderView *header = m_view->horizontalHeader();
        m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    }
    return true;
}

bool CInterfacesTab::removeInterfaceFromTable(const QVariant &id)
{
    const int row = m_model ? m_model->rowOfUniqueId(id.toString()) : -1;
    return row != -1 && m_model->removeRows(row, 1);
}

void CInterfacesTab::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    emit selectionChanged(items, currentTableId());
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
