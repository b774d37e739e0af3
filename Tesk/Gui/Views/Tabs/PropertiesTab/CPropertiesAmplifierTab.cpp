// The comparison tab: construction, the compared amplifiers, the filter, monitoring, the data
// notifications and the modes.
#include "CPropertiesAmplifierTab.h"

#include "CAmplifierPropertiesEditor.h"
#include "CPropertiesAmplifierDelegate.h"
#include "CPropertiesAmplifierModel.h"
#include "CPropertiesAmplifierTabBar.h"
#include "CPropertiesAmplifierView.h"

#include "CWaitCursor.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QAction>
#include <QApplication>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

CPropertiesAmplifierTab::CPropertiesAmplifierTab(QWidget *parent)
    : AAmplifierColumnsTab(parent)
{
    auto *bar = new CPropertiesAmplifierTabBar(this);
    setTabBar(bar);
    m_copyAction = new QAction(tr("Copy"), this);
    m_pasteAction = new QAction(tr("Paste"), this);
    connect(m_copyAction, &QAction::triggered, this, &CPropertiesAmplifierTab::copy);
    connect(m_pasteAction, &QAction::triggered, this, &CPropertiesAmplifierTab::paste);
    connect(bar, &CPropertiesAmplifierTabBar::filterChanged, this, &CPropertiesAmplifierTab::onFilterChanged);
    connect(bar, &CPropertiesAmplifierTabBar::copy, m_copyAction, &QAction::trigger);
    connect(bar, &CPropertiesAmplifierTabBar::paste, m_pasteAction, &QAction::trigger);
    createView();
    setCurrentView(m_view);
    updateTabBarState();
    onClipboardChanged(QClipboard::Clipboard);
}

CPropertiesAmplifierTab::~CPropertiesAmplifierTab()
{
    if (QClipboard *clipboard = QApplication::clipboard())
        disconnect(clipboard, nullptr, this, nullptr);
    stopDeviceMonitoring();
    // The view goes before the model it shows.
    delete m_view;
}

CPropertiesAmplifierTabBar *CPropertiesAmplifierTab::myTabBar() const
{
    return qobject_cast<CPropertiesAmplifierTabBar *>(tabBar());
}

void CPropertiesAmplifierTab::createView()
{
    if (m_view)
        return;
    m_view = new CPropertiesAmplifierView(this);
    m_delegate = new CPropertiesAmplifierDelegate(true, this);
    m_model = std::make_unique<CPropertiesAmplifierModel>();
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_model.get());
    setColumns(m_model.get(), m_view);
    setDevicePropertyFilter(QStringLiteral("Default"));
    m_view->initSort();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPropertiesAmplifierTab::selectionChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPropertiesAmplifierTab::onTableSelectionChanged);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, m_view, &CPropertiesAmplifierView::onRowsInserted);
    connect(m_model.get(), &QAbstractItemModel::columnsInserted, m_view, &CPropertiesAmplifierView::onColumnsInserted);
    connect(m_model.get(), &QAbstractItemModel::columnsAboutToBeRemoved, m_view,
            &CPropertiesAmplifierView::onColumnsAboutToBeRemoved);
    // The view's slot is protected: reached by name.
    connect(m_model.get(), SIGNAL(differentValueFlagChanged(int, bool)), m_view,
            SLOT(onDifferentValueFlagChanged(int, bool)), Qt::DirectConnection);
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::changed, this, &CPropertiesAmplifierTab::onClipboardChanged);
}

void CPropertiesAmplifierTab::refreshRows()
{
    if (!m_view)
        return;
    AAmplifierColumnsTab::refreshRows();
    m_view->updateEditorState();
}

// ---- Amplifiers ------------------------------------------------------------------------------

void CPropertiesAmplifierTab::appendAmplifier(const QString &uniqueId)
{
    const int count = m_model->amplifierCount();
    insertAmplifier(uniqueId, count == 0 ? 4 : count + 3);
}

void CPropertiesAmplifierTab::insertAmplifier(const QString &uniqueId, int column)
{
    insertAmplifierAt(uniqueId, column - m_model->firstAmpColumn());
}

// ---- Filter ----------------------------------------------------------------------------------

void CPropertiesAmplifierTab::onFilterChanged(const QString &newFilter)
{
    emit filterChanged(newFilter);
    setDevicePropertyFilter(newFilter);
}

