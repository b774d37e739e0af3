#pragma once

// The standard buttons of the application's message box, as the controller names them in
// its questions to the GUI; the message box (GUI) adds its texts and roles to these values.

#include <QFlags>
#include <QMetaType>

namespace P7742::GUI {

struct CMessageBoxButtons
{
    enum StandardButton : unsigned int {
        NoButton = 0,
        Ok = 0x400,
        Save = 0x800,
        SaveAll = 0x1000,
        Open = 0x2000,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Close = 0x200000,
        Cancel = 0x400000,
        Discard = 0x800000,
        Help = 0x1000000,
        Apply = 0x2000000,
        Reset = 0x4000000,
        RestoreDefaults = 0x8000000,
        Quit = 0x10000000,
        Overwrite = 0x20000000,
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CMessageBoxButtons::StandardButtons)

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::CMessageBoxButtons::StandardButtons)
