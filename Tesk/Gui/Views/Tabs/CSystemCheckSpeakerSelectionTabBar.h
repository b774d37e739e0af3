#pragma once
// CSystemCheckSpeakerSelectionTabBar: the calibration tab's bar: the user hint, Calibrate,
// Check, Print report and the impedance display toggle.

#include "Controller/AGuiInterface.h"
#include "Gui/Views/CTabBar.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CSystemCheckSpeakerSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CSystemCheckSpeakerSelectionTabBar(QWidget *parent = nullptr);
    ~CSystemCheckSpeakerSelectionTabBar() override;

    void setCalibrateButtonEnabled(bool enable);
    void setCheckButtonEnabled(bool enable);
    void setReportButtonEnabled(bool enable);
    void setToggleDisplayModeButtonEnabled(bool enable);
    // The hint line: replaced only by another text.
    void setUserHint(const QString &text, Controller::AGuiInterface::MessageType type);

    QPushButton *calibrateButton() const { return m_calibrate; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *reportButton() const { return m_report; }
    QPushButton *toggleButton() const { return m_toggle; }
    quorvel::Gui::CLabel *userHint() const { return m_userHintText; }
    QLabel *userHintIcon() const { return m_userHintIcon; }

signals:
    void calibrateClicked();
    void checkClicked();
    void reportClicked();
    void toggleDisplayModeClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    QPushButton *addButton(const QString &text, const QString &toolTip, int width);

    QLabel *m_userHintIcon = nullptr;               // child
    quorvel::Gui::CLabel *m_userHintText = nullptr; // child
    QPushButton *m_calibrate = nullptr;             // child
    QPushButton *m_check = nullptr;                 // child
    QPushButton *m_report = nullptr;                // child
    QPushButton *m_toggle = nullptr;                // child
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
