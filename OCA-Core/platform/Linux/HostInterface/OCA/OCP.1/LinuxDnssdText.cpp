#include "LinuxDnssdText.h"

#include <cctype>
#include <cstdio>

bool LinuxDnssdText::BuildTxtRecord(const std::vector<std::string> &strings,
                                    std::vector<std::uint8_t> &record)
{
    record.clear();
    std::size_t total = 0;
    for (const std::string &text : strings) {
        total += 1 + text.size();
        if (total > MaxTxtRecordSize) {
            return false;
        }
    }
    record.reserve(total);
    for (const std::string &text : strings) {
        record.push_back(static_cast<std::uint8_t>(text.size()));
        record.insert(record.end(), text.begin(), text.end());
    }
    return true;
}

std::vector<std::string> LinuxDnssdText::SplitTxtRecord(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> strings;
    std::size_t position = 0;
    while (data != nullptr && position < size) {
        const std::size_t length = data[position++];
        if (length == 0) {
            continue;
        }
        if (length > size - position) {
            break;
        }
        strings.emplace_back(reinterpret_cast<const char *>(data + position), length);
        position += length;
    }
    return strings;
}

std::string LinuxDnssdText::Unescape(const std::string &name)
{
    std::string result;
    result.reserve(name.size());
    const auto isDigit = [&name](std::size_t at) {
        return at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) != 0;
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c != '\\' || i + 1 >= name.size()) {
            result.push_back(c);
            continue;
        }
        const char next = name[i + 1];
        if (next == '.' || next == '\\') {
            result.push_back(next);
            ++i;
        } else if (isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3)) {
            const int value =
                (name[i + 1] - '0') * 100 + (name[i + 2] - '0') * 10 + (name[i + 3] - '0');
            if (value <= 255) {
                result.push_back(static_cast<char>(value));
                i += 3;
            } else {
                result.push_back(c);
            }
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string LinuxDnssdText::FormatAddress(const std::uint8_t *data, std::size_t size)
{
    char text[48] = {};
    if (data != nullptr && size == 4) {
        std::snprintf(text, sizeof(text), "%d.%d.%d.%d", data[0], data[1], data[2], data[3]);
    } else if (data != nullptr && size == 16) {
        unsigned groups[8];
        for (int i = 0; i < 8; ++i) {
            groups[i] = (static_cast<unsigned>(data[2 * i]) << 8) | data[2 * i + 1];
        }
        std::snprintf(text, sizeof(text), "%04x:%04x:%04x:%04x:%04x:%04x:%04x:%04x", groups[0],
                      groups[1], groups[2], groups[3], groups[4], groups[5], groups[6], groups[7]);
    }
    return text;
}

std::string LinuxDnssdText::WithFinalDot(const std::string &name)
{
    if (name.empty() || name.back() == '.') {
        return name;
    }
    return name + ".";
}

std::string LinuxDnssdText::WithoutFinalDot(const std::string &name)
{
    if (!name.empty() && name.back() == '.') {
        return name.substr(0, name.size() - 1);
    }
    return name;
}
