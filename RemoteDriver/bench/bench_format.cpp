// Conversions per second between raw device values and text, for a mix of definitions.
#include "BenchRunner.h"
#include "CObjectDef.h"
#include "FormatEngine.h"

using namespace quorvel::RemLib::RemoteDriver;

namespace {

struct Sample
{
    const char *definition;
    unsigned char raw[8];
    const char *text;
};

const Sample samples[] = {
    { "%5.1ddB", { 0x7B, 0x00 }, "12.3" },
    { "%-6.2dms", { 0x10, 0x27 }, "100.00" },
    { "%+05.1d", { 0xFB, 0xFF }, "-0.5" },
    { "%4X", { 0x0A, 0x00 }, "A" },
    { "%+b", { 0xA5, 0x0F }, "0000 1111 1010 0101" },
    { "%U", { 0xC8 }, "200" },
    { "%ld", { 0xFF, 0xFF, 0xFF, 0x7F }, "2147483647" },
    { "%3H", { 0x0A, 0x1B, 0x2C }, "0A 1B 2C" },
    { "%6.2f", { 0x00, 0x00, 0xC0, 0x3F }, "1.50" },
};
constexpr int sampleCount = int(sizeof samples / sizeof samples[0]);

} // namespace

BENCH_CASE("ParaToStr, mixed definitions", 2000000, [](long n) {
    char out[256];
    for (long i = 0; i < n; ++i) {
        const Sample &s = samples[i % sampleCount];
        std::size_t length = sizeof s.raw;
        ParaToStr(out, sizeof out, s.definition, s.raw, &length, true, nullptr);
        benchKeep(out);
    }
});

BENCH_CASE("StrToPara, mixed definitions", 2000000, [](long n) {
    QVariant value;
    for (long i = 0; i < n; ++i) {
        const Sample &s = samples[i % sampleCount];
        StrToPara(s.text, s.definition, value, nullptr);
        benchKeep(value);
    }
});

BENCH_CASE("CObjectDef::paraToStr (Qt strings)", 500000, [](long n) {
    QString text;
    const QString definition = QStringLiteral("%5.1ddB");
    for (long i = 0; i < n; ++i) {
        CObjectDef::paraToStr(definition, samples[0].raw, 2, text);
        benchKeep(text);
    }
});

BENCH_CASE("CObjectDef::strToPara (Qt strings)", 500000, [](long n) {
    QVariant value;
    const QString definition = QStringLiteral("%5.2d");
    const QString text = QStringLiteral("12.5");
    for (long i = 0; i < n; ++i) {
        CObjectDef::strToPara(text, definition, value);
        benchKeep(value);
    }
});
