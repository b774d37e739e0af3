#pragma once

#include <QtGlobal>

namespace quorvel::RemLib::CanLib::CanStream {

// ASCII letter of a device memory area: 'n' the default, 'f'/'F' flash sectors, 'E', 'e'.
enum MemoryType : qint32 {
    MemoryDefault = 110,
    MemoryFlash = 102,
    MemoryFlashLarge = 70,
    MemoryE = 69,
    MemorySmallE = 101,
};

// Loader command codes (ASCII letters).
enum StreamCommand : qint32 {
    BootFirmware = 66,
    CheckChecksum = 67,
    LoopMode = 68,
    EraseFlash = 69,
    LoginLevel = 76,
    ReadRequest = 82,
    StartLoader = 83,
    CommandV = 86,
    WriteRequest = 87,
};

enum EraseFlag : qint32 { EraseAll = 0, EraseSector = 1 };

} // namespace quorvel::RemLib::CanLib::CanStream
