#pragma once

// CActionButton: a push button bound to one QAction that it mirrors (text, icon, enabled and
// check state, shortcut, tool tip); clicking it triggers the action.

#include <QPushButton>

class QAction;

namespace P7742::GUI::Views::RemoteView::Dock {

class CActionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CActionButton(QWidget *parent = nullptr);
    CActionButton(const QString &text, QWidget *parent = nullptr);
    CActionButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);

    // A new action (child of the button) whose triggered(bool) reaches the receiver's slot.
    QAction *setAction(const QString &text, const QObject *receiver, const char *slot);
    QAction *setAction(const QIcon &icon, const QString &text, const QObject *receiver, const char *slot);
    // The bound action, null when none.
    QAction *action() const;
    // Unbinds every action; they stay children of the button.
    void clearAction();
    void removeAction(QAction *action) { QWidget::removeAction(action); }

protected:
    void actionEvent(QActionEvent *event) override;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
