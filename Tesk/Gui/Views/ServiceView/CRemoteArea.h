#pragma once
// The service view's "Remote" box: Power, Mute and Wink over the connected amplifiers the
// user selected.

#include "Gui/Views/ServiceView/ARemoteArea.h"

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::ServiceView {

class CRemoteArea : public ARemoteArea
{
    Q_OBJECT

public:
    explicit CRemoteArea(QWidget *parent = nullptr);

    // The connected amplifiers (7).
    P7742::GUI::TableId relevantTableId() const override;
    quorvel::Gui::CPushButton *winkButton() const { return m_winkButton; }

protected:
    void updateControls() override;
    void updateWink();

private slots:
    void onBtnWinkClicked(bool checked);

private:
    void setupUi();
    void retranslateUi();
    void connectUi();

    quorvel::Gui::CPushButton *m_winkButton = nullptr; // child of the title frame
};

} // namespace P7742::GUI::Views::ServiceView
