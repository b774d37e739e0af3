#pragma once


#include <cstdint>
#include <string>

// Reads big-endian values of platform event payloads. The cursor advances past what
// was read; the caller guarantees that the bytes are there.
class OcfHostInterfaceBinaryReader
{
public:
    virtual ~OcfHostInterfaceBinaryReader() = default;

    bool ReadString(const std::uint8_t *&cursor, std::string &value) const;
    bool ReadUint8(const std::uint8_t *&cursor, std::uint8_t &value) const;
    bool ReadInt8(const std::uint8_t *&cursor, std::int8_t &value) const;
    bool ReadBool(const std::uint8_t *&cursor, bool &value) const;
    bool ReadUint16(const std::uint8_t *&cursor, std::uint16_t &value) const;
    bool ReadInt16(const std::uint8_t *&cursor, std::int16_t &value) const;
    bool ReadUint32(const std::uint8_t *&cursor, std::uint32_t &value) const;
    bool ReadInt32(const std::uint8_t *&cursor, std::int32_t &value) const;
    bool ReadUint64(const std::uint8_t *&cursor, std::uint64_t &value) const;
    bool ReadInt64(const std::uint8_t *&cursor, std::int64_t &value) const;
    bool ReadFloat32(const std::uint8_t *&cursor, float &value) const;
    bool ReadFloat64(const std::uint8_t *&cursor, double &value) const;
    // count big-endian 16-bit words; the cursor advances by 2 * count bytes.
    bool ReadArray(const std::uint8_t *&cursor, std::uint16_t count, std::uint16_t *values) const;
};
