#pragma once

// CDevicesTabInProject: the project's amplifier list (TableId 5). Normal: the device manager's
// list over a model of its own, "Edit amps" usable. Device-list editing: on the edit dialog's
// temporary model, adding (a new Tovan, or a copy of the last selected amplifier at the next
// free remote id) and deleting change only that model.

#include "CDevicesTabBase.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarInProject;

class CDevicesTabInProject : public CDevicesTabBase
{
    Q_OBJECT

public:
    // editModel: the edit dialog's temporary model (not owned), or null for a model of its own.
    CDevicesTabInProject(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *editModel);

    P7742::GUI::TableId currentTableId() const override { return P7742::GUI::TID_AmplifiersInProject; }

    bool deviceListEditingEnabled() const { return m_editing; }
    void setDeviceListEditingEnabled(bool enabled);
    // Without a signal.
    void setDeviceListEditButtonChecked(bool checked);
    bool deviceListEditButtonChecked() const;
    int additionalDevicesCount() const { return m_additional; }
    CDevicesTabBarInProject *bar() const;

public slots:
    void onAdditionalDevicesCountChanged(int count);

signals:
    void additionalDevicesCountChanged(int count);
    void deviceListEditButtonClicked(bool checked);

protected slots:
    void onTabBarDevicesAddClicked();
    void onTabBarDevicesDeleteClicked();
    void onTabBarDevicesListEditClicked(bool checked);

protected:
    void createTabBar();
    bool createTable() override;
    QVector<int> fillOrderArrays() override;
    DeviceVerdict filterDevice(const QString &id) override;
    QStringList propertiesForMonitoring() override;
    void setDefaultColumnSize() override;
    void updateButtonsState() override;
    void updateDetectedDevicesCount() override;

private:
    void showAddError(const QString &text);

    DeviceTable::CDevicesTableModelTempEdit *m_editModel;
    int m_additional = -1;
    bool m_editing = false;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
