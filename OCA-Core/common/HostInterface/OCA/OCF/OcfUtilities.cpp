#include "OcfUtilities.h"

#include <cmath>

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Index of a Base64 character, -1 for anything else ("=" included).
int base64Index(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::int8_t Base64Encode(const std::uint8_t *data, std::uint32_t length, char *text,
                         std::uint32_t &size)
{
    const std::uint64_t needed = 4 * ((static_cast<std::uint64_t>(length) + 2) / 3);
    if (needed > size || (length > 0 && (data == nullptr || text == nullptr))) {
        return -1;
    }
    size = static_cast<std::uint32_t>(needed);
    std::uint32_t out = 0;
    for (std::uint32_t i = 0; i < length; i += 3) {
        const std::uint32_t rest = length - i;
        std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
        if (rest > 1) {
            group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        }
        if (rest > 2) {
            group |= data[i + 2];
        }
        text[out++] = kAlphabet[(group >> 18) & 0x3F];
        text[out++] = kAlphabet[(group >> 12) & 0x3F];
        text[out++] = rest > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text[out++] = rest > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return 0;
}

std::int8_t Base64Decode(const char *text, std::uint32_t length, std::uint8_t *data,
                         std::uint32_t &size)
{
    const std::uint32_t reserved = (length / 4) * 3;
    if (reserved > size) {
        return -1;
    }
    size = reserved;
    if (text == nullptr || (reserved > 0 && data == nullptr)) {
        return 0;
    }
    std::uint32_t out = 0;
    std::uint32_t group = 0;
    int valid = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        const int index = base64Index(text[i]);
        if (index < 0) {
            break;
        }
        group = (group << 6) | static_cast<std::uint32_t>(index);
        if (++valid == 4) {
            for (int shift = 16; shift >= 0 && out < reserved; shift -= 8) {
                data[out++] = static_cast<std::uint8_t>(group >> shift);
            }
            group = 0;
            valid = 0;
        }
    }
    // A final group of 2 or 3 characters gives 1 or 2 bytes.
    if (valid >= 2) {
        group <<= 6 * (4 - valid);
        for (int n = 0; n < valid - 1 && out < reserved; ++n) {
            data[out++] = static_cast<std::uint8_t>(group >> (16 - 8 * n));
        }
    }
    return 0;
}

std::uint32_t CRC32Value(std::uint32_t value)
{
    for (int bit = 0; bit < 8; ++bit) {
        value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320U : value >> 1;
    }
    return value;
}

std::uint32_t CalculateBlockCRC32(std::uint32_t length, const std::uint8_t *data)
{
    std::uint32_t crc = 0;
    for (std::uint32_t i = 0; data != nullptr && i < length; ++i) {
        crc = (crc >> 8) ^ CRC32Value((crc ^ data[i]) & 0xFF);
    }
    return crc;
}

int CompareFloats(float a, float b, float tolerance)
{
    return std::fabs(a - b) < tolerance ? 1 : 0;
}

int CompareDoubles(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance ? 1 : 0;
}

void Trim(std::string &text)
{
    std::string::size_type end = text.size();
    while (end > 0 && isTrimmed(text[end - 1])) {
        --end;
    }
    std::string::size_type begin = 0;
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    text = text.substr(begin, end - begin);
}
