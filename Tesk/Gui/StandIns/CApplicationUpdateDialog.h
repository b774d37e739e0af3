#pragma once

// Stand-in for the application-update offer (Dialogs issue): the texts as plain labels and
// the buttons Now, Rel. notes and Cancel. The Dialogs issue replaces it with the real dialog.

#include "Gui/Dialogs/CDialog.h"

class QLabel;

namespace P7742::GUI::Dialogs::ApplicationUpdateDialog {

class CApplicationUpdateDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CApplicationUpdateDialog(QWidget *parent = nullptr);
    void setDialogText(const QString &text);
    // Shown after "Note: " when not empty.
    void setDialogDetailedText(const QString &text);
    void setDialogInformativeText(const QString &text);

signals:
    void nowClicked();
    void releaseNotesClicked();
    void cancelClicked();

private:
    QLabel *m_text;
    QLabel *m_detailed;
    QLabel *m_informative;
};

} // namespace P7742::GUI::Dialogs::ApplicationUpdateDialog
