#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>

namespace {
constexpr int kPollMs = 10;
}

ModalDriver::ModalDriver(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
}

ModalDriver::~ModalDriver()
{
    m_timer.stop();
}

QAbstractButton *ModalDriver::button(QWidget *widget, const QString &text)
{
    const auto buttons = widget->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        QString shown = b->text();
        shown.remove(QLatin1Char('&'));
        if (shown == text)
            return b;
    }
    return nullptr;
}

ModalDriver &ModalDriver::act(const std::function<void(QWidget *)> &act)
{
    m_steps.append({ act, QString() });
    m_timer.start();
    return *this;
}

ModalDriver &ModalDriver::press(const QString &text)
{
    return act([this, text](QWidget *modal) {
        if (QAbstractButton *b = button(modal, text))
            b->click();
        else
            faults << QStringLiteral("no button \"%1\" in \"%2\"").arg(text, modal->windowTitle());
    });
}

ModalDriver &ModalDriver::typeAndPress(const QString &text, const QString &buttonText, const QString &editName)
{
    return act([this, text, buttonText, editName](QWidget *modal) {
        // Typed, not set: dialogs take what the user edited (textEdited), not any change.
        if (auto *edit = modal->findChild<QLineEdit *>(editName)) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        } else {
            faults << QStringLiteral("no line edit %1in \"%2\"")
                          .arg(editName.isEmpty() ? QString() : QStringLiteral("\"%1\" ").arg(editName), modal->windowTitle());
        }
        if (QAbstractButton *b = button(modal, buttonText))
            b->click();
        else
            faults << QStringLiteral("no button \"%1\" in \"%2\"").arg(buttonText, modal->windowTitle());
    });
}

ModalDriver &ModalDriver::escape()
{
    return act([](QWidget *modal) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &press);
    });
}

ModalDriver &ModalDriver::titled(const QString &title)
{
    if (!m_steps.isEmpty())
        m_steps.last().title = title;
    return *this;
}

void ModalDriver::poll()
{
    if (m_steps.isEmpty()) {
        m_timer.stop();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    // A step acts on a modal that is shown; after a step the same modal may stay open (a
    // Help press) or come back (a loop that runs it again), so any visible modal counts.
    const QString &wanted = m_steps.first().title;
    if (modal == nullptr || !modal->isVisible() || (!wanted.isEmpty() && modal->windowTitle() != wanted)) {
        m_waitedMs += kPollMs;
        if (m_waitedMs >= m_timeoutMs) {
            faults << QStringLiteral("no modal within %1 ms for step %2").arg(m_timeoutMs).arg(titles.size() + 1);
            m_steps.clear();
            m_timer.stop();
        }
        return;
    }
    m_waitedMs = 0;
    titles << modal->windowTitle();
    const Step step = m_steps.takeFirst();
    step.run(modal);
    if (m_steps.isEmpty())
        m_timer.stop();
}
