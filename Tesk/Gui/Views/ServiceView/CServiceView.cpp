// The service view: its areas, the wiring between them, notices and help.
#include "Gui/Views/ServiceView/CServiceView.h"

#include "Gui/Views/ServiceView/CFileDeviceArea.h"
#include "Gui/Views/ServiceView/CRemoteArea.h"
#include "Gui/Views/ServiceView/CServiceDetailsArea.h"
#include "Gui/Views/ServiceView/CServiceDeviceArea.h"

#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesTab.h"
#include "Gui/mainWindow/AppAction.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include <QAction>

#include <QGridLayout>
#include <QHBoxLayout>

namespace P7742::GUI::Views {

namespace {

struct ServiceHelpRow
{
    TableId table;
    const char *page;
};

const ServiceHelpRow kServiceHelp[] = {
    { TID_FirmwareFiles, "/P7742_FirmwareTab.htm" },
    { TID_AmplifierPresets, "/P7742_AmpPresetTab.htm" },
    { TID_AmplifierPropertiesComparison, "/P7742_Amplifiers_PropertiesTab.htm" },
    { TID_ConnectedAmplifiers, "/P7742_Service_AmplifiersTab.htm" },
    { TID_Interfaces, "/P7742_Devices_InterfacesTab.htm" },
    { TID_ServiceProperties, "/P7742_Amplifiers_PropertiesTab.htm" },
    { TID_ServicePorts, "/P7742_ServicePortsTab.htm" },
};

const char *const kServiceGeneralHelp = "/P7742_SystemViews_Service.htm";

} // namespace

CServiceView::CServiceView(QWidget *parent)
    : ASystemViewBase(DataModel::VT_ServiceView, parent)
{
    setupUi();
    const TableId shown = m_deviceArea->currentTableId();
    m_detailsArea->onExternalCurrentTabChanged(shown);
    m_remoteArea->onExternalCurrentTabChanged(shown);
    connect(m_deviceArea, &CServiceDeviceArea::selectionChanged, this, &CServiceView::onSelectionChanged);
    connect(m_detailsArea, &CServiceDetailsArea::selectionChanged, this, &CServiceView::onSelectionChanged);
    connect(m_deviceArea, &CTabArea::currentTableIdChanged, this, &CServiceView::onCurrentTableIdChanged);
    connect(m_detailsArea, &CTabArea::currentTableIdChanged, this, &CServiceView::onCurrentTableIdChanged);
    m_deviceArea->setCurrentTableId(TID_Interfaces);
    m_detailsArea->setCurrentTableId(TID_ServiceProperties);
    connect(m_detailsArea->propertiesTab(), &Tabs::PropertiesTab::CPropertiesTab::comparisonCommandsChanged, this,
            [this] {
                if (isActive())
                    updateViewActions();
            });
}

void CServiceView::updateViewActions()
{
    ASystemViewBase::updateViewActions();
    const Tabs::PropertiesTab::CPropertiesAmplifierTab *comparison = m_detailsArea->propertiesTab()->comparison();
    CMainWindow *window = GetMainWindow();
    if (QAction *copy = window ? window->action(AA_Copy) : nullptr)
        copy->setEnabled(comparison && comparison->canCopy());
    if (QAction *paste = window ? window->action(AA_Paste) : nullptr)
        paste->setEnabled(comparison && comparison->canPaste());
}

void CServiceView::onActionCopy()
{
    if (Tabs::PropertiesTab::CPropertiesAmplifierTab *comparison = m_detailsArea->propertiesTab()->comparison())
        comparison->copyAction()->trigger();
}

void CServiceView::onActionPaste()
{
    if (Tabs::PropertiesTab::CPropertiesAmplifierTab *comparison = m_detailsArea->propertiesTab()->comparison())
        comparison->pasteAction()->trigger();
}

void CServiceView::setupUi()
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setRowStretch(0, 1);
    m_contentLayout->setRowStretch(1, 8);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 1);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    viewContent()->setLayout(m_contentLayout);
    auto *top = new QHBoxLayout;
    m_remoteArea = new ServiceView::CRemoteArea;
    m_fileDeviceArea = new CFileDeviceArea;
    top->addWidget(m_remoteArea);
    top->addWidget(m_fileDeviceArea);
    top->addStretch(1);
    m_contentLayout->addLayout(top, 0, 0);
    m_deviceArea = new CServiceDeviceArea;
    m_contentLayout->addWidget(m_deviceArea, 1, 0);
    m_detailsArea = new CServiceDetailsArea;
    m_contentLayout->addWidget(m_detailsArea, 1, 1);
}

void CServiceView::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_deviceArea->tableIds().contains(table))
        m_deviceArea->selectedItems(items, table);
    if (m_detailsArea->tableIds().contains(table))
        m_detailsArea->selectedItems(items, table);
}

