#pragma once
// The properties tab of the device manager outside device-list editing (TableId 29): the
// disabled device properties page, whose notice follows the selection, the modes and the
// amplifiers' status.

#include "Gui/Views/ATabWidgetExternalSelection.h"
#include "Gui/Views/CBurstTask.h"

#include <memory>

namespace P7742::GUI {
class ADetailsViewDefinition;
}

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicePropertiesDisabledPage;

class CDevicePropertiesDisabledTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CDevicePropertiesDisabledTab(QWidget *parent = nullptr);
    ~CDevicePropertiesDisabledTab() override;

    CDevicePropertiesDisabledPage *page() const { return m_page; }

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override;
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

private:
    // The notice for the host's current table and selection.
    void refreshNotice();

    std::unique_ptr<ADetailsViewDefinition> m_viewDefinition;
    CDevicePropertiesDisabledPage *m_page = nullptr; // child
    // Each notice reads the host's whole selection: amplifiers whose status changes during the
    // controller's progress (a device list taken into the project) are refreshed once, after it.
    CBurstTask m_burstRefresh;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
