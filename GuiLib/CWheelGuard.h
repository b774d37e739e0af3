#pragma once
// A value field inside a scrolled list or pane takes the mouse wheel only once the user has
// clicked or tabbed into it: over an unfocused field the wheel scrolls what holds the field
// and leaves the value alone, so that scrolling a list never changes a live setting.

#include "penvik_global.h"

#include <QObject>

class QWidget;

namespace quorvel::Gui {

class PENVIK_EXPORT CWheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the field: it takes the focus by click and Tab but not by the wheel, and an
    // unfocused field hands the wheel on to its parents. The guard is owned by the field.
    static void guard(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CWheelGuard(QObject *parent);
};

} // namespace quorvel::Gui
