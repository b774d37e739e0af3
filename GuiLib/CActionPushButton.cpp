#include "CActionPushButton.h"

#include <QAction>
#include <QActionEvent>

namespace quorvel::Gui {

CActionPushButton::CActionPushButton(QWidget *parent)
    : QPushButton(parent)
{ }

CActionPushButton::CActionPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{ }

CActionPushButton::CActionPushButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{ }

void CActionPushButton::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded:
        m_triggers.insert(action,
                          connect(this, &QAbstractButton::clicked, action, &QAction::trigger));
        break;
    case QEvent::ActionRemoved:
        disconnect(m_triggers.take(action));
        break;
    case QEvent::ActionChanged:
        if (action->isEnabled() != isEnabled())
            setEnabled(action->isEnabled());
        if (action->isCheckable() != isCheckable())
            setCheckable(action->isCheckable());
        if (action->isChecked() != isChecked())
            setChecked(action->isChecked());
        break;
    default:
        break;
    }
    QPushButton::actionEvent(event);
}

} // namespace quorvel::Gui
