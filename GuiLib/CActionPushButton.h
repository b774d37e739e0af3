#pragma once
// A push button that follows the actions added to it: a click triggers them, their enabled,
// checkable and checked states are mirrored when they change.

#include "penvik_global.h"

#include <QHash>
#include <QPushButton>

namespace quorvel::Gui {

class PENVIK_EXPORT CActionPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CActionPushButton(QWidget *parent = nullptr);
    explicit CActionPushButton(const QString &text, QWidget *parent = nullptr);
    CActionPushButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);

protected:
    // Adding an action copies none of its states; only later changes are mirrored.
    void actionEvent(QActionEvent *event) override;

private:
    QHash<QAction *, QMetaObject::Connection> m_triggers;
};

} // namespace quorvel::Gui
