#pragma once

// CDevicesTabBarConnected: the bar of the service view's amplifier list: the count,
// "Service..." (Service and Developer access levels only), "Reset" and "Scan".

#include "ADevicesTabBarScan.h"

class QLabel;
class QPushButton;

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarConnected : public ADevicesTabBarScan
{
    Q_OBJECT

public:
    explicit CDevicesTabBarConnected(QWidget *parent = nullptr);

    // Unless onlyResetTooltip, every text; the reset button's tooltip in every case.
    void retranslateUi(bool onlyResetTooltip);
    // A text replaces the reset button's tooltip; null restores the default.
    void setDevicesResetTooltip(const QString *tooltip);
    bool devicesServiceVisible() const;
    void setDevicesServiceVisible(bool visible);
    void enableDevicesReset(bool enabled);
    void enableDevicesService(bool enabled);

    QLabel *countLabel() const { return m_countLabel; }
    QPushButton *serviceButton() const;
    QPushButton *resetButton() const;

public slots:
    void setDetectedDevicesCount(int count);

signals:
    void devicesResetClicked();
    void devicesServiceClicked();

private:
    QLabel *m_countLabel;                       // child
    quorvel::Gui::CPushButton *m_serviceButton; // child
    quorvel::Gui::CPushButton *m_resetButton;   // child
    int m_count = -1;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
