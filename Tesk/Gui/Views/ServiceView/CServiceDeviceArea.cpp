// The service view's left area: its tabs and their relays.
#include "Gui/Views/ServiceView/CServiceDeviceArea.h"

#include "Gui/Views/Tabs/CDevicesTabConnected.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/Tabs/ServicePortsTab/CServicePortsTab.h"

namespace P7742::GUI::Views {

CServiceDeviceArea::CServiceDeviceArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_interfacesTab = new CInterfacesTab(this);
    m_devicesTab = new CDevicesTabConnected(this);
    m_servicePortsTab = new Tabs::ServicePortsTab::CServicePortsTab(this);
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
    connect(m_interfacesTab, &CInterfacesTab::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_devicesTab, &Tabs::DevicesTabs::CDevicesTabBase::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_servicePortsTab, &Tabs::ServicePortsTab::CServicePortsTab::selectionChanged, this, &CServiceDeviceArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_devicesTab, &Tabs::DevicesTabs::CDevicesTabBase::currentTableIdChanged, this, &CTabArea::currentTableIdChanged);
}

void CServiceDeviceArea::disconnectTabs()
{
    for (QObject *tab : { static_cast<QObject *>(m_interfacesTab), static_cast<QObject *>(m_devicesTab),
                          static_cast<QObject *>(m_servicePortsTab) })
        disconnect(tab, nullptr, this, nullptr);
}

} // namespace P7742::GUI::Views
