#pragma once

// How the remote library hears of a device's properties leaving monitoring
// (AController::removeDevicesFromMonitoring, CDeviceManager::removeDevices).

namespace P7742::Controller {

enum LibraryRelease {
    // Each property's monitors and polls released: the device stays in the library.
    LR_PerProperty,
    // The library not asked at all: its removeDevice drops them with the device right after.
    LR_WithDevice,
};

} // namespace P7742::Controller
