// Feeds arbitrary bytes to the DNS-SD text helpers as the service browser meets them: the
// bytes as a TXT record (from an exactly sized heap copy, so ASan sees a read past its end),
// as an escaped service name, and their first 4 or 16 bytes as an address. What splits and
// fits a record builds back into one that splits the same.
#include "LinuxDnssdText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::uint8_t> record(data, data + size);
    const std::vector<std::string> strings =
        LinuxDnssdText::SplitTxtRecord(record.empty() ? nullptr : record.data(), record.size());
    for (const std::string &text : strings) {
        if (text.empty() || text.size() > 255)
            std::abort();
    }
    std::vector<std::uint8_t> rebuilt;
    if (LinuxDnssdText::BuildTxtRecord(strings, rebuilt)
        && LinuxDnssdText::SplitTxtRecord(rebuilt.data(), rebuilt.size()) != strings)
        std::abort();

    const std::string name(reinterpret_cast<const char *>(data), size);
    if (LinuxDnssdText::Unescape(name).size() > name.size())
        std::abort();
    LinuxDnssdText::WithoutFinalDot(LinuxDnssdText::WithFinalDot(name));
    for (const std::size_t length : { std::size_t(4), std::size_t(16) }) {
        if (size < length)
            continue;
        const std::unique_ptr<std::uint8_t[]> address(new std::uint8_t[length]);
        std::copy(data, data + length, address.get());
        LinuxDnssdText::FormatAddress(address.get(), length);
    }
    return 0;
}
