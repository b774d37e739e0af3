#include "Ocp1Writer.h"

#include "Ocp1HostInterface.h"

#include <cstring>

namespace {
// Stores the value's unsigned form of the same width in network order.
template<typename Unsigned, typename T> void Put(T value, unsigned char **cursor)
{
    Unsigned bits;
    static_assert(sizeof(bits) == sizeof(value), "width mismatch");
    std::memcpy(&bits, &value, sizeof(bits));
    if constexpr (sizeof(bits) > 1) {
        bits = Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(bits);
    }
    std::memcpy(*cursor, &bits, sizeof(bits));
    *cursor += sizeof(bits);
}
} // namespace

void Ocp1Writer::Write(bool value, unsigned char **cursor) const
{
    Put<unsigned char>(static_cast<unsigned char>(value ? 1 : 0), cursor);
}
void Ocp1Writer::Write(signed char value, unsigned char **cursor) const
{
    Put<unsigned char>(value, cursor);
}
void Ocp1Writer::Write(short value, unsigned char **cursor) const
{
    Put<unsigned short>(value, cursor);
}
void Ocp1Writer::Write(int value, unsigned char **cursor) const
{
    Put<unsigned int>(value, cursor);
}
void Ocp1Writer::Write(long long value, unsigned char **cursor) const
{
    Put<unsigned long long>(value, cursor);
}
void Ocp1Writer::Write(unsigned char value, unsigned char **cursor) const
{
    Put<unsigned char>(value, cursor);
}
void Ocp1Writer::Write(unsigned short value, unsigned char **cursor) const
{
    Put<unsigned short>(value, cursor);
}
void Ocp1Writer::Write(unsigned int value, unsigned char **cursor) const
{
    Put<unsigned int>(value, cursor);
}
void Ocp1Writer::Write(unsigned long long value, unsigned char **cursor) const
{
    Put<unsigned long long>(value, cursor);
}
void Ocp1Writer::Write(float value, unsigned char **cursor) const
{
    Put<unsigned int>(value, cursor);
}
void Ocp1Writer::Write(double value, unsigned char **cursor) const
{
    Put<unsigned long long>(value, cursor);
}
void Ocp1Writer::Write(unsigned char const *data, unsigned int length, unsigned char **cursor) const
{
    if (length > 0) {
        std::memcpy(*cursor, data, length);
        *cursor += length;
    }
}

unsigned int Ocp1Writer::GetSize(bool) const
{
    return 1;
}
unsigned int Ocp1Writer::GetSize(signed char) const
{
    return 1;
}
unsigned int Ocp1Writer::GetSize(short) const
{
    return 2;
}
unsigned int Ocp1Writer::GetSize(int) const
{
    return 4;
}
unsigned int Ocp1Writer::GetSize(long long) const
{
    return 8;
}
unsigned int Ocp1Writer::GetSize(unsigned char) const
{
    return 1;
}
unsigned int Ocp1Writer::GetSize(unsigned short) const
{
    return 2;
}
unsigned int Ocp1Writer::GetSize(unsigned int) const
{
    return 4;
}
unsigned int Ocp1Writer::GetSize(unsigned long long) const
{
    return 8;
}
unsigned int Ocp1Writer::GetSize(float) const
{
    return 4;
}
unsigned int Ocp1Writer::GetSize(double) const
{
    return 8;
}
unsigned int Ocp1Writer::GetSize(unsigned char const *, unsigned int length) const
{
    return length;
}
