#pragma once

// Stand-in for the progress dialog (Dialogs issue): shows the progress information's title,
// status and value. The Dialogs issue replaces it with the real dialog and its buttons.

#include "Controller/CProgressInformation.h"
#include "Gui/Dialogs/CDialog.h"

class QLabel;
class QProgressBar;

namespace P7742::GUI::Dialogs::ProgressDialog {

class CProgressDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CProgressDialog(QWidget *parent = nullptr);

    // Shows the dialog and processes pending events.
    void start();
    void setProgressInformation(const Controller::CProgressInformation &information);
    // Refreshes the dialog from the information.
    void updateDialog();
    const Controller::CProgressInformation &progressInformation() const { return m_information; }

private:
    Controller::CProgressInformation m_information;
    QLabel *m_status = nullptr;     // child
    QProgressBar *m_bar = nullptr;  // child
};

} // namespace P7742::GUI::Dialogs::ProgressDialog
