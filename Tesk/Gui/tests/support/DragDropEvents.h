#pragma once

// Synthetic drag and drop: the events a user's drag sends to the widget under the cursor,
// delivered at once (no drag loop, no platform drag).

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace DragDropEvents {

// A drag with data entering target at the point; whether the target accepted it.
inline bool enter(QWidget *target, const QPoint &at, const QMimeData *data, Qt::DropActions actions = Qt::MoveAction,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragEnterEvent event(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// The drag moving over target to the point; whether the target accepts a drop there.
inline bool move(QWidget *target, const QPoint &at, const QMimeData *data, Qt::DropActions actions = Qt::MoveAction,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragMoveEvent event(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// The drag leaving target without a drop.
inline void leave(QWidget *target)
{
    QDragLeaveEvent event;
    QApplication::sendEvent(target, &event);
}

// Enter, move and drop at the point, as a drag that ends there: every step is sent, as the
// widget that took the drag when it entered receives the rest. The drop's action, or
// Qt::IgnoreAction when the drop was not accepted.
inline Qt::DropAction dragAndDrop(QWidget *target, const QPoint &at, const QMimeData *data,
                                  Qt::DropActions actions = Qt::MoveAction,
                                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    enter(target, at, data, actions, modifiers);
    move(target, at, data, actions, modifiers);
    QDropEvent event(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &event);
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

} // namespace DragDropEvents
