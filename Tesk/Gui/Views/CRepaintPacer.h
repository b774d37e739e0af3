#pragma once

// CRepaintPacer: while the controller's device reports stream in (a rig's listing), a window
// repaints at most once every kIntervalMs. Each report changes a row or two of the lists, and
// the window would otherwise repaint after nearly every one, up to 60 times a second for as
// long as the listing lasts; the changes that come between two repaints are painted together
// at the second. Outside a stream, and for every other window (dialogs, menus), painting is
// as it was.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace P7742::GUI::Views {

class CRepaintPacer : public QObject
{
public:
    static constexpr int kIntervalMs = 50;

    // streaming: whether device reports stream in now (CBurstTask::deviceReportsStreaming by
    // default).
    explicit CRepaintPacer(QWidget *window, std::function<bool()> streaming = {},
                           int intervalMs = kIntervalMs);
    ~CRepaintPacer() override;
    CRepaintPacer(const CRepaintPacer &) = delete;
    CRepaintPacer &operator=(const CRepaintPacer &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The repaint held back, now due.
    void repaintHeld();

    QPointer<QWidget> m_window;
    std::function<bool()> m_streaming;
    const int m_intervalMs;
    // Since the window's last repaint (invalid before its first).
    QElapsedTimer m_sinceRepaint;
    QTimer m_held;
    bool m_delivering = false;
};

} // namespace P7742::GUI::Views
