#pragma once


#include <cstdint>
#include <string>

// Writes big-endian values of platform event payloads. The cursor advances past what
// was written; the caller guarantees the room.
class OcfHostInterfaceBinaryWriter
{
public:
    // uint16 length, then the bytes; bytes after an embedded zero are written as zeros.
    void WriteString(std::uint8_t *&cursor, const std::string &value) const;
    void WriteUint8(std::uint8_t *&cursor, std::uint8_t value) const;
    void WriteUint16(std::uint8_t *&cursor, std::uint16_t value) const;
    void WriteUint32(std::uint8_t *&cursor, std::uint32_t value) const;
    void WriteUint64(std::uint8_t *&cursor, std::uint64_t value) const;
    void WriteFloat32(std::uint8_t *&cursor, float value) const;
    void WriteFloat64(std::uint8_t *&cursor, double value) const;
    void WriteBytes(std::uint8_t *&cursor, const std::uint8_t *data, std::uint16_t length) const;
};
