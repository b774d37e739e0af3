#include "BenchRunner.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>

using namespace quorvel::CoreLib::DataTypes;

namespace {

using KeyTable = QHash<CKey, int>;

const CDevicePropertyKey &sampleKey()
{
    static const CDevicePropertyKey key(12, 3, QStringLiteral("OutputGain"), 5);
    return key;
}

} // namespace

BENCH_CASE("key: qHash", 20000000, [](long n) {
    const CKey &key = sampleKey();
    uint sum = 0;
    for (long i = 0; i < n; ++i)
        sum += qHash(key, uint(i));
    benchKeep(sum);
});

BENCH_CASE("key: compare equal", 20000000, [](long n) {
    const CDevicePropertyKey other(sampleKey());
    long equal = 0;
    for (long i = 0; i < n; ++i) {
        benchKeep(other);
        equal += sampleKey() == other;
    }
    benchKeep(equal);
});

BENCH_CASE("key: hash lookup of 1000 property keys", 2000000, [](long n) {
    KeyTable table;
    for (int i = 0; i < 1000; ++i)
        table.insert(CDevicePropertyKey(quint16(i + 1), i % 8, QStringLiteral("Gain"), 0), i);
    const CDevicePropertyKey probe(500, 499 % 8, QStringLiteral("Gain"), 0);
    long found = 0;
    for (long i = 0; i < n; ++i)
        found += table.value(probe, -1);
    benchKeep(found);
});

BENCH_CASE("key: toString of a property key", 1000000, [](long n) {
    for (long i = 0; i < n; ++i)
        benchKeep(sampleKey().toString());
});

BENCH_CASE("key: parse a property key", 1000000, [](long n) {
    const QString text = QStringLiteral("12/3/OutputGain/5");
    for (long i = 0; i < n; ++i)
        benchKeep(CDevicePropertyKey(text));
});
