#pragma once

// CPasswordDialog: the prompt for the password of a protected project, a message box with a
// masked input. It checks nothing: the main window hands the text to the controller.

#include "Gui/CMessageBox.h"

class QLineEdit;

namespace P7742::GUI::Dialogs::PasswordDialog {

class CPasswordDialog : public CMessageBox
{
    Q_OBJECT

public:
    explicit CPasswordDialog(QWidget *parent = nullptr);

    // The input exactly as typed (not trimmed). Read it once and keep it no longer than the
    // check needs.
    QString password() const;

private:
    QLineEdit *m_passwordEdit = nullptr; // child
};

} // namespace P7742::GUI::Dialogs::PasswordDialog
