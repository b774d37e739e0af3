#pragma once

// CProgressHandler: the controller's side of the shared progress dialog: its contents,
// guarded while a progress runs, and the user's Abort and Accept for the operation that
// started it.

#include "Controller/AControllerManager.h"
#include "Controller/CProgressInformation.h"

#include <QElapsedTimer>

namespace P7742::Controller {

class CProgressHandler : public AControllerManager
{
    Q_OBJECT

public:
    enum State : int {
        PS_Aborted = -1,
        PS_Idle = 0,
        PS_Running = 1,
        PS_Accepted = 2,
    };

    explicit CProgressHandler(CController *controller);
    ~CProgressHandler() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }

    // False unless idle; else the value goes to the minimum and the GUI shows the dialog.
    bool progressStart();
    // Idle again, the dialog closed, the contents cleared; with disconnect, every
    // connection of progressAborted and progressAccepted is cut.
    void progressFinish(bool disconnect);
    int progressState() const { return m_state; }
    // Redraws while running.
    void progressUpdate();
    // Inside long work that has no new value or text to show: redraws while running when the
    // last redraw is at least kKeepPaintingMs old, so the window keeps painting (each redraw
    // processes the events) without a redraw for every item of a batch of thousands.
    // A fraction of the work the dialog lets run between its passes through the events
    // (counted from its last pass): with two clocks of one length, a redraw just short of the
    // dialog's interval was skipped and the next came a whole interval later.
    void keepPainting();
    static constexpr qint64 kKeepPaintingMs = 2;
    // Redraws while running, the dialog asked to pass through the events at once: between two
    // long pieces of work that would otherwise share a turn.
    void turnNow();
    // The dialog's buttons: they change the state (and tell the operation) only while a
    // progress runs; Abort always shows "Aborting...".
    void progressAbort();
    void progressAccept();
    void progressInformation(CProgressInformation &information) const { information = m_information; }
    int currentValue() const { return m_information.currentValue(); }

    // Refused (false) while running.
    bool setTitle(const QString &title);
    bool setMinValue(int value);
    bool setMaxValue(int value);
    bool setModal(bool modal);
    bool setAbortButtonText(const QString &text);
    bool setAcceptButtonText(const QString &text);
    // Stored at any time; shown at the next redraw.
    void setAbortButtonState(ButtonState state) { m_information.setAbortButtonState(state); }
    void setAcceptButtonState(ButtonState state) { m_information.setAcceptButtonState(state); }
    void setCurrentValue(int value) { m_information.setCurrentValue(value); }
    void setStatusText(const QString &text) { m_information.setStatusText(text); }
    // Stored and redrawn (while running) when they differ.
    void updateCurrentValue(int value);
    void updateStatusText(const QString &text);
    // The modal percent dialog of the managers' runs: the buttons in the given states with the
    // untranslated texts "Cancel" and "Ok", the range 0 to 100 at 0. Only stores, like the setters.
    void preparePercentDialog(ButtonState abortState, ButtonState acceptState);
    // The end of a run that waits for the user's Ok: the status at 100, Abort hidden, Accept
    // enabled, redrawn.
    void showAcceptStep(const QString &status);

signals:
    void progressAborted();
    void progressAccepted();

private:
    bool isRunning() const { return m_state == PS_Running; }
    void redraw();

    CProgressInformation m_information;
    int m_state = PS_Idle;
    QElapsedTimer m_lastRedraw;
};

} // namespace P7742::Controller
