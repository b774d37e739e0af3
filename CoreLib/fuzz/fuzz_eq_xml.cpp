// Feeds arbitrary bytes to the EQ readers as the EQ parameter payloads of the clipboard (any
// program can put them there) and EQ files carry them: up to the first zero byte, read as
// Latin-1. Input: one byte choosing the EQ (0: four bands, 1: sixteen bands, 2: sixteen
// bands with the A/B curves), then the text. What reads must write a text that reads into
// the same EQ: writing it again gives the same text.
#include "dataTypes/CEqData16.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqData4.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace quorvel::CoreLib::DataTypes;

namespace {

std::unique_ptr<CEqData> makeEq(int which)
{
    switch (which) {
    case 0:
        return std::make_unique<CEqData4>();
    case 1:
        return std::make_unique<CEqData16>();
    default:
        return std::make_unique<CEqData16AB>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int which = data[0] % 3;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const std::unique_ptr<CEqData> eq = makeEq(which);
    if (!eq->serializeFromXml(QString::fromLatin1(bytes)))
        return 0;
    QString written;
    eq->serializeToXml(written);
    const std::unique_ptr<CEqData> again = makeEq(which);
    QString rewritten;
    if (!again->serializeFromXml(written) || (again->serializeToXml(rewritten), rewritten != written)) {
        std::fprintf(stderr, "Written:\n%s\nRead and written again:\n%s\n", qPrintable(written),
                     qPrintable(rewritten));
        std::abort();
    }
    return 0;
}
