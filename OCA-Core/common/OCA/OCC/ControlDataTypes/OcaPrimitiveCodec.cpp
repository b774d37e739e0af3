// The primitive reader and writer, for the network and the host byte order.
#include "OcaPrimitiveCodec.h"

#include "Ocp1HostInterface.h"

#include <cstring>

struct OcaNetworkByteOrder
{
    template<typename Unsigned> static Unsigned ToHost(Unsigned bits)
    {
        return Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(bits);
    }
    template<typename Unsigned> static Unsigned FromHost(Unsigned bits)
    {
        return Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(bits);
    }
};

struct OcaHostByteOrder
{
    template<typename Unsigned> static Unsigned ToHost(Unsigned bits) { return bits; }
    template<typename Unsigned> static Unsigned FromHost(Unsigned bits) { return bits; }
};

namespace {
// Reads the value's unsigned form of the same width; changes nothing when too few bytes
// are left.
template<typename ByteOrder, typename Unsigned, typename T>
bool Get(unsigned int &bytesLeft, unsigned char const **cursor, T &value)
{
    Unsigned bits;
    static_assert(sizeof(bits) == sizeof(value), "width mismatch");
    if (bytesLeft < sizeof(bits)) {
        return false;
    }
    std::memcpy(&bits, *cursor, sizeof(bits));
    if constexpr (sizeof(bits) > 1) {
        bits = ByteOrder::ToHost(bits);
    }
    std::memcpy(&value, &bits, sizeof(bits));
    *cursor += sizeof(bits);
    bytesLeft -= sizeof(bits);
    return true;
}

// Stores the value's unsigned form of the same width.
template<typename ByteOrder, typename Unsigned, typename T> void Put(T value, unsigned char **cursor)
{
    Unsigned bits;
    static_assert(sizeof(bits) == sizeof(value), "width mismatch");
    std::memcpy(&bits, &value, sizeof(bits));
    if constexpr (sizeof(bits) > 1) {
        bits = ByteOrder::FromHost(bits);
    }
    std::memcpy(*cursor, &bits, sizeof(bits));
    *cursor += sizeof(bits);
}
} // namespace

#define OCA_READ(Type, Unsigned)                                                                   \
    template<typename B>                                                                           \
    bool OcaPrimitiveReader<B>::Read(unsigned int &bytesLeft, unsigned char const **cursor,        \
                                     Type &value) const                                            \
    {                                                                                              \
        return Get<B, Unsigned>(bytesLeft, cursor, value);                                         \
    }
#define OCA_WRITE(Type, Unsigned)                                                                  \
    template<typename B> void OcaPrimitiveWriter<B>::Write(Type value, unsigned char **cursor) const \
    {                                                                                              \
        Put<B, Unsigned>(value, cursor);                                                           \
    }

OCA_READ(signed char, unsigned char)
OCA_READ(short, unsigned short)
OCA_READ(int, unsigned int)
OCA_READ(long long, unsigned long long)
OCA_READ(unsigned char, unsigned char)
OCA_READ(unsigned short, unsigned short)
OCA_READ(unsigned int, unsigned int)
OCA_READ(unsigned long long, unsigned long long)
OCA_READ(float, unsigned int)
OCA_READ(double, unsigned long long)
OCA_WRITE(signed char, unsigned char)
OCA_WRITE(short, unsigned short)
OCA_WRITE(int, unsigned int)
OCA_WRITE(long long, unsigned long long)
OCA_WRITE(unsigned char, unsigned char)
OCA_WRITE(unsigned short, unsigned short)
OCA_WRITE(unsigned int, unsigned int)
OCA_WRITE(unsigned long long, unsigned long long)
OCA_WRITE(float, unsigned int)
OCA_WRITE(double, unsigned long long)
#undef OCA_READ
#undef OCA_WRITE

template<typename B>
bool OcaPrimitiveReader<B>::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                                 bool &value) const
{
    unsigned char byte = 0;
    if (!Get<B, unsigned char>(bytesLeft, cursor, byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}

template<typename B>
bool OcaPrimitiveReader<B>::Read(unsigned int &bytesLeft, unsigned char const **cursor,
                                 unsigned int length, unsigned char *destination) const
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

template<typename B> void OcaPrimitiveWriter<B>::Write(bool value, unsigned char **cursor) const
{
    Put<B, unsigned char>(static_cast<unsigned char>(value ? 1 : 0), cursor);
}

template<typename B>
void OcaPrimitiveWriter<B>::Write(unsigned char const *data, unsigned int length,
                                  unsigned char **cursor) const
{
    if (length > 0) {
        std::memcpy(*cursor, data, length);
        *cursor += length;
    }
}

template class OcaPrimitiveReader<OcaNetworkByteOrder>;
template class OcaPrimitiveReader<OcaHostByteOrder>;
template class OcaPrimitiveWriter<OcaNetworkByteOrder>;
template class OcaPrimitiveWriter<OcaHostByteOrder>;
