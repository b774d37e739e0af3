#include "BenchRunner.h"

#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QByteArray>
#include <QDataStream>

#include <memory>

using namespace quorvel::CoreLib::DataTypes;

namespace {

// Both curves full: 16 filters of mixed types each.
const CEqData16AB &fullData()
{
    static const CEqData16AB data = [] {
        CEqData16AB made;
        for (int curve = 0; curve < 2; ++curve) {
            for (quint16 band = 1; band <= 16; ++band) {
                const double frequency = 20.0 * band * (curve + 1);
                std::unique_ptr<CEqFilter> filter;
                switch (band % 4) {
                case 0:
                    filter.reset(new CFilterNotch(band, frequency, 4.0, true));
                    break;
                case 1:
                    filter.reset(new CFilterLoShelf(band, frequency, 3.0, 2, true, true));
                    break;
                case 2:
                    filter.reset(new CFilterAsymmetric(band, frequency, frequency * 2, 2, 3, -3.0,
                                                       true, true));
                    break;
                default:
                    filter.reset(new CFilterPeq(band, frequency, -2.0, 1.4, true, true));
                    break;
                }
                made.setFilter(filter.get(), curve);
            }
        }
        made.setActiveCurveIndex(1, true);
        made.setEnabled(true);
        return made;
    }();
    return data;
}

} // namespace

BENCH_CASE("eq: CEqData16AB copy", 20000, [](long n) {
    for (long i = 0; i < n; ++i) {
        CEqData16AB copy(fullData());
        // Touch both curves so that the copy really holds its own filters.
        copy.clearChangesFlags();
        benchKeep(copy);
    }
});

BENCH_CASE("eq: CEqData16AB stream round trip", 20000, [](long n) {
    for (long i = 0; i < n; ++i) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << fullData();
        }
        CEqData16AB read;
        QDataStream in(bytes);
        in >> read;
        benchKeep(read);
    }
});
