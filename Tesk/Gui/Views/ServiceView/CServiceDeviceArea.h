#pragma once
// The service view's left area: interfaces, connected amplifiers and service ports.

#include "Gui/Views/CTabArea.h"

namespace P7742::GUI::Views {

class CDevicesTabConnected;
class CInterfacesTab;
class CServicePortsTab;

class CServiceDeviceArea : public CTabArea
{
    Q_OBJECT

public:
    explicit CServiceDeviceArea(QWidget *parent = nullptr);
    ~CServiceDeviceArea() override;

    CInterfacesTab *interfacesTab() const { return m_interfacesTab; }
    CDevicesTabConnected *devicesTab() const { return m_devicesTab; }
    CServicePortsTab *servicePortsTab() const { return m_servicePortsTab; }

    // The left area never follows the right.
    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) {}
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;

signals:
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

private:
    void connectTabs();
    void disconnectTabs();

    CInterfacesTab *m_interfacesTab = nullptr;     // child
    CDevicesTabConnected *m_devicesTab = nullptr;  // child
    CServicePortsTab *m_servicePortsTab = nullptr; // child
};

} // namespace P7742::GUI::Views
