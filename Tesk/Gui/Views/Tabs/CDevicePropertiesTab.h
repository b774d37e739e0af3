#pragma once
// The editable properties tab of the device-list edit dialog's details area (TableId 28): it
// shows the amplifiers selected in the in-project list on a device properties page of their
// model, decides what may be edited and hands every edit to its host as one device record per
// selected amplifier. It reads the amplifiers through its host too (deviceData,
// deviceModelEditable, both answered at once), never through the controller.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include "dataTypes/DeviceType.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
}

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class ADevicePropertiesPage;

class CDevicePropertiesTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;

    // The device record members the tab exchanges: name, model, input mode, output mode, remote id.
    static constexpr quint64 kDeviceMembers = 0x4C081000;

    explicit CDevicePropertiesTab(QWidget *parent = nullptr);
    ~CDevicePropertiesTab() override;

    ADevicePropertiesPage *currentViewContent() const;
    P7742::GUI::TableId shownTableId() const { return m_tableId; }
    const QList<QVariant> &selectedIds() const { return m_selectedIds; }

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
    // The receiver fills the members named in the record's mask for the device; a device it
    // cannot describe keeps the invalid remote id. The tab owns the record.
    void deviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void deviceModelEditable(const QVariant &id, bool &editable);
    // One change, only the changed member valid. The receiver owns rec and deletes it.
    void setDeviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onTryAction(quorvel::Gui::CRemoteActionData &data);

protected:
    void setupUi();
    void clear();
    // Keeps the current page when it supports the type, else replaces it by one for the type.
    void createPage(DeviceType type);
    void recreateContent(const QList<QVariant> &selection, P7742::GUI::TableId table);

private:
    // The default page with every editing switch off.
    void showNothingEditable();
    // The page without an amplifier: no name, id, model or modes.
    void showEmptyPage();

    P7742::GUI::TableId m_tableId = P7742::GUI::TID_None;
    QList<QVariant> m_selectedIds;
    std::unique_ptr<ADetailsViewDefinition> m_viewDefinition;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
