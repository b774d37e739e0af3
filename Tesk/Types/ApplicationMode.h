#pragma once

// The application's operation and online modes, read by every layer that draws or writes.

#include <QMetaType>

namespace P7742 {

// -1 until the controller sets the first mode.
enum ApplicationOperationMode : int {
    AOM_Undefined = -1,
    AOM_MonitoringOff = 0,
    AOM_Edit = 1,        // Configuration
    AOM_Rehearse = 2,    // Tuning
    AOM_Show = 3,
    AOM_ShowNLock = 4,   // Show + locked
};

// -1 until the controller sets the first mode.
enum ApplicationOnlineOperationMode : int {
    AOOM_Undefined = -1,
    AOOM_Offline = 0,
    AOOM_Online = 1,
};

} // namespace P7742

Q_DECLARE_METATYPE(P7742::ApplicationOperationMode)
Q_DECLARE_METATYPE(P7742::ApplicationOnlineOperationMode)
