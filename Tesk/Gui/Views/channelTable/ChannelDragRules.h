#pragma once

// The rules the channel drag views share: when a press counts, when a move starts a drag,
// and whether the operation mode and the active view allow one.

#include <QPoint>

namespace P7742::GUI::Views::ChannelTable {

// What the main window shows, as far as a drag asks.
enum ActiveViewState : int {
    AVS_NoMainWindow = 0,
    AVS_NoCentralWidget = 1,
    AVS_NoActiveView = 2,
    AVS_Editable = 3,
    AVS_NotEditable = 4,
};

// Modes 0 and 1 (Configuration) always; Tuning only with a main window whose central
// widget, when it has one, shows an active view in edit mode (no active view: no drag);
// Show, Show + locked and the unset mode (-1, before start-up ends) never.
bool channelDragAllowed(int operationMode, ActiveViewState view);
// The state of the running application's main window.
ActiveViewState currentActiveViewState();
// Whether a press with the buttons is remembered as a drag's start: mode 0 to Tuning (not
// the unset mode) and the left button among them.
bool channelDragPress(int operationMode, Qt::MouseButtons buttons);
// Whether a move starts the drag: a press rule's buttons and a Manhattan distance from the
// press of at least the start distance.
bool channelDragMove(int operationMode, Qt::MouseButtons buttons, const QPoint &press, const QPoint &position,
                     int startDistance);

} // namespace P7742::GUI::Views::ChannelTable
