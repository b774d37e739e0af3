#pragma once

#include <cstdint>

// Why the device last reset; the device manager maps it onto the OCA reset causes.
enum ResetCause : std::uint32_t {
    ResetCausePowerOn = 0,
    ResetCauseInternalError = 1,
    ResetCauseUpgrade = 2,
    ResetCauseExternalRequest = 3
};
