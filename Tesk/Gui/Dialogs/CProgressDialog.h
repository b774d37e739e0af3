#pragma once

// CProgressDialog: the one progress of the controller that may run at a time: a status line,
// a bar and up to two buttons (abort, accept), all from a CProgressInformation. The buttons
// only report to the controller; the main window opens, refreshes and closes the dialog.

#include "Controller/CProgressInformation.h"
#include "Gui/Dialogs/CDialog.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace P7742::GUI::Dialogs::ProgressDialog {

class CProgressDialog : public CDialog
{
    Q_OBJECT

public:
    // Takes the controller's current information; title, button texts and the bar's range
    // are read here only. Modal when the information says so; not shown yet.
    explicit CProgressDialog(QWidget *parent = nullptr);
    ~CProgressDialog() override;

    // Shows the dialog, processing pending events before and after.
    void start();
    // Replaces the copy; nothing on screen changes until updateDialog().
    void setProgressInformation(const Controller::CProgressInformation &information);
    const Controller::CProgressInformation &progressInformation() const { return m_progressInformation; }
    // Status text, button states and value from the copy, then pending events (at most once
    // in kEventsIntervalMs, counted from the last of those passes or of the bar's paints: a
    // loop that turns paints the bar itself). Inside a job of the controller's device work the
    // dialog only repaints: events there would run other work in the middle of the job (the
    // modal dialog holds the user's input meanwhile, and the loop has its turn between the
    // slices).
    void updateDialog();

    static constexpr int kEventsIntervalMs = 40;

public slots:
    // Neither Escape nor the close box ends the dialog.
    void reject() override;

protected:
    // The bar's paints restart the interval.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    // Abort (reject role) and accept (accept role) go to the controller; the dialog stays.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    static void applyButtonState(QPushButton *button, Controller::ButtonState state);
    // Whether a job of the controller's device work (a slice of a device list) is under way.
    static bool insideDeviceWork();

    Controller::CProgressInformation m_progressInformation;
    QVBoxLayout *m_layout = nullptr;      // the content's
    QProgressBar *m_progressBar = nullptr; // child
    QPushButton *m_abortButton = nullptr;  // child
    QPushButton *m_acceptButton = nullptr; // child
    QLabel *m_statusLabel = nullptr;       // child
    QElapsedTimer m_eventsClock;           // since pending events were last processed or the bar painted
};

} // namespace P7742::GUI::Dialogs::ProgressDialog