QString CServiceView::helpPage(TableId table)
{
    for (const ServiceHelpRow &row : kServiceHelp) {
        if (row.table == table)
            return QString::fromLatin1(row.page);
    }
    return QString::fromLatin1(kServiceGeneralHelp);
}

void CServiceView::onActionHelp()
{
    CTabArea *area = CTabArea::areaUnderCursor({ m_deviceArea, m_detailsArea });
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(helpPage(area ? area->currentTableId() : TID_None));
}

void CServiceView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CServiceView::onCurrentTableIdChanged(TableId table)
{
    QList<QVariant> items;
    m_deviceArea->selectedItems(items, table);
    m_remoteArea->onExternalCurrentTabChanged(table);
    m_remoteArea->onExternalSelectionChanged(items, table);
    m_fileDeviceArea->onExternalCurrentTabChanged(table);
    m_fileDeviceArea->onExternalSelectionChanged(items, table);
    if (sender() != m_deviceArea) {
        m_deviceArea->onExternalCurrentTabChanged(table);
        m_deviceArea->onExternalSelectionChanged(items, table);
    }
    if (sender() != m_detailsArea) {
        m_detailsArea->onExternalCurrentTabChanged(table);
        m_detailsArea->onExternalSelectionChanged(items, table);
    }
}

void CServiceView::onSelectionChanged(const QList<QVariant> &items, TableId table)
{
    m_remoteArea->onExternalSelectionChanged(items, table);
    m_fileDeviceArea->onExternalSelectionChanged(items, table);
    if (sender() != m_deviceArea)
        m_deviceArea->onExternalSelectionChanged(items, table);
    if (sender() != m_detailsArea)
        m_detailsArea->onExternalSelectionChanged(items, table);
}

void CServiceView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    m_remoteArea->onAppOpModeChanged(oldMode, newMode);
    m_fileDeviceArea->onAppOpModeChanged(oldMode, newMode);
    m_deviceArea->onAppOpModeChanged(oldMode, newMode);
    m_detailsArea->onAppOpModeChanged(oldMode, newMode);
}

void CServiceView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    m_remoteArea->onAppOnlineModeChanged(oldMode, newMode);
    m_fileDeviceArea->onAppOnlineModeChanged(oldMode, newMode);
    m_deviceArea->onAppOnlineModeChanged(oldMode, newMode);
    m_detailsArea->onAppOnlineModeChanged(oldMode, newMode);
}

void CServiceView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_remoteArea->onDataAboutToBeRemoved(type, id, extra);
    m_fileDeviceArea->onDataAboutToBeRemoved(type, id, extra);
    m_deviceArea->onDataAboutToBeRemoved(type, id, extra);
    m_detailsArea->onDataAboutToBeRemoved(type, id, extra);
}

void CServiceView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    m_remoteArea->onDataAdded(type, id, extra);
    m_fileDeviceArea->onDataAdded(type, id, extra);
    m_deviceArea->onDataAdded(type, id, extra);
    m_detailsArea->onDataAdded(type, id, extra);
}

void CServiceView::onDataAddedList(DataType type, const QVariantList &ids)
{
    // The remote and file areas take their notices one at a time; the tab areas the batch.
    for (const QVariant &id : ids) {
        m_remoteArea->onDataAdded(type, id, QVariant());
        m_fileDeviceArea->onDataAdded(type, id, QVariant());
    }
    m_deviceArea->onDataAddedList(type, ids);
    m_detailsArea->onDataAddedList(type, ids);
}

void CServiceView::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids) {
        ASystemViewBase::onDataChanged(type, id, changedMembers, QVariant());
        m_remoteArea->onDataChanged(type, id, changedMembers, QVariant());
        m_fileDeviceArea->onDataChanged(type, id, changedMembers, QVariant());
    }
    m_deviceArea->onDataChangedList(type, ids, changedMembers);
    m_detailsArea->onDataChangedList(type, ids, changedMembers);
}

void CServiceView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    m_remoteArea->onDataChanged(type, id, changedMembers, extra);
    m_fileDeviceArea->onDataChanged(type, id, changedMembers, extra);
    m_deviceArea->onDataChanged(type, id, changedMembers, extra);
    m_detailsArea->onDataChanged(type, id, changedMembers, extra);
}

void CServiceView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_remoteArea->onDataRemoved(type, id, extra);
    m_fileDeviceArea->onDataRemoved(type, id, extra);
    m_deviceArea->onDataRemoved(type, id, extra);
    m_detailsArea->onDataRemoved(type, id, extra);
}

void CServiceView::onViewInUseChanged(bool inUse)
{
    m_remoteArea->onViewInUseChanged(inUse);
    m_fileDeviceArea->onViewInUseChanged(inUse);
    m_deviceArea->onViewInUseChanged(inUse);
    m_detailsArea->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views
