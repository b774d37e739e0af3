// Response formulas of the EQ filters, curve sums and curve polygons on a graph.
#include "EqGraphTestSupport.h"
#include "GuiTestSupport.h"

#include "Graphics/CGraphicsEqGraph.h"
#include "Graphics/EqResponse.h"

#include "dataTypes/CEqCurve.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <complex>
#include <memory>

using namespace quorvel::Gui::Graphics;
using namespace quorvel::CoreLib::DataTypes;
namespace R = quorvel::Gui::Graphics::EqResponse;

namespace {

// Frequencies 20 Hz ... 20 kHz, count points, logarithmically spaced.
QVector<double> logGrid(int count)
{
    QVector<double> grid(count);
    for (int i = 0; i < count; ++i)
        grid[i] = 20.0 * std::pow(1000.0, double(i) / (count - 1));
    return grid;
}

// |H(j w)|^2 in dB of the analog peaking section with peaking factor v (v = -1 a notch).
double oracleDb(double f, double f0, double q, double v, bool cut)
{
    const std::complex<double> s(0.0, 2 * M_PI * f);
    const double w0 = 2 * M_PI * f0;
    const std::complex<double> h =
        (s * s + (1 + v) * (w0 / q) * s + w0 * w0) / (s * s + (w0 / q) * s + w0 * w0);
    const double db = 10 * std::log10(std::norm(h));
    return cut ? -db : db;
}

// The shelf in its direct form f^(2n), f0^(2n), in extended precision, unsigned dB.
double directShelfDb(double f, double f0, double gain, int order, bool low)
{
    const long double a = std::pow((long double)f, 2.0L * order);
    const long double b = std::pow((long double)f0, 2.0L * order);
    const long double e = std::pow(10.0L, std::fabs(gain) / 10.0L);
    const long double num = low ? e * b + a : e * a + b;
    return double(20.0L * std::log10(std::sqrt(num / (a + b))));
}

double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

std::unique_ptr<CEqFilter> lowShelf(double f, double gain, int order, quint16 band = 1, bool enabled = true)
{
    return std::make_unique<CFilterLoShelf>(band, f, gain, quint8(order), enabled, false);
}

} // namespace

