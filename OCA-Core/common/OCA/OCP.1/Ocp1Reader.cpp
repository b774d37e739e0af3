#include "Ocp1Reader.h"

#include "Ocp1HostInterface.h"

#include <cstring>

namespace {
// Reads the value's unsigned form of the same width in network order; changes nothing when
// too few bytes are left.
template<typename Unsigned, typename T>
bool Get(unsigned int &bytesLeft, unsigned char const **cursor, T &value)
{
    Unsigned bits;
    static_assert(sizeof(bits) == sizeof(value), "width mismatch");
    if (bytesLeft < sizeof(bits)) {
        return false;
    }
    std::memcpy(&bits, *cursor, sizeof(bits));
    if constexpr (sizeof(bits) > 1) {
        bits = Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(bits);
    }
    std::memcpy(&value, &bits, sizeof(bits));
    *cursor += sizeof(bits);
    bytesLeft -= sizeof(bits);
    return true;
}
} // namespace

bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, bool &value) const
{
    unsigned char byte = 0;
    if (!Get<unsigned char>(bytesLeft, cursor, byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      signed char &value) const
{
    return Get<unsigned char>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, short &value) const
{
    return Get<unsigned short>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, int &value) const
{
    return Get<unsigned int>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, long long &value) const
{
    return Get<unsigned long long>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned char &value) const
{
    return Get<unsigned char>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned short &value) const
{
    return Get<unsigned short>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned int &value) const
{
    return Get<unsigned int>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned long long &value) const
{
    return Get<unsigned long long>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, float &value) const
{
    return Get<unsigned int>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, double &value) const
{
    return Get<unsigned long long>(bytesLeft, cursor, value);
}
bool Ocp1Reader::Read(unsigned int &bytesLeft, unsigned char const **cursor, unsigned int length,
                      unsigned char *destination) const
{
    if (bytesLeft < length) {
        return false;
    }
    if (length > 0) {
        std::memcpy(destination, *cursor, length);
        *cursor += length;
        bytesLeft -= length;
    }
    return true;
}
