#include "OcaValueTemplates.h"

#include <cstdarg>

OcaString OcaValueDetail::FormatNumber(char const *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    int const written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return OcaString(written < 0 ? "" : text);
}
