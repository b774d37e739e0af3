#pragma once

// CDevicesTabUnassigned: the amplifiers detected on the networks but not in the project
// (TableId 6). Normal: Reset and Scan; device-list editing: the devices outside the edited
// project, "Add to project" moves the selected ones into it.

#include "CDevicesTabBase.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarUnassigned;

class CDevicesTabUnassigned : public CDevicesTabBase
{
    Q_OBJECT

public:
    // editModel: the edit dialog's temporary model (not owned), or null.
    CDevicesTabUnassigned(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *editModel);

    P7742::GUI::TableId currentTableId() const override { return P7742::GUI::TID_UnassignedAmplifiers; }

    bool deviceListEditingEnabled() const { return m_editing; }
    // Updates the buttons also when the flag stays.
    void setDeviceListEditingEnabled(bool enabled);
    CDevicesTabBarUnassigned *bar() const;

protected slots:
    void onTabBarDevicesAddClicked();
    void onTabBarDevicesResetClicked();
    void onTabBarDevicesScanClicked();

protected:
    void createTabBar();
    bool createTable() override;
    QVector<int> fillOrderArrays() override;
    DeviceVerdict filterDevice(const QString &id) override;
    QStringList propertiesForMonitoring() override;
    void setDefaultColumnSize() override;
    void updateButtonsState() override;

private:
    // The bar's notice naming the selected amplifiers that are not connected (none: cleared).
    void showNotConnected(const QStringList &remIds,
                          const QVector<quorvel::RemLib::DeviceConnectFailure> &reasons);
    // The short text of a reason ("the connection was refused"); empty when none is known.
    static QString reasonText(quorvel::RemLib::DeviceConnectFailure reason);
    // The tool tip's lines of the known reasons, each with the remote ids it holds back.
    static QString reasonLines(const QStringList &remIds,
                               const QVector<quorvel::RemLib::DeviceConnectFailure> &reasons);
    DeviceTable::CDevicesTableModelTempEdit *m_editModel;
    bool m_editing = false;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
