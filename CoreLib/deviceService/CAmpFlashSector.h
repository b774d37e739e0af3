#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib::DeviceService {

// One flash sector to erase: its first address (what the erase command takes), its size
// and 'f' (controller flash) or 'F' (PSD flash).
struct CAmpFlashSector
{
    quint32 address = 0;
    quint32 size = 0;
    char flashType = 'f';
};

} // namespace quorvel::CoreLib::DeviceService
