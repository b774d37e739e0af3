#pragma once

// CDevicesTabBarUnassigned: the bar of the detected amplifiers outside the project: their
// count, "Add to project", "Reset" and "Scan".

#include "ADevicesTabBarScan.h"

class QLabel;
class QPushButton;

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarUnassigned : public ADevicesTabBarScan
{
    Q_OBJECT

public:
    explicit CDevicesTabBarUnassigned(QWidget *parent = nullptr);

    void retranslateUi();
    void enableDevicesAdd(bool enabled);
    void enableDevicesReset(bool enabled);
    // The line beside the count that says why the selection cannot be added, with its
    // reason as tool tip; empty texts clear it.
    void setAddNotice(const QString &text, const QString &reason);
    QLabel *noticeLabel() const { return m_secondLabel; }

    QLabel *countLabel() const { return m_countLabel; }
    QPushButton *addButton() const;
    QPushButton *resetButton() const;

public slots:
    void setDetectedDevicesCount(int count);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;

signals:
    void devicesAddClicked();
    void devicesResetClicked();

private:
    QLabel *m_countLabel;                     // child
    QLabel *m_secondLabel;                    // child
    quorvel::Gui::CPushButton *m_addButton;   // child
    quorvel::Gui::CPushButton *m_resetButton; // child
    int m_count = -1;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
