#pragma once

// Stand-in for the update-check schedule dialog (Dialogs issue): the preset mode and days,
// given back unchanged, and Close. The Dialogs issue replaces it with the real dialog.

#include "Gui/StandIns/CStandInDialog.h"
#include "WebUpdateMode.h"

namespace P7742::GUI::Dialogs::WebUpdateStartDialog {

class CWebUpdateStartDialog : public CStandInDialog
{
    Q_OBJECT

public:
    explicit CWebUpdateStartDialog(QWidget *parent = nullptr);
    void setWebUpdateMode(Controller::WebUpdate::WebUpdateMode mode) { m_mode = mode; }
    Controller::WebUpdate::WebUpdateMode webUpdateMode() const { return m_mode; }
    void setDays(int days) { m_days = days; }
    int days() const { return m_days; }

private:
    Controller::WebUpdate::WebUpdateMode m_mode = Controller::WebUpdate::WebUpdateMode(-1);
    int m_days = 1;
};

} // namespace P7742::GUI::Dialogs::WebUpdateStartDialog
