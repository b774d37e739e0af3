#pragma once

// A widget beside the canvas that carries out the main window's edit actions (Delete, Cut,
// Copy, Paste, Select all) itself while the keyboard focus is in it, so that those actions
// reach the canvas only when no such widget has the focus.

#include "Gui/mainWindow/AppAction.h"

namespace P7742::GUI::Views::RemoteView {

class AFocusedEditActions
{
public:
    virtual ~AFocusedEditActions() = default;

    // Carries out the edit action for this widget; true when the widget took it (also when it
    // has nothing to do for it), false when the action is left to the canvas.
    virtual bool takeEditAction(AppAction action) = 0;

    // The focus widget's handler, or that of its nearest ancestor having one; null when the
    // focus is nowhere or in no such widget.
    static AFocusedEditActions *ofFocusWidget();
    // Whether the focus widget's handler took the action.
    static bool focusTakes(AppAction action);

protected:
    AFocusedEditActions() = default;
    AFocusedEditActions(const AFocusedEditActions &) = default;
    AFocusedEditActions &operator=(const AFocusedEditActions &) = default;
};

} // namespace P7742::GUI::Views::RemoteView
