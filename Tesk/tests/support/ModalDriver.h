#pragma once

// ModalDriver: answers the modal dialogs a test opens. Each step waits (bounded) for the
// active modal widget to appear, then acts on it: presses the button with a text, types into
// its first line edit first when asked, or runs a check. Steps run in order, one per modal
// that appears; a step whose modal does not appear in time is reported and the driver stops.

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
    // timeoutMs: the longest wait for each step's modal.
    explicit ModalDriver(int timeoutMs = 5000);
    ~ModalDriver() override;

    // Presses the button whose text (mnemonic "&" left out) is text.
    ModalDriver &press(const QString &text);
    // Types text into the modal's line edit (the one named edit, else the first), replacing
    // what it held, key by key as a person does; then presses the button.
    ModalDriver &typeAndPress(const QString &text, const QString &button, const QString &edit = QString());
    // Runs act on the modal (it may close it).
    ModalDriver &act(const std::function<void(QWidget *modal)> &act);
    // Sends Escape to the modal; the next step waits for a modal again.
    ModalDriver &escape();
    // The step added last acts only on a modal with this window title; other modals that
    // come first (a progress dialog) are waited out.
    ModalDriver &titled(const QString &title);

    // Titles of the modals met, in order.
    QStringList titles;
    // What went wrong, one line per fault; empty when every step ran.
    QStringList faults;
    // Whether every step ran.
    bool done() const { return m_steps.isEmpty() && faults.isEmpty(); }

    // The button of the widget whose text is text; null when none.
    static QAbstractButton *button(QWidget *widget, const QString &text);

private:
    void poll();

    struct Step
    {
        std::function<void(QWidget *)> run;
        QString title; // empty: any modal
    };
    QList<Step> m_steps;
    QTimer m_timer;
    int m_timeoutMs;
    int m_waitedMs = 0;
    QPointer<QWidget> m_lastModal;
};
