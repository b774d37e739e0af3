#pragma once

#include "astrel_global.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Text forms of DNS-SD: TXT records, escaped names, final dots and address texts.
class LinuxDnssdText
{
public:
    // Largest TXT record that is registered.
    static constexpr std::size_t MaxTxtRecordSize = 254;

    // Each string as a length byte and its bytes, in order. False when the record would exceed
    // MaxTxtRecordSize (the record is then left empty).
    static bool BuildTxtRecord(const std::vector<std::string> &strings,
                               std::vector<std::uint8_t> &record);
    // The strings of a TXT record: zero-length entries are skipped, an entry running past the
    // end ends the split.
    static std::vector<std::string> SplitTxtRecord(const std::uint8_t *data, std::size_t size);
    // "\." gives ".", "\\" gives "\", "\DDD" (at most 255) gives that byte; any other backslash
    // stays.
    static std::string Unescape(const std::string &name);
    // Four bytes: dotted decimal; sixteen: eight groups of four hex digits; else empty.
    static std::string FormatAddress(const std::uint8_t *data, std::size_t size);
    static std::string WithFinalDot(const std::string &name);
    static std::string WithoutFinalDot(const std::string &name);
};
