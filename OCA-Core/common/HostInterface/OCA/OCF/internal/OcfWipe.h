#pragma once

// Zeroing of memory that held bytes from the network: a command's arguments may be a key.

#include <cstddef>

#include <string.h>

// Zeroes size bytes at data (nothing for null or 0). Not a plain memset, which the compiler may
// drop for memory that it sees unused afterwards (a buffer about to be freed).
inline void OcfWipe(void *data, std::size_t size)
{
    if (data != nullptr && size > 0) {
        explicit_bzero(data, size);
    }
}
