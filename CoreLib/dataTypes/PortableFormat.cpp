#include "PortableFormat.h"

#include <cstdarg>
#include <cstdio>

namespace quorvel::CoreLib {

int sprintf_s(char *buffer, std::size_t size, const char *format, ...)
{
    if (!format || (!buffer && size > 0)) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return written;
}

} // namespace quorvel::CoreLib
