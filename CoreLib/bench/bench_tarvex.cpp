#include "BenchRunner.h"

#include "dataTypes/CTarvexData.h"

using quorvel::CoreLib::DataTypes::CTarvexData;

namespace {

// The largest blob the limits allow for a handful of ways: 1024 FIR coefficients,
// 8 IIR stages and 8 trim stages in 3 settings per way.
const CTarvexData &largestSet()
{
    static CTarvexData data;
    static const bool filled = [] {
        const unsigned ways = 8;
        data.setFirCoefficientCount(CTarvexData::maxFirCoefficientCount);
        data.setIirStageCount(CTarvexData::maxIirStageCount);
        data.setTrimStageCount(CTarvexData::maxTrimStageCount);
        data.setWayCount(ways);
        for (unsigned w = 0; w < ways; ++w) {
            for (unsigned i = 0; i < CTarvexData::maxFirCoefficientCount; ++i) {
                data.setFirCoefficient(i, qint32(i * 7919 + w), w);
            }
            for (int s = -1; s < 3; ++s) {
                for (unsigned i = 0; i < CTarvexData::maxIirStageCount; ++i) {
                    data.setIirFilterParams(i, 1, 1000.0f + float(i), 0.7f, -3.0f, w, s);
                }
            }
        }
        return true;
    }();
    Q_UNUSED(filled);
    return data;
}

const QByteArray &largestBlob()
{
    static const QByteArray blob = [] {
        QByteArray bytes;
        largestSet().toBlob(bytes);
        return bytes;
    }();
    return blob;
}

} // namespace

BENCH_CASE("tarvex toBlob, 8 ways at the limits", 20000, [](long n) {
    const CTarvexData &data = largestSet();
    QByteArray blob;
    for (long i = 0; i < n; ++i) {
        data.toBlob(blob);
        benchKeep(blob);
    }
});

BENCH_CASE("tarvex fromBlob, 8 ways at the limits", 20000, [](long n) {
    const QByteArray &blob = largestBlob();
    CTarvexData data;
    for (long i = 0; i < n; ++i) {
        const bool ok = data.fromBlob(blob);
        benchKeep(ok);
    }
});
