#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {
constexpr int kPollMs = 10;
constexpr int kQuotedText = 200; // characters of one label a fault quotes

QString buttonUnready(QWidget *modal, const QString &text)
{
    QAbstractButton *b = ModalDriver::button(modal, text);
    if (b == nullptr)
        return QStringLiteral("has no button \"%1\"").arg(text);
    if (!b->isVisible())
        return QStringLiteral("hides its button \"%1\"").arg(text);
    if (!b->isEnabled())
        return QStringLiteral("has its button \"%1\" disabled").arg(text);
    return QString();
}
} // namespace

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
    // The shown one when a hidden button has the same text.
    QAbstractButton *hidden = nullptr;
    const auto buttons = widget->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        QString shown = b->text();
        shown.remove(QLatin1Char('&'));
        if (shown == text && b->isVisible())
            return b;
        if (shown == text && hidden == nullptr)
            hidden = b;
    }
    return hidden;
}

QString ModalDriver::describe(QWidget *modal)
{
    if (modal == nullptr)
        return QStringLiteral("no modal");
    QStringList texts;
    for (QLabel *label : modal->findChildren<QLabel *>()) {
        const QString text = label->text().simplified();
        if (label->isVisible() && !text.isEmpty())
            texts << QStringLiteral("\"%1\"").arg(text.left(kQuotedText));
    }
    QStringList buttons;
    for (QAbstractButton *b : modal->findChildren<QAbstractButton *>()) {
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        if (b->isVisible() && !text.isEmpty())
            buttons << QStringLiteral("[%1%2]").arg(text, b->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    return QStringLiteral("\"%1\" (%2) reading %3, buttons %4")
        .arg(modal->windowTitle(), QLatin1String(modal->metaObject()->className()),
             texts.isEmpty() ? QStringLiteral("nothing") : texts.join(QLatin1Char(' ')),
             buttons.isEmpty() ? QStringLiteral("none") : buttons.join(QLatin1Char(' ')));
}

QString ModalDriver::unreadyModal(QWidget *modal)
{
    if (!modal->isVisible())
        return QStringLiteral("is not shown");
    // Mapped and drawn on the screen: before that, keys and focus go nowhere a person's would.
    QWindow *window = modal->windowHandle();
    if (window == nullptr || !window->isExposed())
        return QStringLiteral("is not exposed yet");
    if (QLayout *layout = modal->layout()) {
        const QRect room = modal->testAttribute(Qt::WA_LayoutOnEntireRect) ? modal->rect() : modal->contentsRect();
        if (layout->geometry().bottomRight() != room.bottomRight())
            return QStringLiteral("is not laid out yet");
    }
    if (!modal->isEnabled())
        return QStringLiteral("is disabled");
    return QString();
}

ModalDriver &ModalDriver::add(Step step)
{
    if (!m_baseKnown) {
        m_base = QApplication::activeModalWidget();
        m_baseKnown = true;
    }
    step.call = m_calls;
    m_steps.append(step);
    if (!m_timer.isActive()) {
        m_waited.restart();
        m_timer.start();
    }
    return *this;
}

ModalDriver &ModalDriver::act(const std::function<void(QWidget *)> &act)
{
    ++m_calls;
    return add({ act, nullptr, QString() });
}

ModalDriver::Step ModalDriver::pressStep(const QString &text)
{
    return { [this, text](QWidget *modal) {
                QPointer<QAbstractButton> b = button(modal, text);
                post([b] {
                    if (b)
                        b->click();
                });
            },
             [text](QWidget *modal) { return buttonUnready(modal, text); }, QString() };
}

ModalDriver &ModalDriver::press(const QString &text)
{
    ++m_calls;
    return add(pressStep(text));
}

ModalDriver &ModalDriver::typeAndPress(const QString &text, const QString &buttonText, const QString &editName)
{
    ++m_calls;
    const auto edit = [editName](QWidget *modal) { return modal->findChild<QLineEdit *>(editName); };
    // Typed, not set: dialogs take what the user edited (textEdited), not any change.
    add({ [edit, text](QWidget *modal) {
             QLineEdit *line = edit(modal);
             line->setFocus();
             line->selectAll();
             QTest::keyClicks(line, text);
         },
          [edit, editName](QWidget *modal) {
              QLineEdit *line = edit(modal);
              const QString named = editName.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(editName);
              if (line == nullptr)
                  return QStringLiteral("has no line edit%1").arg(named);
              return line->isVisible() && line->isEnabled() ? QString() : QStringLiteral("has its line edit%1 hidden or disabled").arg(named);
          },
          QString() });
    // The button may come enabled only with the text.
    return add(pressStep(buttonText));
}

ModalDriver &ModalDriver::escape()
{
    ++m_calls;
    return add({ [this](QWidget *modal) {
                    QPointer<QWidget> to(modal);
                    post([to] {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        if (to)
                            QApplication::sendEvent(to, &press);
                    });
                },
                 nullptr, QString() });
}

ModalDriver &ModalDriver::titled(const QString &title)
{
    for (Step &step : m_steps) {
        if (step.call == m_calls)
            step.title = title;
    }
    return *this;
}

ModalDriver &ModalDriver::when(const Unready &unready)
{
    if (!m_steps.isEmpty()) {
        Step &step = m_steps.last();
        const Unready own = step.unready;
        step.unready = own ? Unready([own, unready](QWidget *modal) {
            const QString why = own(modal);
            return why.isEmpty() ? unready(modal) : why;
        })
                           : unready;
    }
    return *this;
}

void ModalDriver::post(const std::function<void()> &gesture)
{
    ++m_posted;
    QMetaObject::invokeMethod(
        this,
        [this, gesture] {
            // Started: a modal it opens is the next step's, answered while it runs.
            --m_posted;
            m_waited.restart();
            gesture();
        },
        Qt::QueuedConnection);
}

void ModalDriver::fail(const QString &fault)
{
    faults << fault;
    m_steps.clear();
    m_closing = true;
    m_waited.restart();
    if (!m_timer.isActive())
        m_timer.start();
}

bool ModalDriver::waited(const QString &fault)
{
    if (m_waited.elapsed() < m_timeoutMs)
        return false;
    fail(fault);
    closeModals();
    return true;
}

void ModalDriver::runStep(const Step &step, QWidget *modal)
{
    m_acting = true;
    m_actingOn = modal;
    const int number = m_stepsTaken;
    // Posted: the step runs from the modal's own loop, not inside this timer's call, which
    // could not come again while a dialog the step opens runs its loop.
    QMetaObject::invokeMethod(
        this,
        [this, step, number, guard = QPointer<QWidget>(modal)] {
            if (guard)
                step.run(guard);
            else
                faults << QStringLiteral("step %1: its modal closed before it acted").arg(number);
            m_acting = false;
            m_actingOn = nullptr;
            m_waited.restart();
        },
        Qt::QueuedConnection);
}

void ModalDriver::closeModals()
{
    QWidget *top = QApplication::activeModalWidget();
    if (top == nullptr || top == m_base) {
        m_closing = false;
        m_timer.stop();
        return;
    }
    if (top == m_closeAsked) {
        if (m_waited.elapsed() >= m_timeoutMs) {
            faults << QStringLiteral("%1 does not close").arg(describe(top));
            m_closing = false;
            m_timer.stop();
        }
        return;
    }
    m_closeAsked = top;
    m_waited.restart();
    QPointer<QWidget> guard(top);
    QMetaObject::invokeMethod(
        this,
        [guard] {
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else if (guard)
                guard->close();
        },
        Qt::QueuedConnection);
}

void ModalDriver::poll()
{
    if (m_closing) {
        closeModals();
        return;
    }
    QWidget *top = QApplication::activeModalWidget();
    if (m_acting) {
        // A step that opened a dialog and waits in its loop: the driver does not act in there.
        if (top != nullptr && top != m_actingOn && top != m_base)
            waited(QStringLiteral("step %1 waits inside a dialog it opened: %2").arg(m_stepsTaken).arg(describe(top)));
        else
            m_waited.restart();
        return;
    }
    if (m_posted > 0)
        return;
    if (m_steps.isEmpty()) {
        // After the last step, the modals the steps met close, with any opened above them; a
        // modal that comes after them is not the steps' business.
        bool metOpen = false;
        for (const QPointer<QWidget> &met : qAsConst(m_met))
            metOpen = metOpen || (met && met->isVisible());
        if (!metOpen || top == nullptr || top == m_base)
            m_timer.stop();
        else
            waited(QStringLiteral("after step %1 a modal stays open: %2").arg(m_stepsTaken).arg(describe(top)));
        return;
    }
    const Step &step = m_steps.first();
    QString why;
    if (top == nullptr)
        why = QStringLiteral("no modal is shown");
    else if (!step.title.isEmpty() && top->windowTitle() != step.title)
        why = QStringLiteral("the modal on top is ") + describe(top);
    else if (!(why = unreadyModal(top)).isEmpty() || (step.unready && !(why = step.unready(top)).isEmpty()))
        why = QStringLiteral("\"%1\" %2; it is %3").arg(top->windowTitle(), why, describe(top));
    if (!why.isEmpty()) {
        const QString wanted = step.title.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(step.title);
        waited(QStringLiteral("no ready modal within %1 ms for step %2%3: %4").arg(m_timeoutMs).arg(m_stepsTaken + 1).arg(wanted, why));
        return;
    }
    m_waited.restart();
    // One title a call: typeAndPress's typing and press meet one modal.
    if (step.call != m_lastCall)
        titles << top->windowTitle();
    m_lastCall = step.call;
    if (!m_met.contains(top))
        m_met << top;
    ++m_stepsTaken;
    runStep(m_steps.takeFirst(), top);
}
