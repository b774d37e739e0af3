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

    // Shows the dialog, processing pending events before and after. The turn it is shown in
    // began with the caller's work before it (a closed file dialog, what the window painted
    // after it, the dialog's own making and first paint), which the dialog cannot measure: the
    // first update after it passes through the events at once.
    void start();
    // Replaces the copy; nothing on screen changes until updateDialog().
    void setProgressInformation(const Controller::CProgressInformation &information);
    const Controller::CProgressInformation &progressInformation() const { return m_progressInformation; }
    // Status text, button states and value from the copy, then pending events: once the work
    // since the last pass through them has had its share of a turn of kTurnMs (what the passes
    // so far leave of it: the work and the pass after it stay within one turn; what a recent
    // long pass leaves at most, as the next pass may take as long: one that paints the window
    // also pays for what the work before it freed), or at once when the copy holds a turn
    // asked for since the last update (see turnsAsked()). Inside a job of
    // the controller's device work the dialog only repaints, at most once in kEventsIntervalMs
    // counted from its last paint or the bar's (a loop that turns paints the bar itself):
    // events there would run other work in the middle of the job (the modal dialog holds the
    // user's input meanwhile, and the loop has its turn between the slices).
    void updateDialog();

    static constexpr int kEventsIntervalMs = 40;
    // The work and the pass after it: a timer of a few milliseconds on the loop comes at most
    // one such turn after it was due.
    static constexpr int kTurnMs = 6;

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
    // The work's share of a turn in ns: what the passes so far leave of kTurnMs, and at most
    // what the recent longest pass leaves of it (at least 1 ms); before the first pass, none.
    qint64 workBetweenPassesNs() const;
    // The longest recent pass (ns), halved for every kRecentPassHalfLifeMs since it came.
    qint64 recentPassNs() const;
    static constexpr int kRecentPassHalfLifeMs = 50;

    QElapsedTimer m_eventsClock;           // since pending events were last processed or the bar painted
    // The time the work between the passes through the events and the passes took so far (ns).
    qint64 m_workNs = 0;
    qint64 m_passesNs = 0;
    // The longest recent pass (ns) and since when: a pass longer than what is left of it takes
    // its place, so that a long pass weighs on the shares of the next tens of milliseconds (the
    // window paints at a pace of its own, not at every pass).
    qint64 m_recentPassNs = 0;
    QElapsedTimer m_recentPassClock;
    // The information's asked turns the dialog has seen.
    int m_turnsSeen = 0;
};

} // namespace P7742::GUI::Dialogs::ProgressDialog
