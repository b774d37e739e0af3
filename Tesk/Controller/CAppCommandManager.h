#pragma once

// CAppCommandManager: the names of the application commands that remote-control items carry
// (for example "ShowChannelDetails"). Static; names compare case-sensitively.

#include <QString>

namespace P7742::Controller {

enum AppCommand : int {
    InvalidAppCommand = 0,
    ShowChannelDetails = 1,
    ShowDeviceDetails = 2,
    ShowLargeEq = 3,
    HideLargeEq = 4,
    ActivateViewId = 5,
    ActivateViewIndex = 6,
    ShowEQOpenDialog = 7,
    ShowEQSaveDialog = 8,
    CopyEQ = 9,
    PasteEQ = 10,
};

class CAppCommandManager
{
public:
    // InvalidAppCommand for an unknown name.
    static AppCommand appCommand(const QString &name);
    // The name; an empty text for a value outside the table.
    static QString appCommand(AppCommand command);
};

} // namespace P7742::Controller
