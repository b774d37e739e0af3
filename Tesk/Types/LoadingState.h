#pragma once

// Download state of a firmware file, as the firmware record reports it to the main window,
// and which firmware it is about.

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

// Which firmware a download or web search is about: 1 amplifier firmware, any other value
// interface-box firmware.
enum FirmwareType : int {
    FT_Amplifier = 1,
    FT_Interface = 2,
};

// Which firmware a download state is reported for.
enum LoadingType : int {
    LT_AmplifierFirmware = 0,
    LT_InterfaceFirmware = 2,
};

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::LoadingState)
Q_DECLARE_METATYPE(P7742::GUI::FirmwareType)
Q_DECLARE_METATYPE(P7742::GUI::LoadingType)
