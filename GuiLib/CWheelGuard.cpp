#include "CWheelGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quorvel::Gui {

CWheelGuard::CWheelGuard(QObject *parent)
    : QObject(parent)
{
}

void CWheelGuard::guard(QWidget *field)
{
    if (!field || field->findChild<CWheelGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    if (field->focusPolicy() == Qt::WheelFocus)
        field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new CWheelGuard(field));
}

bool CWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto *field = qobject_cast<QWidget *>(watched);
    const QWidget *focus = QApplication::focusWidget();
    if (!field || field->hasFocus() || (focus && field->isAncestorOf(focus)))
        return false;
    // Not taken here: the application hands the event on to the field's parents, the
    // scrolled viewport among them.
    event->ignore();
    return true;
}

} // namespace quorvel::Gui
