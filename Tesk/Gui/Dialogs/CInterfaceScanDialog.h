#pragma once

// CInterfaceScanDialog: the wait for the project's interfaces when going Online: a message box
// with a busy bar, Help, "Quit %1" and "Configuration" (the Discard value). It ends as accepted
// when a scan finds the interfaces ready; neither Escape nor the close box ends it.

#include "Gui/CMessageBox.h"

class QProgressBar;

namespace P7742::GUI::Dialogs {

class CInterfaceScanDialog : public CMessageBox
{
    Q_OBJECT

public:
    explicit CInterfaceScanDialog(QWidget *parent = nullptr);

    // The button that ended the last run; NoButton when the run ended otherwise.
    StandardButton endingButton() const { return m_endingButton; }
    // Each run starts without an ending button.
    int exec() override;

public slots:
    // Asks the controller for the interfaces: ready ends the dialog accepted; not connected
    // asks for one more scan the first time and shows the failure the second; none marked
    // shows that settings are incomplete.
    void onScanInterfacesFinished();
    // Neither Escape nor the close box ends the dialog.
    void reject() override;

protected slots:
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    QProgressBar *m_busy = nullptr; // child
    bool m_askedAgain = false;
    StandardButton m_endingButton = NoButton;
};

} // namespace P7742::GUI::Dialogs
