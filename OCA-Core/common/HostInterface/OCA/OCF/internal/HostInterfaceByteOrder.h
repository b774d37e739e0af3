#pragma once

// Conversions between host and network (big-endian) byte order.

#include "astrel_global.h"

#include <cstdint>

ASTREL_EXPORT std::uint16_t ConvertToHostByteOrderShort(std::uint16_t value);
ASTREL_EXPORT std::uint16_t ConvertToNetworkByteOrderShort(std::uint16_t value);
ASTREL_EXPORT std::uint32_t ConvertToHostByteOrderLong(std::uint32_t value);
ASTREL_EXPORT std::uint32_t ConvertToNetworkByteOrderLong(std::uint32_t value);
ASTREL_EXPORT std::uint64_t ConvertToHostByteOrderLongLong(std::uint64_t value);
ASTREL_EXPORT std::uint64_t ConvertToNetworkByteOrderLongLong(std::uint64_t value);
