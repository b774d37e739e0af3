#pragma once

// ModalDriver: answers the modal dialogs a test opens. Each step waits (bounded) until the top
// modal widget is ready (shown and exposed, laid out, enabled, and whatever the step needs of
// it: its button enabled, its line edit there), then acts on it: presses the button with a text,
// types into a line edit first when asked, or runs a check. Steps run in order, one per ready
// modal; the same modal may take several steps.
//
// The driver acts from the modal's own event loop, never from inside a nested one: a step runs
// as a posted call, and a press is posted again after its step, so a dialog that a press opens
// runs its loop from the outer one and the driver answers it there. A step whose modal is not
// ready in time, a step that is left waiting inside a dialog it opened, or a dialog left open
// after the last step (one the steps met, or one opened above it) is a fault that quotes the dialog's texts; the driver then closes the
// modals opened since it was made, so that the test's own call returns and reports.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAbstractButton;
class QWidget;

class ModalDriver : public QObject
{
public:
    // timeoutMs: the longest wait for each step's modal to be ready.
    explicit ModalDriver(int timeoutMs = 5000);
    ~ModalDriver() override;

    // What a step still waits for on the modal; empty when it can act.
    using Unready = std::function<QString(QWidget *modal)>;

    // Presses the button whose text (mnemonic "&" left out) is text, once it is enabled.
    ModalDriver &press(const QString &text);
    // Types text into the modal's line edit (the one named edit, else the first), replacing
    // what it held, key by key as a person does; then presses the button once it is enabled.
    ModalDriver &typeAndPress(const QString &text, const QString &button, const QString &edit = QString());
    // Runs act on the modal (it may close it). A gesture that may open another modal belongs
    // in post(), or in a press step of its own.
    ModalDriver &act(const std::function<void(QWidget *modal)> &act);
    // Sends Escape to the modal; the next step waits for a modal again.
    ModalDriver &escape();
    // The steps added last act only on a modal with this window title; other modals that
    // come first (a progress dialog) are waited out.
    ModalDriver &titled(const QString &title);
    // The step added last acts only once unready answers empty for the modal.
    ModalDriver &when(const Unready &unready);
    // From inside a step: runs gesture after the step has returned, from the modal's own event
    // loop; the next step waits until it has started.
    void post(const std::function<void()> &gesture);
    // From inside a step: what it saw goes to the faults, the steps left are dropped and the
    // modals opened since the driver was made are closed.
    void fail(const QString &fault);

    // Titles of the modals met, in order, one for each call that added steps.
    QStringList titles;
    // What went wrong, one line per fault; empty when every step ran.
    QStringList faults;
    // Whether every step ran.
    bool done() const { return m_steps.isEmpty() && faults.isEmpty(); }

    // The button of the widget whose text is text; null when none.
    static QAbstractButton *button(QWidget *widget, const QString &text);
    // A modal as a fault quotes it: its title, its visible texts and its buttons.
    static QString describe(QWidget *modal);
    // What keeps the modal from being acted on as a person would (not shown, not exposed on
    // the screen, not laid out, disabled); empty when it is ready.
    static QString unreadyModal(QWidget *modal);

private:
    struct Step
    {
        std::function<void(QWidget *)> run;
        Unready unready; // null: the modal's own readiness is enough
        QString title; // empty: any modal
        int call = 0; // the steps of one call share a title
    };
    ModalDriver &add(Step step);
    Step pressStep(const QString &text);
    void poll();
    // The step's wait goes on; answers whether it is over (a fault then, and the modals closed).
    bool waited(const QString &fault);
    void runStep(const Step &step, QWidget *modal);
    void closeModals();

    QList<Step> m_steps;
    QTimer m_timer;
    int m_timeoutMs;
    QElapsedTimer m_waited; // since the wait began
    int m_calls = 0;
    int m_stepsTaken = 0;
    int m_lastCall = 0; // the call of the step taken last
    // The modal on top when the first step was added: the driver closes none at or below it.
    QPointer<QWidget> m_base;
    bool m_baseKnown = false;
    // The modals the steps acted on.
    QList<QPointer<QWidget>> m_met;
    // A step runs (posted), on that modal; gestures posted and not started yet.
    bool m_acting = false;
    QPointer<QWidget> m_actingOn;
    int m_posted = 0;
    // After a fault: the modals above the base are being closed, the last one asked.
    bool m_closing = false;
    QPointer<QWidget> m_closeAsked;
};
