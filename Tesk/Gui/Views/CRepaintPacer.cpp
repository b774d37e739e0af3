// CRepaintPacer: a window's repaints held to a steady rate while device reports stream in.
#include "Gui/Views/CRepaintPacer.h"

#include "Gui/Views/CBurstTask.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace P7742::GUI::Views {

CRepaintPacer::CRepaintPacer(QWidget *window, std::function<bool()> streaming, int intervalMs)
    : QObject(window)
    , m_window(window)
    , m_streaming(streaming ? std::move(streaming) : &CBurstTask::deviceReportsStreaming)
    , m_intervalMs(intervalMs)
{
    m_held.setSingleShot(true);
    m_held.setTimerType(Qt::PreciseTimer);
    connect(&m_held, &QTimer::timeout, this, &CRepaintPacer::repaintHeld);
    if (window)
        window->installEventFilter(this);
}

CRepaintPacer::~CRepaintPacer()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool CRepaintPacer::eventFilter(QObject *watched, QEvent *event)
{
    // The window's backing store asks for its repaint with an update request: the paint
    // events of every widget that changed come from it.
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_delivering)
        return QObject::eventFilter(watched, event);
    if (m_held.isActive())
        return true;
    const qint64 since = m_sinceRepaint.isValid() ? m_sinceRepaint.elapsed() : m_intervalMs;
    if (since < m_intervalMs && m_streaming()) {
        // What changes meanwhile is painted with it.
        m_held.start(int(m_intervalMs - since));
        return true;
    }
    m_sinceRepaint.start();
    CBurstTask::notePaint();
    return QObject::eventFilter(watched, event);
}

void CRepaintPacer::repaintHeld()
{
    if (!m_window)
        return;
    m_sinceRepaint.start();
    CBurstTask::notePaint();
    m_delivering = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
    m_delivering = false;
}

} // namespace P7742::GUI::Views
