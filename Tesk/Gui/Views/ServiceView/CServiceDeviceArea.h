#pragma once
// The service view's left area: interfaces, connected amplifiers and service ports.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {
class CDevicesTabConnected;
}

namespace P7742::GUI::Views {

using Tabs::DevicesTabs::CDevicesTabConnected;
namespace Tabs::InterfacesTab {
class CInterfacesTab;
}
using Tabs::InterfacesTab::CInterfacesTab;
namespace Tabs::ServicePortsTab {
class CServicePortsTab;
}

class CServiceDeviceArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CServiceDeviceArea(QWidget *parent = nullptr);
    ~CServiceDeviceArea() override;

    CInterfacesTab *interfacesTab() const { return m_interfacesTab; }
    CDevicesTabConnected *devicesTab() const { return m_devicesTab; }
    Tabs::ServicePortsTab::CServicePortsTab *servicePortsTab() const { return m_servicePortsTab; }

    // The left area never follows the right.
    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) {}
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}


signals:
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

private:
    void connectTabs();
    void disconnectTabs();

    CInterfacesTab *m_interfacesTab = nullptr;     // child
    CDevicesTabConnected *m_devicesTab = nullptr;  // child
    Tabs::ServicePortsTab::CServicePortsTab *m_servicePortsTab = nullptr; // child
};

} // namespace P7742::GUI::Views
