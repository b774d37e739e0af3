#pragma once

// Conversions between host and network (big-endian) byte order.


#include <cstdint>

std::uint16_t ConvertToHostByteOrderShort(std::uint16_t value);
std::uint16_t ConvertToNetworkByteOrderShort(std::uint16_t value);
std::uint32_t ConvertToHostByteOrderLong(std::uint32_t value);
std::uint32_t ConvertToNetworkByteOrderLong(std::uint32_t value);
std::uint64_t ConvertToHostByteOrderLongLong(std::uint64_t value);
std::uint64_t ConvertToNetworkByteOrderLongLong(std::uint64_t value);
