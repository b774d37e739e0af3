#pragma once

// Value types shared by the OCP.1 platform interfaces.

#include "Ocp1SocketTypes.h"

// Transport of a socket, valued by the IP protocol number.
enum SocketTransportProtocolType : int {
    SocketTransportProtocolTCP = 6,
    SocketTransportProtocolUDP = 17,
};

// Result of every DNS-SD operation and the status passed to its reply callbacks.
enum ZeroConfStatusCode : int {
    ZeroConfStatusSuccess = 0,
    ZeroConfStatusUnknownError = 1,
    ZeroConfStatusOutOfMemory = 2,
    ZeroConfStatusBadParameter = 3,
    ZeroConfStatusIncompatible = 4,
    ZeroConfStatusRefused = 5,
};

// IP configuration kind of an interface: 0 unknown, 1 link-local, 2 DHCP, 3 static.
enum IPParametersType : int {
    IPParametersUnknown = 0,
    IPParametersLinkLocal = 1,
    IPParametersDhcp = 2,
    IPParametersStatic = 3,
};
