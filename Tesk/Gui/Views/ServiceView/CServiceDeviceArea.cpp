// The service view's left area: its tabs and their relays.
#include "Gui/Views/ServiceView/CServiceDeviceArea.h"

#include "Gui/StandIns/CDeviceTabs.h"
#include "Gui/StandIns/CServiceTabs.h"

namespace P7742::GUI::Views {

CServiceDeviceArea::CServiceDeviceArea(QWidget *parent)
    : CTabArea(parent)
{
    m_interfacesTab = new CInterfacesTab(this);
    m_devicesTab = new CDevicesTabConnected(this);
    m_servicePortsTab = new CServicePortsTab(this);
    addTab(m_interfacesTab, tr("Interfaces"));
    addTab(m_devicesTab, tr("Amplifiers"));
    addTab(m_servicePortsTab, tr("Service ports"));
    connectTabs();
}

CServiceDeviceArea::~CServiceDeviceArea()
{
    disconnectTabs();
}

void CServiceDeviceArea::connectTabs()
{
    connect(m_interfacesTab, &CStandInTab::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_devicesTab, &CStandInTab::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_servicePortsTab, &CStandInTab::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_devicesTab, &CDevicesTabBase::currentTableIdChanged, this, &CTabArea::currentTableIdChanged);
}

void CServiceDeviceArea::disconnectTabs()
{
    for (QObject *tab : { static_cast<QObject *>(m_interfacesTab), static_cast<QObject *>(m_devicesTab),
                          static_cast<QObject *>(m_servicePortsTab) })
        disconnect(tab, nullptr, this, nullptr);
}

void CServiceDeviceArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    for (ATabWidgetContent *tab : contents())
        tab->onAppOpModeChanged(oldMode, newMode);
}

void CServiceDeviceArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                ApplicationOnlineOperationMode newMode)
{
    for (ATabWidgetContent *tab : contents())
        tab->onAppOnlineModeChanged(oldMode, newMode);
}

void CServiceDeviceArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataAboutToBeRemoved(type, id, extra);
}

void CServiceDeviceArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataAdded(type, id, extra);
}

void CServiceDeviceArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataChanged(type, id, changedMembers, extra);
}

void CServiceDeviceArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataRemoved(type, id, extra);
}

} // namespace P7742::GUI::Views
