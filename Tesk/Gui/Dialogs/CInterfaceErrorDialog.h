#pragma once

// CInterfaceErrorDialog: an error of one interface while online; OK tries to continue,
// Offline switches the application to offline. Closing it otherwise counts as OK.

#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/CDialog.h"

class QLabel;
class QPushButton;

namespace P7742::GUI::Dialogs::InterfaceErrorDialogs {

class CInterfaceErrorDialog : public CDialog
{
    Q_OBJECT

public:
    CInterfaceErrorDialog(const QString &interfaceName, const QString &errorMessage, QWidget *parent = nullptr);
    ~CInterfaceErrorDialog() override;

    // 0 OK (also after Escape or the close box), 1 Offline.
    Controller::AGuiInterface::IfcErrDialogButton clickedButton() const { return m_clickedButton; }

protected slots:
    // Accept role records OK, reject role Offline; then the base closes by role.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    void setupDialog();
    void retranslateDialog();

    QString m_interfaceName;
    QString m_errorMessage;
    Controller::AGuiInterface::IfcErrDialogButton m_clickedButton = Controller::AGuiInterface::IEDB_Ok;
    QPushButton *m_okButton = nullptr;      // child
    QPushButton *m_offlineButton = nullptr; // child
    QPushButton *m_helpButton = nullptr;    // child
    QLabel *m_iconLabel = nullptr;          // child
    QLabel *m_messageLabel = nullptr;       // child
    QMetaObject::Connection m_helpConnection;
};

} // namespace P7742::GUI::Dialogs::InterfaceErrorDialogs
