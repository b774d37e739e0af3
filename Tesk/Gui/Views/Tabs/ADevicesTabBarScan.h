#pragma once

// ADevicesTabBarScan: the bar of an amplifier list with a Scan button: while a device scan
// runs the button shows its turning loading arrow and swallows presses, double clicks, Space
// and keypad Enter, so that no second scan starts.

#include "Gui/Views/CTabBar.h"

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class ADevicesTabBarScan : public CTabBar
{
    Q_OBJECT

public:
    // Milliseconds per turn of the loading arrow.
    static constexpr int kArrowTurnMs = 1500;

    quorvel::Gui::CPushButton *scanButton() const { return m_scanButton; }
    bool scanRunning() const { return m_scanRunning; }
    void enableDevicesScan(bool enabled);

public slots:
    void onDeviceScanStarted(int identType);
    void onDeviceScanFinished(int identType);

signals:
    void devicesScanClicked();

protected:
    explicit ADevicesTabBarScan(QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    quorvel::Gui::CPushButton *m_scanButton; // child
    bool m_scanRunning = false;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
