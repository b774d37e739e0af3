#pragma once

#include "OcaEnumTraits.h"

enum OcaStatus : int {
    OCASTATUS_OK = 0,
    OCASTATUS_PROTOCOL_VERSION_ERROR = 1,
    OCASTATUS_DEVICE_ERROR = 2,
    OCASTATUS_LOCKED = 3,
    OCASTATUS_BAD_FORMAT = 4,
    OCASTATUS_BAD_ONO = 5,
    OCASTATUS_PARAMETER_ERROR = 6,
    OCASTATUS_PARAMETER_OUT_OF_RANGE = 7,
    OCASTATUS_NOT_IMPLEMENTED = 8,
    OCASTATUS_INVALID_REQUEST = 9,
    OCASTATUS_PROCESSING_FAILED = 10,
    OCASTATUS_BAD_METHOD = 11,
    OCASTATUS_PARTIALLY_SUCCEEDED = 12,
    OCASTATUS_TIMEOUT = 13,
    OCASTATUS_BUFFER_OVERFLOW = 14,
};

OCA_ENUM_TRAITS(OcaStatus, unsigned char, 0, 15, 0, "OK", "ProtocolVersionError", "DeviceError",
                "Locked", "BadFormat", "BadONo", "ParameterError", "ParameterOutOfRange",
                "NotImplemented", "InvalidRequest", "ProcessingFailed", "BadMethod",
                "PartiallySucceeded", "Timeout", "BufferOverflow");
