// The properties tab: building the table, showing a selection and following the notices.
#include "CPropertiesDockElement.h"

#include "CRemotePropertiesDelegate.h"
#include "CRemotePropertiesTableModel.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CTabItemDelegate.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

// The item members the table shows, and the unit converters.
constexpr quint64 kShownItemMembers = 0x3DC710D9EE1ull;
constexpr quint64 kChannelRemIdMember = 0x40000000ull;

CCentralWidget *propertiesCentral()
{
    CMainWindow *window = GetMainWindow();
    return window ? window->getCentralWidget() : nullptr;
}

} // namespace

CPropertiesDockElement::CPropertiesDockElement(QWidget *parent)
    : APropertiesTableWidget(parent)
{
}

CRemotePropertiesTableModel *CPropertiesDockElement::propertiesModel() const
{
    return qobject_cast<CRemotePropertiesTableModel *>(model());
}

CRemotePropertiesDelegate *CPropertiesDockElement::remoteDelegate() const
{
    return m_delegate.data();
}

QWidget *CPropertiesDockElement::createContent()
{
    auto *table = new CRemotePropertiesTableModel;
    m_delegate = new CRemotePropertiesDelegate(this);
    APropertiesTableView *tableView = view();
    tableView->setItemDelegate(new CTabItemDelegate(true, tableView));
    tableView->setItemDelegateForColumn(1, m_delegate);
    changeModel(table);
    connect(table, &CRemotePropertiesTableModel::rowDataChanged, this, &CPropertiesDockElement::onRowDataChanged);
    connect(table, &CRemotePropertiesTableModel::update, tableView,
            QOverload<const QModelIndex &>::of(&QAbstractItemView::update));
    if (CCentralWidget *central = propertiesCentral()) {
        connect(central, &CCentralWidget::activeViewChanged, this, &CPropertiesDockElement::onActiveViewChanged);
        connect(central, &CCentralWidget::currentRemoteItemChanged, this,
                &CPropertiesDockElement::onCurrentRemoteItemSet);
    }
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr) {
        connect(gui, &Controller::AGuiInterface::BeginItemsPositionChange, this,
                &CPropertiesDockElement::OnBeginItemPositionChange);
        connect(gui, &Controller::AGuiInterface::EndItemsPositionChange, this,
                &CPropertiesDockElement::OnEndItemPositionChange);
    }
    // Captions 80 to 100 wide, the values take the rest.
    tableView->setColumnSizeParams(0, 80, 20);
    tableView->setColumnSizeParams(1, 100, -1);
    return tableView;
}

QList<quint64> CPropertiesDockElement::shownIds() const
{
    QList<quint64> ids;
    if (CRemotePropertiesTableModel *table = propertiesModel()) {
        for (const QVariant &id : table->columnIds())
            ids << id.toULongLong();
    }
    return ids;
}

void CPropertiesDockElement::setSelectedUniqueIds(const QList<quint64> &ids)
{
    if (!ids.isEmpty()) {
        Controller::AController *controller = CApplication::controller();
        DataModel::CRemoteControlRecord item(DataModel::VM_ParentId);
        item.setUniqueId(QVariant::fromValue<qulonglong>(ids.first()));
        CCentralWidget *central = propertiesCentral();
        if (!controller || !controller->getRecord(&item) || !central || item.viewId() != central->activeViewId())
            return;
    }
    CRemotePropertiesTableModel *table = propertiesModel();
    APropertiesTableView *tableView = view();
    if (!table || !tableView || !m_delegate)
        return;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QModelIndex cell = table->index(row, 1);
        QWidget *editor = m_delegate->editorAt(cell);
        tableView->closePersistentEditor(cell);
        m_delegate->removeEditor(cell);
        delete editor;
    }
    table->setColumnIds(ids);
    m_delegate->setControlTypes(table->simpleControlTypes());
    for (int row = 0; row < table->rowCount(); ++row)
        tableView->openPersistentEditor(table->index(row, 1));
    refreshAll(0);
    for (int row = 0; row < table->rowCount(); ++row)
        tableView->updateRow(row);
}

void CPropertiesDockElement::refreshAll(quint64 changes)
{
    if (CRemotePropertiesTableModel *table = propertiesModel())
        table->updateProperties(changes);
}

void CPropertiesDockElement::onActiveViewChanged(quint64, quint64 newViewId)
{
    m_activeViewId = newViewId;
    setSelectedUniqueIds({});
}

void CPropertiesDockElement::onCurrentRemoteItemSet(quint64)
{
    refreshAll(0);
}

void CPropertiesDockElement::OnBeginItemPositionChange()
{
    m_itemsMoving = true;
}

void CPropertiesDockElement::OnEndItemPositionChange()
{
    if (m_itemsMoving && propertiesModel())
        refreshAll(DataModel::VM_Geometry);
    m_itemsMoving = false;
}

void CPropertiesDockElement::onDataAdded(P7742::DataType dataType, const QVariant &, QVariant)
{
    CRemotePropertiesTableModel *table = propertiesModel();
    if (!table || !view())
        return;
    if ((dataType == DT_DeviceChannel || dataType == DT_Group) && !table->columnIds().isEmpty())
        table->updateTargetDropDown();
    else if (dataType == DT_Picture)
        table->updatePictureDropDown();
}

void CPropertiesDockElement::onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant)
{
    CRemotePropertiesTableModel *table = propertiesModel();
    if (!table || !view())
        return;
    const bool itemsShown = !table->columnIds().isEmpty();
    switch (dataType) {
    case DT_DeviceChannel:
        if ((changes & kChannelRemIdMember) && itemsShown)
            table->updateTargetDropDown();
        break;
    case DT_Group:
        if ((changes & (DataModel::VM_Name | DataModel::VM_ParentId)) && itemsShown)
            table->updateTargetDropDown();
        break;
    case DT_View: {
        CCentralWidget *central = propertiesCentral();
        if (!itemsShown && central && id.toULongLong() == central->activeViewId())
            refreshAll(changes);
        break;
    }
    case DT_RemoteItem:
        if (!(changes & kShownItemMembers) || (changes == DataModel::VM_Geometry && m_itemsMoving))
            break;
        for (quint64 shown : shownIds()) {
            if (shown == id.toULongLong())
                refreshAll(changes);
        }
        break;
    default:
        break;
    }
}

void CPropertiesDockElement::onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant)
{
    CRemotePropertiesTableModel *table = propertiesModel();
    if (!table || !view())
        return;
    if ((dataType == DT_DeviceChannel || dataType == DT_Group) && !table->columnIds().isEmpty()) {
        table->updateTargetDropDown();
    } else if (dataType == DT_RemoteItem) {
        // The rest of the selection (the view when none is left), with its editors.
        QList<quint64> ids = shownIds();
        if (ids.removeAll(id.toULongLong()) > 0)
            setSelectedUniqueIds(ids);
    } else if (dataType == DT_Picture) {
        table->updatePictureDropDown();
    }
}

void CPropertiesDockElement::onRowDataChanged(const QModelIndex &index)
{
    QWidget *editor = m_delegate ? m_delegate->editorAt(index) : nullptr;
    if (!editor)
        return;
    m_delegate->updateControl(editor, index);
    m_delegate->setEditorData(editor, index);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
