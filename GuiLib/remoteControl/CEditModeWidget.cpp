#include "CEditModeWidget.h"

#include <QApplication>
#include <QMouseEvent>

namespace quorvel::Gui {

CEditModeWidget::CEditModeWidget(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel);
    setForegroundRole(QPalette::Window);
}

void CEditModeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_dragStartPosition = event->globalPos();
}

void CEditModeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->globalPos() - m_dragStartPosition).manhattanLength()
        >= QApplication::startDragDistance())
        emit dragRequest(event->pos(), event->globalPos());
}

void CEditModeWidget::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    setForegroundRole(QPalette::WindowText);
}

void CEditModeWidget::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    setForegroundRole(QPalette::Window);
}

} // namespace quorvel::Gui