void CPropertiesAmplifierTab::setDevicePropertyFilter(const QString &newFilter)
{
    const quorvel::Gui::CWaitCursor busy;
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
    const QStringList amplifiers = m_model->amplifiers();
    // Every reference goes back under the list it was taken with.
    stopDeviceMonitoring();
    m_monitored.clear();
    m_model->setAmplifers({});
    Controller::AController *controller = CApplication::controller();
    if (const Controller::CPropertyFilter *filter = controller ? controller->propertiesFilter(newFilter) : nullptr) {
        m_monitored = filter->properties();
        m_monitored.sort();
    }
    if (CPropertiesAmplifierTabBar *bar = myTabBar())
        bar->setFilter(newFilter);
    // Monitoring first, so the amplifiers have the new filter's records when the rows are built.
    for (const QString &id : amplifiers)
        startDeviceMonitoring(id);
    m_model->setFilter(newFilter);
    m_model->setAmplifers(amplifiers);
    releaseRefused(amplifiers);
    refreshRows();
    updateTabBarState();
}

// ---- Notifications ---------------------------------------------------------------------------

void CPropertiesAmplifierTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type != DT_Device)
        return;
    removeAmplifier(id.toString());
    updateTabBarState();
}

void CPropertiesAmplifierTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_DeviceProperty && addProperty(id))
        refreshRows();
}

void CPropertiesAmplifierTab::onDataAddedList(DataType type, const QVariantList &ids)
{
    if (type != DT_DeviceProperty)
        return;
    // Each record in its row and cell as it comes; the rows sorted once for the batch.
    bool any = false;
    for (const QVariant &id : ids)
        any = addProperty(id) || any;
    if (any)
        refreshRows();
}

bool CPropertiesAmplifierTab::addProperty(const QVariant &id)
{
    const CDevicePropertyKey key(id.toString());
    const QString device = CDeviceKey(key.deviceId()).toString();
    const int position = m_model->amplifiers().indexOf(device);
    if (position == -1)
        return false;
    m_model->addProperties({ key.toChannelPropertyString() }, device);
    const int column = position + m_model->firstAmpColumn();
    const int row = m_model->rowOfUniqueId(key.toChannelPropertyString());
    if (row != -1) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags);
        record.setUniqueId(QVariant(key.toString()));
        Controller::AController *controller = CApplication::controller();
        if (controller && controller->getRecord(&record, nullptr)) {
            const QModelIndex cell = m_model->index(row, column);
            if (record.isWriteable() && !qobject_cast<CAmplifierPropertiesEditor *>(m_delegate->editorAt(cell)))
                m_view->recreateEditor(cell);
            if (m_view->selectionModel()->isSelected(m_model->index(row, 0)))
                m_view->selectionModel()->select(cell, QItemSelectionModel::Select);
            m_model->checkForDifferentValues(row);
        }
    }
    return true;
}

void CPropertiesAmplifierTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type != DT_DeviceProperty)
        return;
    const CDevicePropertyKey key(id.toString());
    const QString device = CDeviceKey(key.deviceId()).toString();
    if (m_model->amplifiers().contains(device))
        m_model->removeProperties({ key.toChannelPropertyString() }, device);
}

void CPropertiesAmplifierTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    if (m_view)
        m_view->onDataChanged(type, id, changedMembers, extra);
}

// ---- Modes and selection ---------------------------------------------------------------------

void CPropertiesAmplifierTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    AAmplifierColumnsTab::onAppOpModeChanged(oldMode, newMode);
    if (isViewInUse()) {
        updateTabBarState();
        m_view->updateEditorState();
    }
}

void CPropertiesAmplifierTab::onViewInUseChanged(bool inUse)
{
    AAmplifierColumnsTab::onViewInUseChanged(inUse);
    updateTabBarState();
    m_view->updateEditorState();
}

void CPropertiesAmplifierTab::onTableSelectionChanged(const QItemSelection &selection)
{
    Q_UNUSED(selection)
    if (QApplication::clipboard())
        updateTabBarState();
}

void CPropertiesAmplifierTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (table != TID_AmplifierPropertiesComparison)
        return;
    const QList<int> rows = selectedRows();
    for (const QString &amplifier : m_model->amplifiers())
        for (const int row : rows) {
            const CDevicePropertyKey key(QStringLiteral("%1/%2").arg(amplifier, m_model->uniqueId(row)));
            if (key.isValid())
                items.append(QVariant(key.toString()));
        }
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