class TestEqResponse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quorvel::Gui::Test::installStyle(quorvel::Gui::CQuorvelStyle::CM_Night); }

    void filterValues_data()
    {
        QTest::addColumn<QSharedPointer<CEqFilter>>("filter");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expected");
        const auto row = [](const char *name, CEqFilter *filter, double f, double expected) {
            QTest::newRow(name) << QSharedPointer<CEqFilter>(filter) << f << expected;
        };
        row("peq boost centre", new CFilterPeq(1, 1000, 6, 1, true, false), 1000, 6.0);
        row("peq boost 500", new CFilterPeq(1, 1000, 6, 1, true, false), 500, 2.8268);
        row("peq boost 2000", new CFilterPeq(1, 1000, 6, 1, true, false), 2000, 2.8268);
        row("peq cut centre", new CFilterPeq(1, 1000, -6, 1, true, false), 1000, -6.0);
        row("peq cut 500", new CFilterPeq(1, 1000, -6, 1, true, false), 500, -2.8268);
        row("peq cut 2000", new CFilterPeq(1, 1000, -6, 1, true, false), 2000, -2.8268);
        row("peq q 0", new CFilterPeq(1, 1000, 6, 0, true, false), 700, 0.0);
        row("notch q 0", new CFilterNotch(1, 1000, 0, true), 1000, 0.0);
        row("notch centre", new CFilterNotch(1, 1000, 2, true), 1000, -99999999.0);
        row("notch 2000", new CFilterNotch(1, 1000, 2, true), 2000, -0.4576);
        row("low shelf f0", new CFilterLoShelf(1, 1000, 6, 1, true, false), 1000, 3.9629);
        row("low shelf 100", new CFilterLoShelf(1, 1000, 6, 1, true, false), 100, 5.9677);
        row("low shelf 10k", new CFilterLoShelf(1, 1000, 6, 1, true, false), 10000, 0.1263);
        row("high shelf f0", new CFilterHiShelf(1, 1000, -6, 2, true, false), 1000, -3.9629);
        row("high shelf 10k", new CFilterHiShelf(1, 1000, -6, 2, true, false), 10000, -5.9997);
        row("asym 1000", new CFilterAsymmetric(1, 500, 2000, 1, 1, 6, true, false), 1000, 4.5908);
        row("asym 20", new CFilterAsymmetric(1, 500, 2000, 1, 1, 6, true, false), 20, 0.0203);
        row("asym 20k", new CFilterAsymmetric(1, 500, 2000, 1, 1, 6, true, false), 20000, 0.1243);
    }

    void filterValues()
    {
        QFETCH(QSharedPointer<CEqFilter>, filter);
        QFETCH(double, frequency);
        QFETCH(double, expected);
        QVector<double> response;
        R::calculateFilter(response, filter.data(), {frequency});
        QCOMPARE(response.size(), 1);
        QCOMPARE(round4(response[0]), expected);
    }

    void shelfWithoutGainIsNegativeZero()
    {
        // The linear magnitude keeps the gain's sign: a cut is below 1, not mirrored.
        QCOMPARE(round4(R::calculateShelvingUprating(20, 1000, 6, 4, true)), round4(std::pow(10.0, 0.3)));
        QCOMPARE(round4(R::calculateShelvingUprating(20, 1000, -6, 4, true)), round4(std::pow(10.0, -0.3)));
        QCOMPARE(round4(R::calculateShelvingUprating(20, 1000, -6, 4, false)), 1.0);
        for (bool low : {true, false}) {
            for (double f : {20.0, 1000.0, 20000.0}) {
                const double v = R::calculateShelving(f, 1000, 0.0, 3, low);
                QCOMPARE(v, 0.0);
                QVERIFY(std::signbit(v));
            }
        }
    }

    void bandWidth_data()
    {
        QTest::addColumn<double>("quality");
        QTest::addColumn<double>("octaves");
        QTest::newRow("1.414") << 1.414 << 1.0001;
        QTest::newRow("1") << 1.0 << 1.3885;
        QTest::newRow("0.5") << 0.5 << 2.5431;
        QTest::newRow("4.3") << 4.3 << 0.3348;
    }

    void bandWidth()
    {
        QFETCH(double, quality);
        QFETCH(double, octaves);
        QCOMPARE(round4(R::calculateBandWidth(1000, quality, 6)), octaves);
        QVERIFY(std::isinf(R::calculateBandWidth(1000, 0, 6)));
    }

    void unknownTypeWarnsAndAddsNothing()
    {
        // Band 1 of a filter of the base class answers -1; a type 0 needs a class of its own.
        class ZeroFilter : public CFilterPeq
        {
        public:
            using CFilterPeq::CFilterPeq;
            int type() const override { return 0; }
        };
        const ZeroFilter filter(1, 1000, 6, 1, true, false);
        QVector<double> response(3, 5.0);
        quorvel::Gui::Test::MessageCapture capture;
        R::calculateFilter(response, &filter, {100, 1000, 10000});
        QCOMPARE(capture.texts(), QStringList{"Unknown Eq filter mode: 0 in calculateFilter"});
        QCOMPARE(response, QVector<double>(3, 0.0));

        QVector<double> kept(2, 5.0);
        R::calculateFilter(kept, nullptr, {100, 1000, 10000});
        QCOMPARE(kept, QVector<double>(2, 0.0));
    }

    // The peaking formulas are |H|^2 of the analog section, within 1e-9 dB.
    void peakingAgreesWithAnalogSection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("quality");
        QTest::newRow("boost") << 1 << 9.0 << 1.4;
        QTest::newRow("cut") << 1 << -12.0 << 0.7;
        QTest::newRow("steep boost") << 1 << 3.0 << 20.0;
        QTest::newRow("notch") << 2 << 0.0 << 2.0;
    }

    void peakingAgreesWithAnalogSection()
    {
        QFETCH(int, type);
        QFETCH(double, gain);
        QFETCH(double, quality);
        const double f0 = 1000;
        std::unique_ptr<CEqFilter> filter(CEqFilter::createFilter(EqFilterType(type)));
        filter->setFrequency(f0, false);
        filter->setGain(gain, false);
        filter->setQuality(quality, false);
        const QVector<double> grid = logGrid(200);
        QVector<double> response;
        R::calculateFilter(response, filter.get(), grid);
        const double v = type == 2 ? -1.0 : std::pow(10.0, std::abs(gain) / 20.0) - 1.0;
        for (int i = 0; i < grid.size(); ++i) {
            if (grid[i] == f0)
                continue;
            const double expected = oracleDb(grid[i], f0, quality, v, gain < 0);
            if (std::abs(response[i] - expected) > 1e-9)
                QFAIL(qPrintable(QString("%1 Hz: %2 dB, analog %3 dB")
                                     .arg(grid[i]).arg(response[i], 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }

    // High orders stay finite and equal the direct form evaluated in extended precision.
    void highOrdersStayFinite_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("36") << 36;
        QTest::newRow("100") << 100;
        QTest::newRow("255") << 255;
    }

    void highOrdersStayFinite()
    {
        QFETCH(int, order);
        const QVector<double> grid = logGrid(200);
        for (double f : grid) {
            for (bool low : {true, false}) {
                const double v = R::calculateShelving(f, 1000, 6, quint8(order), low);
                QVERIFY2(std::isfinite(v), qPrintable(QString::number(f)));
                QVERIFY(std::abs(v - directShelfDb(f, 1000, 6, order, low)) < 1e-9);
                const double cut = R::calculateShelving(f, 1000, -6, quint8(order), low);
                QVERIFY(std::abs(cut + directShelfDb(f, 1000, -6, order, low)) < 1e-9);
            }
            const double a = R::calculateAsymmetric(f, 500, 2000, 6, quint8(order), quint8(order), false);
            const double expected = directShelfDb(f, 500, 6, order, false)
                                    + directShelfDb(f, 2000, 6, order, true) - 6;
            QVERIFY(std::isfinite(a));
            QVERIFY2(std::abs(a - expected) < 1e-9, qPrintable(QString::number(f)));
        }
    }

    void curves()
    {
        QGraphicsScene scene;
        auto *graph = new CGraphicsEqGraph(0, 0, 540, 270);
        scene.addItem(graph);
        QVector<double> response{1.0};
        CEqCurve curve;
        // No columns yet: nothing happens.
        R::calculateCurve(graph, curve, response, true, 16);
        QCOMPARE(response, QVector<double>{1.0});
        quorvel::Gui::Test::renderScene(scene, QRectF(0, 0, 540, 270));
        const int n = graph->frequencies().size();
        QVERIFY(n > 100);

        R::calculateCurve(graph, curve, response, true, 16);
        QCOMPARE(response, QVector<double>(n, 0.0));

        curve.setFilter(std::make_unique<CFilterPeq>(1, 1000, 6, 1, false, false).get());
        curve.setFilter(lowShelf(100, -3, 2, 2, false).get());
        curve.setFilter(lowShelf(5000, 4, 1, 9, false).get()); // beyond the band count
        R::calculateCurve(graph, curve, response, true, 4);
        QCOMPARE(response, QVector<double>(n, 0.0));

        R::calculateCurve(graph, curve, response, false, 4);
        QVector<double> peq;
        QVector<double> shelf;
        R::calculateFilter(peq, curve.filterAtBand(1), graph->frequencies());
        R::calculateFilter(shelf, curve.filterAtBand(2), graph->frequencies());
        for (int i = 0; i < n; ++i)
            QCOMPARE(response[i], peq[i] + shelf[i]);

        QVERIFY(R::calculateCurvePoints(graph, QVector<double>(n - 1, 0.0)).isEmpty());
        QCOMPARE(R::calculateCurvePoints(graph, response).size(), n + 1);
        QCOMPARE(R::gainToPixel(graph, 3.0), graph->gainToPixelpos(3.0));
    }

    void threeColumnPolygon()
    {
        QGraphicsScene scene;
        auto *graph = new CGraphicsEqGraph(0, 0, 540, 270);
        scene.addItem(graph);
        quorvel::Gui::Test::renderScene(scene, QRectF(0, 0, 540, 270));
        // Keep the label space, leave 3 columns.
        const double narrow = 540 - graph->graphRect().width() + 3;
        graph->setRect(QRectF(0, 0, narrow, 270));
        quorvel::Gui::Test::renderScene(scene, QRectF(0, 0, narrow, 270));
        QCOMPARE(graph->frequencies().size(), 3);
        const QVector<double> response{6.0, -3.0, 99.0};
        const QPolygonF points = R::calculateCurvePoints(graph, response);
        const QRectF g = graph->graphRect();
        const double x0 = g.x();
        const double y0 = g.y();
        // Rows between whole pixels: (height - 2) * (12 - gain) / 30 on the default range,
        // shifted so that 0 dB lies on the grid's whole 0 dB row; a gain far above is held at
        // -4 heights.
        const auto exact = [&](double gain) { return (g.height() - 2) * (12 - gain) / 30; };
        const double zero = graph->gainToPixelpos(0.0);
        QVERIFY(exact(0) != zero); // the fixture's 0 dB row has a fraction
        const auto row = [&](double gain) { return exact(gain) - exact(0) + zero + y0 + 1; };
        const QPolygonF expected(QVector<QPointF>{QPointF(x0, zero + y0 + 1),
                                 QPointF(x0 + 1, row(6.0)),
                                 QPointF(x0 + 2, row(-3.0)),
                                 QPointF(x0 + 3, zero + y0 + 1)});
        QCOMPARE(points, expected);
        QVERIFY(row(6.0) != graph->gainToPixelpos(6.0) + y0 + 1); // not cut to whole rows
        // A flat response lies on the 0 dB row of the grid and the closing points.
        for (const QPointF &p : R::calculateCurvePoints(graph, QVector<double>(3, 0.0)))
            QCOMPARE(p.y(), zero + y0 + 1);
        const QPolygonF high = R::calculateCurvePoints(graph, QVector<double>{1e6, 1e6, 0.0});
        QCOMPARE(high.at(1).y(), -4 * g.height() - exact(0) + zero + y0 + 1);
    }
};

PENVIK_GUI_TEST_MAIN(TestEqResponse)
#include "tst_eqresponse.moc"
