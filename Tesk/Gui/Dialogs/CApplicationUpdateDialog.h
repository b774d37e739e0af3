#pragma once

// CApplicationUpdateDialog: the offer of a newer application version: Now, Rel. notes
// (stays open), Cancel and Help, reported as signals. The texts come from the network and
// are shown as plain text.

#include "Gui/Dialogs/CDialog.h"

class QGridLayout;
class QLabel;

namespace P7742::GUI::Dialogs::ApplicationUpdateDialog {

class CApplicationUpdateDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CApplicationUpdateDialog(QWidget *parent = nullptr);

    void setDialogText(const QString &text);
    void setDialogInformativeText(const QString &text);
    // Empty: nothing changes. Otherwise "Note: " and the text, shown, with the gap above
    // shrunk to 20 pixels.
    void setDialogDetailedText(const QString &text);

signals:
    void cancelClicked();
    // Declared for the web update's connection; never emitted here.
    void laterClicked();
    void releaseNotesClicked();
    void nowClicked();

protected slots:
    // Rel. notes emits and stays; Cancel and Now emit, then the base ends the dialog.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    QGridLayout *m_grid = nullptr; // the content's
    QLabel *m_text = nullptr;        // child
    QLabel *m_informative = nullptr; // child
    QLabel *m_detailed = nullptr;    // child
};

} // namespace P7742::GUI::Dialogs::ApplicationUpdateDialog
