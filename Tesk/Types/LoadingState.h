#pragma once

// Download state of a firmware file, as the firmware record reports it to the main window.

#include <QMetaType>

namespace P7742::GUI {

// 1 started (size known), 2 running (with a percentage), 3 ended (parameter 0 completed,
// 1 reset). Receivers ignore 0.
enum LoadingState : int {
    LS_None = 0,
    LS_Started = 1,
    LS_Running = 2,
    LS_Ended = 3,
};

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::LoadingState)
