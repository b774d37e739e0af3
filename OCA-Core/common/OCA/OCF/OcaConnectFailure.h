#pragma once

// Why a controller's attempt to open a session to a device failed.

// None when the session opened; Other when the transport could not tell.
enum class OcaConnectFailure : int {
    None = 0,
    Other = 1,
    // The network's sessions (or their pool) are at their limit.
    SessionLimit = 2,
    // The process or the system has no descriptor left (EMFILE, ENFILE).
    DescriptorLimit = 3,
    // Nothing listens at the device's port.
    Refused = 4,
    // No route to the device, or its name does not resolve.
    Unreachable = 5,
    // No answer within the connect time-out.
    TimedOut = 6,
    // Connected, but the secure handshake or the first keep-alive failed.
    Handshake = 7,
};
