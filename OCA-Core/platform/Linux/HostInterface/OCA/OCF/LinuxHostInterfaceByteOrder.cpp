#include "HostInterfaceByteOrder.h"

#include <endian.h>

std::uint16_t ConvertToHostByteOrderShort(std::uint16_t value)
{
    return be16toh(value);
}

std::uint16_t ConvertToNetworkByteOrderShort(std::uint16_t value)
{
    return htobe16(value);
}

std::uint32_t ConvertToHostByteOrderLong(std::uint32_t value)
{
    return be32toh(value);
}

std::uint32_t ConvertToNetworkByteOrderLong(std::uint32_t value)
{
    return htobe32(value);
}

std::uint64_t ConvertToHostByteOrderLongLong(std::uint64_t value)
{
    return be64toh(value);
}

std::uint64_t ConvertToNetworkByteOrderLongLong(std::uint64_t value)
{
    return htobe64(value);
}
