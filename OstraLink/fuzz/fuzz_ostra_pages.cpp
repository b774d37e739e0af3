// Feeds arbitrary pages to the Ostra configuration page readers.
// Input: one selector byte (0: device page, 1: LAN page, 2: CAN page, 3: one field, whose type
// and workaround come from the next byte and whose name runs up to the first zero byte), then
// the page.
#include "ostraHttp/COstraPageAnalyse.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace quorvel::CoreLib::OstraHttpCom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0] % 4;
    ++data;
    --size;
    const auto *text = reinterpret_cast<const char *>(data);
    switch (selector) {
    case 0: {
        COstraConfigDevInfo info;
        COstraPageAnalyse::analyseDeviceInfoPage(QByteArray(text, int(size)), info);
        break;
    }
    case 1: {
        COstraConfigLan lan;
        COstraPageAnalyse::analyseLanParaAdvPage(QByteArray(text, int(size)), lan);
        break;
    }
    case 2: {
        COstraConfigCan can;
        COstraPageAnalyse::analyseCanParaAdvPage(QByteArray(text, int(size)), can);
        break;
    }
    default: {
        if (size < 1)
            return 0;
        const auto type = COstraPageAnalyse::EHtmlInputType(data[0] % 4);
        const auto workaround = COstraPageAnalyse::EWorkaroundDoublicates((data[0] >> 2) % 3);
        const auto *end = static_cast<const char *>(std::memchr(text + 1, 0, size - 1));
        const int nameLength = end ? int(end - text - 1) : int(size - 1);
        const QString name = QString::fromUtf8(text + 1, nameLength);
        const int pageAt = 1 + nameLength + (end ? 1 : 0);
        const QString page = QString::fromUtf8(text + pageAt, int(size) - pageAt);
        QString value;
        COstraPageAnalyse::getAttributeValue(page, name, type, value, workaround);
        break;
    }
    }
    return 0;
}
