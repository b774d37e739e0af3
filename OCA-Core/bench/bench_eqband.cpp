// The EQ band record: toBlob and fromBlob per second, beside a floor that copies 98 bytes with
// the same 21 word swaps and no members.

#include "AstrelBenchDevice.h"
#include "AstrelBenchRunner.h"
#include "CqvOcaFilterLxBand.h"

#include <cstdio>
#include <cstring>

namespace {
using namespace AstrelBench;

constexpr long Count = 2000000;

template<typename Step> double perSecond(Step step)
{
    auto const start = Clock::now();
    for (long i = 0; i < Count; ++i) {
        step(i);
    }
    return Count / std::chrono::duration<double>(Clock::now() - start).count();
}

void bandReport()
{
    CqvOcaFilterLxBand band;
    band.frequency = 1000.0f;
    band.shape = OCAPARAMETRICEQSHAPE_NOTCH;
    band.filterEnabled = true;
    band.maxSecondOrder = 6;
    OcaBlob blob;
    band.toBlob(blob);
    volatile unsigned long sink = 0;

    double const encode = perSecond([&](long i) {
        band.order = static_cast<std::uint8_t>(i);
        band.toBlob(blob);
        sink = sink + blob.GetData()[92];
    });
    double const decode = perSecond([&](long) {
        band.fromBlob(blob);
        sink = sink + band.order;
    });
    unsigned char in[CqvOcaFilterLxBand::BLOB_SIZE] = {};
    unsigned char out[CqvOcaFilterLxBand::BLOB_SIZE] = {};
    std::memcpy(in, blob.GetData(), sizeof in);
    double const floor = perSecond([&](long i) {
        in[92] = static_cast<unsigned char>(i);
        std::memcpy(out, in, sizeof out);
        for (unsigned int offset = 4; offset < 88; offset += 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, out + offset, 4);
            word = __builtin_bswap32(word);
            std::memcpy(out + offset, &word, 4);
        }
        sink = sink + out[92];
    });
    std::printf("  toBlob   %12.0f records/s\n  fromBlob %12.0f records/s\n"
                "  floor (98-byte copy, 21 swaps) %12.0f/s\n",
                encode, decode, floor);
}

int const registered[] = {
    AstrelBenchRunner::addReport("EQ band record codec", bandReport),
};
} // namespace
