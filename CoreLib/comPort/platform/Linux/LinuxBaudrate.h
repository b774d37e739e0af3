#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib::ComPort {

// Any line speed through termios2 and BOTHER. Kept apart: <asm/termbits.h> clashes
// with <termios.h>.
class STRUND_EXPORT LinuxBaudrate
{
public:
    // Sets input and output speed to rate: 0 or -1.
    static int setCustom(int fd, unsigned int rate);
    // Output speed as the driver holds it: 0 or -1.
    static int read(int fd, unsigned int &rate);
};

} // namespace quorvel::CoreLib::ComPort
