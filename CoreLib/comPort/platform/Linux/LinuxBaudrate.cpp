// termios2 speed ioctls.
#include "comPort/platform/Linux/LinuxBaudrate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace quorvel::CoreLib::ComPort {

int LinuxBaudrate::setCustom(int fd, unsigned int rate)
{
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return -1;
    tio.c_cflag &= ~tcflag_t(CBAUD);
    tio.c_cflag |= BOTHER;
    tio.c_cflag &= ~tcflag_t(CBAUD << IBSHIFT);
    tio.c_cflag |= BOTHER << IBSHIFT;
    tio.c_ispeed = rate;
    tio.c_ospeed = rate;
    return ioctl(fd, TCSETS2, &tio) == 0 ? 0 : -1;
}

int LinuxBaudrate::read(int fd, unsigned int &rate)
{
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return -1;
    rate = tio.c_ospeed;
    return 0;
}

} // namespace quorvel::CoreLib::ComPort
