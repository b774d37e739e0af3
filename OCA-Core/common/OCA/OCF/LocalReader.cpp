#include "LocalReader.h"

#include <cstring>

namespace {
template<typename T> bool Get(unsigned int &bytesLeft, unsigned char const **cursor, T &value)
{
    if (bytesLeft < sizeof(value)) {
        return false;
    }
    std::memcpy(&value, *cursor, sizeof(value));
    *cursor += sizeof(value);
    bytesLeft -= sizeof(value);
    return true;
}
} // namespace

bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, bool &value) const
{
    // LocalWriter writes 0 or 1; anything else would not be a valid bool.
    unsigned char byte = 0;
    if (!Get(bytesLeft, cursor, byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       signed char &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, short &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, int &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       long long &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       unsigned char &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       unsigned short &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       unsigned int &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                       unsigned long long &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, float &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, double &value) const
{
    return Get(bytesLeft, cursor, value);
}
bool LocalReader::Read(unsigned int &bytesLeft, unsigned char const **cursor, unsigned int length,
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
