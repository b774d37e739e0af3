// Finding the edit-action handler of the widget that has the keyboard focus.
#include "AFocusedEditActions.h"

#include <QApplication>
#include <QWidget>

namespace P7742::GUI::Views::RemoteView {

AFocusedEditActions *AFocusedEditActions::ofFocusWidget()
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (auto *handler = dynamic_cast<AFocusedEditActions *>(widget))
            return handler;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

bool AFocusedEditActions::focusTakes(AppAction action)
{
    AFocusedEditActions *handler = ofFocusWidget();
    return handler && handler->takeEditAction(action);
}

} // namespace P7742::GUI::Views::RemoteView
