#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib::DeviceService {

// Controller of an older amplifier; names its chip and its loader file.
enum EMcuCpuType : qint32 {
    McuUnknown = 0,
    McuMC68HC908AZ60 = 1,
    McuMC68HC908AZ60A = 2,
    McuMB90F540 = 3,
    McuMB90F340 = 4,
};

// Millisecond sleep handed to every driver and protocol object of the serial service.
using SleepFunction = void (*)(unsigned long);

} // namespace quorvel::CoreLib::DeviceService
