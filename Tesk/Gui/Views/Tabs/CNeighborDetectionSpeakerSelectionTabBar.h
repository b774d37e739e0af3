#pragma once
// CNeighborDetectionSpeakerSelectionTabBar: the array verification's bar: the user hint and
// the start button.

#include "Controller/AGuiInterface.h"
#include "Gui/Views/CTabBar.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CNeighborDetectionSpeakerSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CNeighborDetectionSpeakerSelectionTabBar(QWidget *parent = nullptr);
    ~CNeighborDetectionSpeakerSelectionTabBar() override;

    void setNeighborButtonEnabled(bool enable);
    // The hint line: replaced only by another text.
    void setUserHint(const QString &text, Controller::AGuiInterface::MessageType type);

    QPushButton *neighborButton() const { return m_button; }
    quorvel::Gui::CLabel *userHint() const { return m_userHintText; }
    QLabel *userHintIcon() const { return m_userHintIcon; }

signals:
    void neighborDetectionClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    QLabel *m_userHintIcon = nullptr;               // child
    quorvel::Gui::CLabel *m_userHintText = nullptr; // child
    QPushButton *m_button = nullptr;                // child
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
