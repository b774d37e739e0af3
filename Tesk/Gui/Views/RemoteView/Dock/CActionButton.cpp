// CActionButton: a button that mirrors its action.
#include "CActionButton.h"

#include <QAction>
#include <QActionEvent>

namespace P7742::GUI::Views::RemoteView::Dock {

CActionButton::CActionButton(QWidget *parent)
    : QPushButton(parent)
{ }

CActionButton::CActionButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{ }

CActionButton::CActionButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{ }

QAction *CActionButton::setAction(const QString &text, const QObject *receiver, const char *slot)
{
    return setAction(QIcon(), text, receiver, slot);
}

QAction *CActionButton::setAction(const QIcon &icon, const QString &text, const QObject *receiver, const char *slot)
{
    clearAction();
    auto *action = new QAction(icon, text, this);
    if (receiver && slot)
        connect(action, SIGNAL(triggered(bool)), receiver, slot);
    connect(this, &QAbstractButton::clicked, action, &QAction::triggered);
    connect(this, &QAbstractButton::toggled, action, &QAction::toggled);
    addAction(action);
    return action;
}

QAction *CActionButton::action() const
{
    const QList<QAction *> list = actions();
    return list.isEmpty() ? nullptr : list.first();
}

void CActionButton::clearAction()
{
    for (QAction *action : actions())
        QWidget::removeAction(action);
}

void CActionButton::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    if (!action)
        return;
    if (!action->text().isEmpty())
        setText(action->text());
    if (!action->icon().isNull())
        setIcon(action->icon());
    setAutoRepeat(action->autoRepeat());
    setCheckable(action->isCheckable());
    setChecked(action->isChecked());
    setEnabled(action->isEnabled());
    setShortcut(action->shortcut());
    setToolTip(action->toolTip());
}

} // namespace P7742::GUI::Views::RemoteView::Dock
