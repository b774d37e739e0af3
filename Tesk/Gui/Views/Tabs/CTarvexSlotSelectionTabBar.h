#pragma once
// CTarvexSlotSelectionTabBar: the bar of the Tarvex slots: the user hint and "Send selected
// slot data".

#include "Controller/AGuiInterface.h"
#include "Gui/Views/CTabBar.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::Views::Tabs::TarvexTabs {

class CTarvexSlotSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CTarvexSlotSelectionTabBar(QWidget *parent = nullptr);
    ~CTarvexSlotSelectionTabBar() override;

    void enableSend(bool enable);
    // The hint line: replaced only by another text.
    void setUserHint(const QString &text, Controller::AGuiInterface::MessageType type);

    QPushButton *sendButton() const { return m_sendButton; }
    quorvel::Gui::CLabel *userHint() const { return m_userHintText; }
    QLabel *userHintIcon() const { return m_userHintIcon; }

signals:
    void sendClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_userHintIcon = nullptr;               // child
    quorvel::Gui::CLabel *m_userHintText = nullptr; // child
    QPushButton *m_sendButton = nullptr;            // child
};

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
