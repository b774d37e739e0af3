#pragma once

// CDevicesTabBarInProject: the bar of the project's amplifier list: the project's and the
// additionally detected counts, "Edit amps", add and delete.

#include "Gui/Views/CTabBar.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicesTabBarInProject : public CTabBar
{
    Q_OBJECT

public:
    explicit CDevicesTabBarInProject(QWidget *parent = nullptr);

    void retranslateUi();
    // Without a signal; the tooltip follows.
    void setDevicesListEditChecked(bool checked);
    bool devicesListEditChecked() const;
    void enableDevicesAdd(bool enabled);
    void enableDevicesDelete(bool enabled);
    void enableDevicesListEdit(bool enabled);

    QLabel *countLabel() const { return m_countLabel; }
    QLabel *additionalLabel() const { return m_additionalLabel; }
    QPushButton *editButton() const;
    QPushButton *addButton() const;
    QPushButton *deleteButton() const;

public slots:
    void setDetectedDevicesCount(int count);
    void setAdditionalDevicesCount(int count);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;

signals:
    void devicesAddClicked();
    void devicesDeleteClicked();
    void devicesListEditClicked(bool checked);

private:
    QLabel *m_countLabel;                    // child
    QLabel *m_additionalLabel;               // child
    quorvel::Gui::CPushButton *m_editButton; // child
    quorvel::Gui::CPushButton *m_addButton;  // child
    quorvel::Gui::CPushButton *m_deleteButton; // child
    int m_count = -1;
    int m_additional = -1;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
