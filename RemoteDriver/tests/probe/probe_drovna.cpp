// Uses libdrovna as an application does, through its public headers alone: the value format
// engine and the object definition's conversions.
#include "CObjectDef.h"
#include "FormatEngine.h"

#include <cstdio>
#include <cstring>

using namespace quorvel::RemLib::RemoteDriver;

int main()
{
    char text[32];
    const unsigned char raw[2] = { 0x7B, 0x00 };
    std::size_t length = sizeof raw;
    if (ParaToStr(text, sizeof text, "%5.1ddB", raw, &length, true, nullptr) != 0
        || std::strcmp(text, " 12.3dB") != 0) {
        std::fprintf(stderr, "probe: ParaToStr\n");
        return 1;
    }
    QVariant value;
    if (CObjectDef::strToPara(QStringLiteral("12.3"), QStringLiteral("%5.1d"), value) != 0
        || value.toInt() != 123 || CObjectDef::unit(QStringLiteral("%5.1ddB")) != "dB") {
        std::fprintf(stderr, "probe: CObjectDef\n");
        return 1;
    }
    std::puts("libdrovna public API: ok");
    return 0;
}
