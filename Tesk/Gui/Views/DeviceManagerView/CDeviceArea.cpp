// The device area: its three tabs, their relays and the switch of list editing.
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"

#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "Gui/Views/Tabs/CDevicesTabUnassigned.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"

namespace P7742::GUI::Views {

using Tabs::ChannelsTabs::CChannelsTab;

CDeviceArea::CDeviceArea(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *editModel)
    : CTabArea(parent)
{
    setupUi(editModel);
    connectTabs();
}

CDeviceArea::~CDeviceArea()
{
    disconnectTabs();
}

void CDeviceArea::setupUi(DeviceTable::CDevicesTableModelTempEdit *editModel)
{
    m_interfacesTab = new CInterfacesTab(this);
    m_devicesStacker = new CTabWidgetStacker(nullptr, this);
    insertLists(editModel, editModel != nullptr);
    m_channelsTab = new CChannelsTab(this, editModel ? CChannelsTab::RP_WhenNeeded : CChannelsTab::RP_AtOnce);
    m_channelsTab->showChannelClear(true);
    m_channelsTab->showChannelTVClear(true);
    addTab(m_interfacesTab, tr("Interfaces"));
    addTab(m_devicesStacker, tr("Amplifiers"));
    addTab(m_channelsTab, tr("Channels"));
}

void CDeviceArea::connectTabs()
{
    connect(m_interfacesTab, &CInterfacesTab::selectionChanged, this, &CDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_devicesStacker, &CTabWidgetStacker::currentTableIdChanged, this, &CTabArea::currentTableIdChanged);
    connect(m_devicesStacker, &CTabWidgetStacker::selectionChanged, this, &CDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_channelsTab, &CChannelsTab::selectionChanged, this, &CDeviceArea::selectionChanged,
            Qt::DirectConnection);
}

void CDeviceArea::disconnectTabs()
{
    disconnect(m_interfacesTab, nullptr, this, nullptr);
    disconnect(m_devicesStacker, nullptr, this, nullptr);
    disconnect(m_channelsTab, nullptr, this, nullptr);
}

void CDeviceArea::connectLists(CDevicesTabInProject *inProject, CDevicesTabUnassigned *unassigned)
{
    connect(inProject, &CDevicesTabInProject::deviceListEditButtonClicked, this,
            &CDeviceArea::deviceListEditButtonClicked);
    connect(unassigned, &CDevicesTabUnassigned::detectedDevicesCountChanged, inProject,
            &CDevicesTabInProject::onAdditionalDevicesCountChanged);
    inProject->onAdditionalDevicesCountChanged(unassigned->deviceCount());
}

CDevicesTabInProject *CDeviceArea::inProjectList() const
{
    const QList<ATabWidgetContent *> lists = m_devicesStacker->stackedWidgets(TID_AmplifiersInProject);
    return lists.isEmpty() ? nullptr : qobject_cast<CDevicesTabInProject *>(lists.first());
}

CDevicesTabUnassigned *CDeviceArea::unassignedList() const
{
    const QList<ATabWidgetContent *> lists = m_devicesStacker->stackedWidgets(TID_UnassignedAmplifiers);
    return lists.isEmpty() ? nullptr : qobject_cast<CDevicesTabUnassigned *>(lists.first());
}

void CDeviceArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    m_channelsTab->onExternalSelectionChanged(items, table);
}

bool CDeviceArea::deviceListEditingEnabled() const
{
    const CDevicesTabInProject *inProject = inProjectList();
    const CDevicesTabUnassigned *unassigned = unassignedList();
    return inProject && unassigned && inProject->deviceListEditingEnabled() && unassigned->deviceListEditingEnabled();
}

void CDeviceArea::setDeviceListEditingEnabled(bool enabled, DeviceTable::CDevicesTableModel *model)
{
    if (CDevicesTabInProject *inProject = inProjectList())
        inProject->setDeviceListEditButtonChecked(enabled);
    if (enabled == deviceListEditingEnabled())
        return;
    delete m_devicesStacker->takeWidget(TID_AmplifiersInProject);
    delete m_devicesStacker->takeWidget(TID_UnassignedAmplifiers);
    insertLists(qobject_cast<DeviceTable::CDevicesTableModelTempEdit *>(model), enabled);
}

void CDeviceArea::insertLists(DeviceTable::CDevicesTableModelTempEdit *editModel, bool enabled)
{
    auto *inProject = new CDevicesTabInProject(this, editModel);
    m_devicesStacker->insertWidget(inProject, 0);
    inProject->setDeviceListEditingEnabled(enabled);
    auto *unassigned = new CDevicesTabUnassigned(this, editModel);
    m_devicesStacker->insertWidget(unassigned, 1);
    unassigned->setDeviceListEditingEnabled(enabled);
    inProject->setDeviceListEditButtonChecked(enabled);
    connectLists(inProject, unassigned);
}

template<class Function> void CDeviceArea::forEachContent(Function f)
{
    for (ATabWidgetContent *content : { static_cast<ATabWidgetContent *>(m_interfacesTab),
                                        static_cast<ATabWidgetContent *>(m_devicesStacker),
                                        static_cast<ATabWidgetContent *>(m_channelsTab) }) {
        if (content)
            f(content);
    }
}

void CDeviceArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    forEachContent([&](ATabWidgetContent *content) { content->onAppOpModeChanged(oldMode, newMode); });
}

void CDeviceArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    forEachContent([&](ATabWidgetContent *content) { content->onAppOnlineModeChanged(oldMode, newMode); });
}

void CDeviceArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataAboutToBeRemoved(type, id, extra); });
}

void CDeviceArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataAdded(type, id, extra); });
}

void CDeviceArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataChanged(type, id, changedMembers, extra); });
}

void CDeviceArea::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataChangedList(type, ids, changedMembers); });
}

void CDeviceArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataRemoved(type, id, extra); });
}

} // namespace P7742::GUI::Views
