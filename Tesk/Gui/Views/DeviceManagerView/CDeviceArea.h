#pragma once
// The left area of the device manager and of the device-list edit dialog: the interfaces,
// the two amplifier lists in one stacker, and the channels.

#include "Gui/Views/CTabArea.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {
class CDevicesTabInProject;
class CDevicesTabUnassigned;
} // namespace P7742::GUI::Views::Tabs::DevicesTabs

namespace P7742::GUI::Views {

namespace Tabs::InterfacesTab {
class CInterfacesTab;
}
using Tabs::InterfacesTab::CInterfacesTab;
using Tabs::DevicesTabs::CDevicesTabInProject;
using Tabs::DevicesTabs::CDevicesTabUnassigned;
class CTabWidgetStacker;

namespace Tabs::ChannelsTabs {
class CChannelsTab;
}

namespace DeviceTable {
class CDevicesTableModel;
class CDevicesTableModelTempEdit;
}

class CDeviceArea : public CTabArea
{
    Q_OBJECT

public:
    // editModel: the device-list edit dialog's temporary model (not owned), on which both
    // amplifier lists are made editing from the start; the channels tab, which the dialog
    // does not offer, then makes its rows only if it is ever shown or comes in use. Null:
    // the device manager's area, its lists on models of their own.
    explicit CDeviceArea(QWidget *parent = nullptr, DeviceTable::CDevicesTableModelTempEdit *editModel = nullptr);
    ~CDeviceArea() override;

    CInterfacesTab *interfacesTab() const { return m_interfacesTab; }
    CTabWidgetStacker *devicesStacker() const { return m_devicesStacker; }
    Tabs::ChannelsTabs::CChannelsTab *channelsTab() const { return m_channelsTab; }
    // The stacker's first list serving the table, or null.
    CDevicesTabInProject *inProjectList() const;
    CDevicesTabUnassigned *unassignedList() const;

    // Passed to the channels tab, which follows channel selections of other views.
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

    // True when both amplifier lists edit; false when either is missing.
    bool deviceListEditingEnabled() const;
    // Sets the edit button; a change of state rebuilds both lists on model (a temporary edit
    // model, else none).
    void setDeviceListEditingEnabled(bool enabled, DeviceTable::CDevicesTableModel *model);

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;

signals:
    void selectionChanged(const QList<QVariant> &newItems, P7742::GUI::TableId tableId);
    void deviceListEditButtonClicked(bool checked);

private:
    void setupUi(DeviceTable::CDevicesTableModelTempEdit *editModel);
    // Makes both lists on editModel (null: their own models), editing as enabled says, into
    // the stacker.
    void insertLists(DeviceTable::CDevicesTableModelTempEdit *editModel, bool enabled);
    void connectTabs();
    void disconnectTabs();
    // The lists' own connections and the seeded count of further detected amplifiers.
    void connectLists(CDevicesTabInProject *inProject, CDevicesTabUnassigned *unassigned);
    // Calls f on each present content, interfaces, stacker, channels.
    template<class Function> void forEachContent(Function f);

    CInterfacesTab *m_interfacesTab = nullptr;     // child
    CTabWidgetStacker *m_devicesStacker = nullptr; // child
    Tabs::ChannelsTabs::CChannelsTab *m_channelsTab = nullptr;         // child
};

} // namespace P7742::GUI::Views
