#pragma once

// Small utilities of the framework: Base64, CRC-32, tolerant comparisons, trimming.

#include "astrel_global.h"

#include <cstdint>
#include <string>

// Standard Base64 without line breaks or terminator. size: in the buffer size, out the
// size used. -1 when the buffer is too small, else 0.
ASTREL_EXPORT std::int8_t Base64Encode(const std::uint8_t *data, std::uint32_t length, char *text,
                                       std::uint32_t &size);
// size gets (length / 4) * 3; the true byte count follows from the text's padding.
// Decoding stops silently at "=" or at any character outside the alphabet.
ASTREL_EXPORT std::int8_t Base64Decode(const char *text, std::uint32_t length, std::uint8_t *data,
                                       std::uint32_t &size);
// Reflected CRC-32 (polynomial 0xEDB88320) of one value: the CRC table's entry.
ASTREL_EXPORT std::uint32_t CRC32Value(std::uint32_t value);
// CRC-32 of a block, starting from 0, without final exclusive-or.
ASTREL_EXPORT std::uint32_t CalculateBlockCRC32(std::uint32_t length, const std::uint8_t *data);
// Non-zero when |a - b| is strictly below the tolerance (never for NaN).
ASTREL_EXPORT int CompareFloats(float a, float b, float tolerance);
ASTREL_EXPORT int CompareDoubles(double a, double b, double tolerance);
// Removes trailing and leading spaces, tabs, carriage returns and line feeds.
ASTREL_EXPORT void Trim(std::string &text);
