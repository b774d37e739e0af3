#include "OcfHostInterfaceBinaryReader.h"

#include <cstring>

namespace {
template<typename T> T readBigEndian(const std::uint8_t *&cursor)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = (value << 8) | *cursor++;
    }
    return static_cast<T>(value);
}
} // namespace

bool OcfHostInterfaceBinaryReader::ReadString(const std::uint8_t *&cursor, std::string &value) const
{
    const std::uint16_t length = readBigEndian<std::uint16_t>(cursor);
    value.assign(reinterpret_cast<const char *>(cursor), length);
    cursor += length;
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadUint8(const std::uint8_t *&cursor, std::uint8_t &value) const
{
    value = *cursor++;
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadInt8(const std::uint8_t *&cursor, std::int8_t &value) const
{
    value = static_cast<std::int8_t>(*cursor++);
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadBool(const std::uint8_t *&cursor, bool &value) const
{
    value = *cursor++ != 0;
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadUint16(const std::uint8_t *&cursor,
                                              std::uint16_t &value) const
{
    value = readBigEndian<std::uint16_t>(cursor);
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadInt16(const std::uint8_t *&cursor, std::int16_t &value) const
{
    value = static_cast<std::int16_t>(readBigEndian<std::uint16_t>(cursor));
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadUint32(const std::uint8_t *&cursor,
                                              std::uint32_t &value) const
{
    value = readBigEndian<std::uint32_t>(cursor);
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadInt32(const std::uint8_t *&cursor, std::int32_t &value) const
{
    value = static_cast<std::int32_t>(readBigEndian<std::uint32_t>(cursor));
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadUint64(const std::uint8_t *&cursor,
                                              std::uint64_t &value) const
{
    value = readBigEndian<std::uint64_t>(cursor);
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadInt64(const std::uint8_t *&cursor, std::int64_t &value) const
{
    value = static_cast<std::int64_t>(readBigEndian<std::uint64_t>(cursor));
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadFloat32(const std::uint8_t *&cursor, float &value) const
{
    const std::uint32_t bits = readBigEndian<std::uint32_t>(cursor);
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadFloat64(const std::uint8_t *&cursor, double &value) const
{
    const std::uint64_t bits = readBigEndian<std::uint64_t>(cursor);
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool OcfHostInterfaceBinaryReader::ReadArray(const std::uint8_t *&cursor, std::uint16_t count,
                                             std::uint16_t *values) const
{
    for (std::uint16_t i = 0; i < count; ++i) {
        values[i] = readBigEndian<std::uint16_t>(cursor);
    }
    return true;
}
