#pragma once

#include <cstddef>

// GetOcaVersion (method 3.1 of the device manager, object 1) with a response wanted and
// handle 1, as one PDU of one command: what black-box peers send oca-test-device.
constexpr unsigned char Ocp1GetOcaVersionPdu[] = { 0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1A,
                                                   0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x11,
                                                   0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                   0x01, 0x00, 0x03, 0x00, 0x01, 0x00 };
// Where the message type and the command's handle (big-endian) are.
constexpr std::size_t Ocp1GetOcaVersionTypeAt = 7;
constexpr std::size_t Ocp1GetOcaVersionHandleAt = 14;
