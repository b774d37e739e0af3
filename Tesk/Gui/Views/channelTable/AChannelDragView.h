#pragma once

// AChannelDragView: what the channel drag views share: the press that may start a drag, the
// move that starts it at the start distance (moves are never handed on: no drag selection),
// the start rules of mode, active view and selection, and the blocking copy drag.

#include "CChannelTableView.h"

#include <QStringList>

class QMimeData;

namespace P7742::GUI::Views::ChannelTable {

class AChannelDragView : public CChannelTableView
{
    Q_OBJECT

public:
    explicit AChannelDragView(QWidget *parent = nullptr);

    using CChannelTableView::startDrag;
    // Drags the selected rows when the mode and the active view allow it; nothing while a
    // drag of the same class runs or without a selection.
    virtual void startDrag() = 0;

protected:
    // Sets a drag class's busy flag for its lifetime.
    class CBusyDrag
    {
    public:
        explicit CBusyDrag(bool &busy) : m_busy(busy) { m_busy = true; }
        ~CBusyDrag() { m_busy = false; }
        CBusyDrag(const CBusyDrag &) = delete;
        CBusyDrag &operator=(const CBusyDrag &) = delete;

    private:
        bool &m_busy;
    };

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The keys of the selected rows, in the selection's order, when a drag may start: not
    // busy, mode and active view allow it, a record model and a selection; else empty.
    QStringList draggableKeys(bool busy) const;
    // Runs the copy drag with the data (taken over) until it ends.
    void runDrag(QMimeData *data);

private:
    QPoint m_pressPosition;
};

} // namespace P7742::GUI::Views::ChannelTable
