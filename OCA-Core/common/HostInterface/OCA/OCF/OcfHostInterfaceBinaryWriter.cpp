#include "OcfHostInterfaceBinaryWriter.h"

#include <cstring>

namespace {
template<typename T> void writeBigEndian(std::uint8_t *&cursor, T value)
{
    for (std::size_t i = sizeof(T); i > 0; --i) {
        *cursor++ = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * (i - 1)));
    }
}
} // namespace

void OcfHostInterfaceBinaryWriter::WriteString(std::uint8_t *&cursor,
                                               const std::string &value) const
{
    const std::uint16_t length =
        static_cast<std::uint16_t>(value.size() > 0xFFFF ? 0xFFFF : value.size());
    writeBigEndian(cursor, length);
    bool zero = false;
    for (std::uint16_t i = 0; i < length; ++i) {
        zero = zero || value[i] == '\0';
        *cursor++ = zero ? 0 : static_cast<std::uint8_t>(value[i]);
    }
}

void OcfHostInterfaceBinaryWriter::WriteUint8(std::uint8_t *&cursor, std::uint8_t value) const
{
    *cursor++ = value;
}

void OcfHostInterfaceBinaryWriter::WriteUint16(std::uint8_t *&cursor, std::uint16_t value) const
{
    writeBigEndian(cursor, value);
}

void OcfHostInterfaceBinaryWriter::WriteUint32(std::uint8_t *&cursor, std::uint32_t value) const
{
    writeBigEndian(cursor, value);
}

void OcfHostInterfaceBinaryWriter::WriteUint64(std::uint8_t *&cursor, std::uint64_t value) const
{
    writeBigEndian(cursor, value);
}

void OcfHostInterfaceBinaryWriter::WriteFloat32(std::uint8_t *&cursor, float value) const
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    writeBigEndian(cursor, bits);
}

void OcfHostInterfaceBinaryWriter::WriteFloat64(std::uint8_t *&cursor, double value) const
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    writeBigEndian(cursor, bits);
}

void OcfHostInterfaceBinaryWriter::WriteBytes(std::uint8_t *&cursor, const std::uint8_t *data,
                                              std::uint16_t length) const
{
    if (length > 0) {
        std::memcpy(cursor, data, length);
        cursor += length;
    }
}
