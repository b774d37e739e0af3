// BenchModalWatch: a modal dialog that no step of the session benchmark answers ends the run
// with its text instead of holding it for good.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace sessionbench {

// Watches the top modal widget from a timer, so also while a click of the session waits in a
// dialog's own loop. Outside the stretches that a ModalDriver answers (a Driven scope), a
// message box is a fault at once, and any other modal one once it has stayed on top for the
// bound. The fault quotes the dialog (ModalDriver::describe), the dialog is closed, and the
// click that opened it returns.
class BenchModalWatch : public QObject
{
public:
    explicit BenchModalWatch(int boundMs);
    ~BenchModalWatch() override;

    // While one lives, the watch leaves the modals to the driver of that stretch (which bounds
    // its own waits and quotes what it met).
    class Driven
    {
    public:
        explicit Driven(BenchModalWatch &watch);
        ~Driven();
        Driven(const Driven &) = delete;
        Driven &operator=(const Driven &) = delete;

    private:
        BenchModalWatch &m_watch;
    };

    // One line per dialog that ended the run; empty while none did.
    const QStringList &faults() const { return m_faults; }
    bool failed() const { return !m_faults.isEmpty(); }
    // seen, or the watch's faults before it when there are any.
    QString withFaults(const QString &seen) const;

private:
    void poll();

    QTimer m_timer;
    int m_boundMs;
    int m_driven = 0;
    QPointer<QWidget> m_top;
    qint64 m_topSinceMs = 0;
    QStringList m_faults;
};

} // namespace sessionbench
