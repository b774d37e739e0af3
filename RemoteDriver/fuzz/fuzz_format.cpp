// Feeds both directions of the value format engine with arbitrary definitions and values.
// Input: one byte of output buffer size, a definition up to the first zero byte, then the
// raw value bytes (also read as input text).
#include "CObjectDef.h"
#include "FormatEngine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace quorvel::RemLib::RemoteDriver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t outSize = data[0];
    ++data;
    --size;
    const auto *end = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const std::size_t defLength = end ? std::size_t(end - data) : size;
    const std::string definition(reinterpret_cast<const char *>(data), defLength);
    const std::size_t rest = end ? size - defLength - 1 : 0;
    // Exact-size copies so that reads past the end are caught.
    const std::vector<unsigned char> value(data + size - rest, data + size);
    const std::string text(value.begin(), value.end());

    std::vector<char> out(outSize);
    std::size_t length = value.size();
    std::size_t textLength = 0;
    ParaToStr(out.data(), out.size(), definition.c_str(), value.empty() ? nullptr : value.data(),
              &length, true, &textLength);

    QVariant parsed;
    int byteCount = 0;
    StrToPara(text.c_str(), definition.c_str(), parsed, &byteCount);

    QString shown;
    const QString def = QString::fromLatin1(definition.c_str());
    CObjectDef::paraToStr(def, value.data(), int(value.size()), shown);
    CObjectDef::strToPara(QString::fromLatin1(text.c_str()), def, parsed);
    CObjectDef::unit(def);
    CObjectDef::decimals(def);
    return 0;
}
