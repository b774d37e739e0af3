// The session benchmark's watch over modal dialogs that no step answers.
#include "BenchModalWatch.h"

#include "ModalDriver.h"

#include "Gui/CMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>

namespace sessionbench {

namespace {
constexpr int kPollMs = 50;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A dialog that asks the user for an answer (an error, a question), as opposed to a progress
// window that ends by itself.
bool asksForAnswer(QWidget *modal)
{
    return qobject_cast<P7742::GUI::CMessageBox *>(modal) != nullptr || qobject_cast<QMessageBox *>(modal) != nullptr;
}
} // namespace

BenchModalWatch::BenchModalWatch(int boundMs)
    : m_boundMs(boundMs)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
}

BenchModalWatch::~BenchModalWatch()
{
    m_timer.stop();
}

BenchModalWatch::Driven::Driven(BenchModalWatch &watch)
    : m_watch(watch)
{
    ++m_watch.m_driven;
}

BenchModalWatch::Driven::~Driven()
{
    --m_watch.m_driven;
    m_watch.m_top = nullptr;
}

QString BenchModalWatch::withFaults(const QString &seen) const
{
    if (m_faults.isEmpty())
        return seen;
    return (m_faults + (seen.isEmpty() ? QStringList() : QStringList(seen))).join(QLatin1Char('\n'));
}

void BenchModalWatch::poll()
{
    QWidget *top = QApplication::activeModalWidget();
    if (top == nullptr || m_driven > 0) {
        m_top = nullptr;
        return;
    }
    if (top != m_top) {
        m_top = top;
        m_topSinceMs = nowMs();
    }
    const bool answer = asksForAnswer(top);
    if (!answer && nowMs() - m_topSinceMs < m_boundMs)
        return;
    const QString what = answer ? QStringLiteral("a dialog no step answers")
                                : QStringLiteral("a dialog open for over %1 ms").arg(m_boundMs);
    m_faults << what + QStringLiteral(": ") + ModalDriver::describe(top);
    // Closed from its own loop, so that the click that opened it returns and the step reports.
    if (auto *dialog = qobject_cast<QDialog *>(top))
        dialog->reject();
    else
        top->close();
    m_top = nullptr;
}

} // namespace sessionbench
