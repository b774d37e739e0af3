#pragma once

// CDevicesTabConnected: the service view's amplifier list (TableId 7): every found or
// connected amplifier and those read from a device file, with "Service...", Reset and Scan.

#include "CDevicesTabBase.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarConnected;

class CDevicesTabConnected : public CDevicesTabBase
{
    Q_OBJECT

public:
    explicit CDevicesTabConnected(QWidget *parent);

    P7742::GUI::TableId currentTableId() const override { return P7742::GUI::TID_ConnectedAmplifiers; }
    CDevicesTabBarConnected *bar() const;

public slots:
    void onServiceAccessModeChanged(bool mode);

protected slots:
    void onTabBarDevicesResetClicked();
    void onTabBarDevicesScanClicked();
    void onTabBarDevicesServiceClicked();

protected:
    void createTabBar();
    bool createTable() override;
    QVector<int> fillOrderArrays() override;
    DeviceVerdict filterDevice(const QString &id) override;
    QStringList propertiesForMonitoring() override;
    void setDefaultColumnSize() override;
    void updateButtonsState() override;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
