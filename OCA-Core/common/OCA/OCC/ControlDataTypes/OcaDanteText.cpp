#include "OcaDanteText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

OcaBlob OcaDanteText::ToBlob(OcaString const &text)
{
    // The blob's own size is 16 bits: longer texts are cut to fit.
    std::size_t const length = std::min<std::size_t>(text.GetByteLength(), 0xFFFF - 2);
    std::vector<unsigned char> bytes(length + 2);
    bytes[0] = static_cast<unsigned char>(length >> 8);
    bytes[1] = static_cast<unsigned char>(length & 0xFF);
    std::memcpy(bytes.data() + 2, text.GetValue(), length);
    return OcaBlob(static_cast<unsigned short>(bytes.size()), bytes.data());
}

bool OcaDanteText::FromBlob(OcaBlob const &blob, OcaString &text)
{
    unsigned short const size = blob.GetDataSize();
    if (size < 3) {
        return false;
    }
    unsigned char const *data = blob.GetData();
    std::size_t length = (static_cast<std::size_t>(data[0]) << 8) | data[1];
    length = std::min<std::size_t>(length, size - 2u);
    // The text ends at its first zero byte.
    length = static_cast<std::size_t>(
        std::find(data + 2, data + 2 + length, 0) - (data + 2));
    std::string bytes(reinterpret_cast<char const *>(data + 2), length);
    text = OcaString(bytes);
    return true;
}
