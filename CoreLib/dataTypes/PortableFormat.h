#pragma once

#include "strund_global.h"

#include <cstddef>

namespace quorvel::CoreLib {

// Formats like vsnprintf into at most size bytes (always terminated when size > 0) and
// returns vsnprintf's result; -1 for a null buffer with a non-zero size or a null format.
STRUND_EXPORT int sprintf_s(char *buffer, std::size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

} // namespace quorvel::CoreLib
