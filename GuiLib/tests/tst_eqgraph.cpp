// EQ graph: columns, value mapping, curves, lazy rebuild, hostile values and band markers.
#include "EqGraphTestSupport.h"
#include "GuiTestSupport.h"
#include "RecordingPaintDevice.h"

#include "Graphics/CGraphicsCurveNumberItem.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "Graphics/EqResponse.h"

#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QPainter>
#include <QSignalSpy>

#include <limits>
#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Test;
using namespace quorvel::CoreLib::DataTypes;
namespace R = quorvel::Gui::Graphics::EqResponse;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A graph of the size in its own scene, painted once.
struct GraphFixture
{
    explicit GraphFixture(const QSizeF &size = QSizeF(540, 270))
        : graph(new CGraphicsEqGraph(0, 0, size.width(), size.height()))
    {
        scene.addItem(graph);
    }
    QImage render() { return renderScene(scene, graph->rect(), Qt::black); }

    QGraphicsScene scene;
    CGraphicsEqGraph *graph;
};

// The curve of one filter on the graph, filled and outlined in a colour.
CCurveData curveOf(const CGraphicsEqGraph *graph, const CEqFilter &filter, const QColor &color,
                   bool filled = true)
{
    QVector<double> response;
    R::calculateFilter(response, &filter, graph->frequencies());
    CCurveData curve;
    curve.setPoints(R::calculateCurvePoints(graph, response));
    curve.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    curve.setPen(QPen(color, filled ? 1 : 2));
    return curve;
}

QString modeName(int mode)
{
    return mode == CQuorvelStyle::CM_Day ? QStringLiteral("day") : QStringLiteral("night");
}

} // namespace

class TestEqGraph : public QObject
{
    Q_OBJECT

private slots:
    void init() { installStyle(CQuorvelStyle::CM_Night); }

    void graphRectAndColumns()
    {
        GraphFixture f;
        QSignalSpy changed(f.graph, &CGraphicsEqGraph::graphRectChanged);
        QVERIFY(f.graph->frequencies().isEmpty());
        QCOMPARE(f.graph->indexOfFrequency(1000), -1);
        f.render();
        const QFontMetricsF metrics(QApplication::font());
        const int m = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
        // The outer labels 3 pixels clear of the edges.
        const double left = std::max(metrics.horizontalAdvance("12"), metrics.horizontalAdvance("-18")) + m + 3;
        const double top = metrics.height() / 2;
        const double right = 540 - metrics.horizontalAdvance("20k") / 2 - 3;
        const double bottom = 270 - metrics.height() - m;
        QCOMPARE(f.graph->graphRect(), QRectF(left, top, right - left, bottom - top));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toRectF(), f.graph->graphRect());

        const QVector<double> &freq = f.graph->frequencies();
        QCOMPARE(freq.size(), int(f.graph->graphRect().width()));
        QCOMPARE(freq.first(), 20.0);
        QCOMPARE(freq.last(), 20000.0);
        QVERIFY(std::is_sorted(freq.cbegin(), freq.cend()));

        const double h = f.graph->graphRect().height();
        QCOMPARE(f.graph->gainToPixelpos(12), 0.0);
        QCOMPARE(f.graph->gainToPixelpos(-18), std::floor(h - 2));
        QCOMPARE(f.graph->gainToPixelpos(notANumber), f.graph->gainToPixelpos(0));
        QCOMPARE(f.graph->pixelposToGain(-5), 12.0);
        QCOMPARE(f.graph->pixelposToGain(10000), -18.0);
        QCOMPARE(f.graph->indexOfFrequency(10), 0);
        QCOMPARE(f.graph->indexOfFrequency(30000), freq.size() - 1);
        QCOMPARE(f.graph->indexOfFrequency(freq[100]), 100);
        QCOMPARE(f.graph->indexOfFrequency(freq[100] * 1.0001), 101);
        QCOMPARE(f.graph->pixelposToFrequency(3.7), freq[3]);
        QCOMPARE(f.graph->pixelposToFrequency(-1), 0.0);
        QCOMPARE(f.graph->pixelposToFrequency(freq.size()), 0.0);

        // One column left: the single frequency is the maximum.
        const double narrow = 540 - f.graph->graphRect().width() + 1.5;
        f.graph->setRect(QRectF(0, 0, narrow, 270));
        f.render();
        QCOMPARE(f.graph->frequencies(), QVector<double>{20000.0});
    }

    void sizeHints()
    {
        struct Graph : CGraphicsEqGraph
        {
            using CGraphicsEqGraph::sizeHint;
        } graph;
        QCOMPARE(graph.sizeHint(Qt::MinimumSize), QSizeF(40, 20));
        QCOMPARE(graph.sizeHint(Qt::PreferredSize), QSizeF(540, 270));
        QCOMPARE(graph.sizeHint(Qt::MaximumSize), QSizeF(4294967295.0, 4294967295.0));
    }

    void curvesAndPoints()
    {
        GraphFixture f;
        CCurveData curve;
        curve.setPoints(QPolygonF(QVector<QPointF>{{0, 9}, {1, 1}, {2, 2}, {3, 3}, {4, 9}}));
        f.graph->setCurve(curve, 3);
        QCOMPARE(f.graph->curves().size(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.graph->curves()[i], CCurveData());
        QCOMPARE(f.graph->curvePoint(3, 0), QPointF(1, 1));
        QCOMPARE(f.graph->curvePoint(3, 4), QPointF(3, 3));
        QCOMPARE(f.graph->curvePoint(3, 2), QPointF(2, 2));
        QCOMPARE(f.graph->curvePoint(3, 5), QPointF(0, 0));
        QCOMPARE(f.graph->curvePoint(4, 1), QPointF(0, 0));
        f.graph->setCurve(curve, -1);
        QCOMPARE(f.graph->curves().size(), 4);
        f.graph->removeCurve(7);
        f.graph->removeCurve(0);
        QCOMPARE(f.graph->curves().size(), 3);
        f.graph->clearCurves();
        QVERIFY(f.graph->curves().isEmpty());

        CCurveData near = curve;
        QPolygonF moved = curve.points();
        moved[2].rx() += 1e-13;
        near.setPoints(moved);
        QVERIFY(near == curve);
        moved[2].rx() += 1e-11;
        near.setPoints(moved);
        QVERIFY(near != curve);
    }

    void lazyRebuild()
    {
        GraphFixture f;
        f.render();
        f.render();
        QCOMPARE(f.graph->backgroundBuilds(), 1);
        f.graph->setMargins(QMargins(0, 0, 0, 0));
        f.render();
        QCOMPARE(f.graph->backgroundBuilds(), 1);
        f.graph->setMargins(QMargins(10, 0, 0, 0));
        QCOMPARE(f.graph->graphRect(), QRectF(0, 0, 0, 0));
        f.render();
        QCOMPARE(f.graph->backgroundBuilds(), 2);
        f.graph->setPos(5, 5);
        QCOMPARE(f.graph->graphRect(), QRectF(0, 0, 0, 0));
    }

    // The gain and frequency labels keep clear of the graph item's edges (the top "12" and the
    // right "20k" included) and of each other, at any size.
    void labelsInsideTheItem_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("small item") << QSizeF(510, 238);
        QTest::newRow("editor") << QSizeF(800, 400);
        QTest::newRow("narrow") << QSizeF(300, 150);
    }
    void labelsInsideTheItem()
    {
        QFETCH(QSizeF, size);
        struct Graph : CGraphicsEqGraph
        {
            using CGraphicsEqGraph::CGraphicsEqGraph;
            using CGraphicsEqGraph::paintGraphBackground;
        };
        QGraphicsScene scene;
        auto *graph = new Graph(0, 0, size.width(), size.height());
        scene.addItem(graph);
        renderScene(scene, graph->rect(), Qt::black);
        RecordingPaintDevice recording(size.toSize());
        {
            QPainter painter(&recording);
            graph->paintGraphBackground(&painter, nullptr);
        }
        QCOMPARE(recording.textList(), QStringList({ "12", "6", "0", "-6", "-12", "-18", "20",
                                                     "100", "1k", "10k", "20k" }));
        // One pixel clear of the edges.
        const QStringList faults =
            textLayoutFaults(recording, QRectF(QPointF(), size).adjusted(2, 2, -2, -2));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // On a device of pixel ratio 2 the grid labels are drawn with its pixels, not doubled from
    // a background of half the resolution; each ratio's background is drawn once, however the
    // ratios alternate (a view of ratio 2 beside ratio-1 exports).
    void backgroundAtDeviceResolution()
    {
        GraphFixture f;
        f.render();
        QImage sharp(f.graph->rect().size().toSize() * 2, QImage::Format_ARGB32);
        sharp.setDevicePixelRatio(2);
        sharp.fill(Qt::black);
        {
            QPainter painter(&sharp);
            f.scene.render(&painter, f.graph->rect(), f.graph->rect());
        }
        QCOMPARE(f.graph->backgroundBuilds(), 2);
        // The gain labels left of the graph: device pixels that differ from their 2x2 block.
        const QRectF g = f.graph->graphRect();
        int detailed = 0;
        for (int y = 0; y + 1 < int(g.bottom()) * 2; y += 2)
            for (int x = 0; x + 1 < int(g.left()) * 2; x += 2) {
                const QRgb c = sharp.pixel(x, y);
                detailed += (sharp.pixel(x + 1, y) != c || sharp.pixel(x, y + 1) != c ||
                             sharp.pixel(x + 1, y + 1) != c)
                    ? 1
                    : 0;
            }
        QVERIFY2(detailed > 40, qPrintable(QString::number(detailed)));
        f.render();
        {
            QPainter painter(&sharp);
            f.scene.render(&painter, f.graph->rect(), f.graph->rect());
        }
        QCOMPARE(f.graph->backgroundBuilds(), 2);
    }

    // A new gain range maps at once, but grid and labels follow only after repaint().
    void gainRangeShowsAfterRepaint()
    {
        GraphFixture f;
        const QImage before = f.render();
        const QRectF g = f.graph->graphRect();
        const QRect labels(0, 0, int(g.x()), 270);
        f.graph->setGainRange(-12, 6);
        QCOMPARE(f.graph->gainToPixelpos(6), 0.0);
        QCOMPARE(f.render().copy(labels), before.copy(labels));
        f.graph->repaint();
        QVERIFY(f.render().copy(labels) != before.copy(labels));
        QCOMPARE(f.graph->backgroundBuilds(), 2);

        f.graph->setGainRange(8, 7); // refused
        QCOMPARE(f.graph->maximumGain(), 6.0);
        f.graph->setGainRange(6, 6);
        QCOMPARE(f.graph->gainToPixelpos(6), 0.0);
        QCOMPARE(f.graph->gainToPixelpos(-40), 0.0);
        f.render();
    }

    void rowsOfHostileValues()
    {
        GraphFixture f(QSizeF(600, 2000));
        f.render();
        const double h = f.graph->graphRect().height();
        QVERIFY(h > 1900);
        QCOMPARE(f.graph->gainToPixelpos(R::minusInfinityDb), double(int(5 * h)));
        QCOMPARE(f.graph->gainToPixelpos(1e300), double(int(-4 * h)));
        QCOMPARE(f.graph->gainToPixelpos(-inf), double(int(5 * h)));

        // A notch on a column is drawn down to the bottom of the plotting area.
        CFilterNotch notch(1, f.graph->frequencies()[300], 4, true);
        f.graph->setCurve(curveOf(f.graph, notch, Qt::red), 0);
        const QImage image = f.render();
        const QPoint bottom(int(f.graph->graphRect().x() + 301), int(f.graph->graphRect().bottom() - 5));
        QCOMPARE(QColor(image.pixel(bottom)), QColor(Qt::red));

        std::vector<std::unique_ptr<CEqFilter>> filters;
        filters.push_back(std::make_unique<CFilterPeq>(1, 1000, notANumber, 1, true, false));
        filters.push_back(std::make_unique<CFilterPeq>(1, 1000, inf, 1, true, false));
        filters.push_back(std::make_unique<CFilterPeq>(1, 0, 6, 1, true, false));
        filters.push_back(std::make_unique<CFilterPeq>(1, -300, -6, notANumber, true, false));
        filters.push_back(std::make_unique<CFilterNotch>(1, 0, 2, true));
        filters.push_back(std::make_unique<CFilterLoShelf>(1, 0, 6, 0, true, false));
        filters.push_back(std::make_unique<CFilterHiShelf>(1, -20, -inf, 255, true, false));
        filters.push_back(std::make_unique<CFilterAsymmetric>(1, 0, -1, 255, 0, notANumber, true, false));
        filters.push_back(std::make_unique<CFilterAsymmetric>(1, inf, notANumber, 0, 255, 6, true, false));
        int index = 0;
        for (const auto &filter : filters)
            f.graph->setCurve(curveOf(f.graph, *filter, Qt::green), index++);
        f.render();
        for (const CCurveData &curve : f.graph->curves()) {
            for (const QPointF &p : curve.points())
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        }

        // A flat graph answers its maximum gain.
        GraphFixture flat;
        flat.render();
        flat.graph->setRect(QRectF(0, 0, 540, 270 - flat.graph->graphRect().height() + 2));
        flat.render();
        QCOMPARE(flat.graph->graphRect().height(), 2.0);
        QCOMPARE(flat.graph->pixelposToGain(0), 12.0);
        QCOMPARE(flat.graph->pixelposToGain(notANumber), 12.0);
    }

    void markerItem()
    {
        QGraphicsScene scene;
        auto *marker = new CGraphicsCurveNumberItem;
        scene.addItem(marker);
        marker->setGeometry(0, 0, 30, 30);
        QCOMPARE(marker->type(), int(QGraphicsItem::UserType + 1));
        marker->setFrequency(99.9);
        QCOMPARE(marker->frequency(), 99.0);
        marker->setFrequency(-99.9);
        QCOMPARE(marker->frequency(), -99.0);
        marker->setFrequency(notANumber);
        QCOMPARE(marker->frequency(), 0.0);
        marker->setFrequency(1e300);
        QCOMPARE(marker->frequency(), double(std::numeric_limits<int>::max()));

        marker->setCenterPos(QPointF(100, 50));
        QCOMPARE(marker->pos(), QPointF(85, 35));
        QCOMPARE(marker->centerPos(), QPointF(100, 50));

        QSignalSpy selected(marker, &CGraphicsCurveNumberItem::selectBand);
        drag(scene, QPointF(100, 50), {});
        QCOMPARE(selected.count(), 0);
        marker->setKey(CGraphicsCurveNumberItemKey(7, 1).key());
        QCOMPARE(marker->key().key(), 7u + 65536u);
        QCOMPARE(marker->numberString(), QStringLiteral("7"));
        drag(scene, QPointF(100, 50), {});
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<EqBandNumber>(), EqBandNumber(7));

        CGraphicsCurveNumberItemKey key;
        key = 0x00030005u;
        QCOMPARE(key.bandNumber(), quint16(5));
        QCOMPARE(key.index(), quint16(3));
        key.setIndex(1);
        key.setBandNumber(16);
        QCOMPARE(key.key(), 16u + 65536u);
    }

    void screenshot_data() { addColorModeRows(); }

    // A PEQ and a low shelf filled, the selected band outlined.
    void screenshot()
    {
        QFETCH(int, mode);
        installStyle(CQuorvelStyle::ColorMode(mode));
        GraphFixture f;
        f.render();
        CFilterPeq peq(1, 2000, 6, 1.4, true, false);
        CFilterLoShelf shelf(2, 120, -6, 2, true, false);
        QVector<double> sum;
        QVector<double> part;
        R::calculateFilter(sum, &peq, f.graph->frequencies());
        R::calculateFilter(part, &shelf, f.graph->frequencies());
        for (int i = 0; i < sum.size(); ++i)
            sum[i] += part[i];
        CCurveData total;
        total.setPoints(R::calculateCurvePoints(f.graph, sum));
        const QColor fill(70, 130, 200, 150);
        total.setBrush(fill);
        total.setPen(QPen(fill, 1));
        f.graph->setCurve(total, 0);
        f.graph->setCurve(curveOf(f.graph, peq, QColor(255, 200, 0), false), 1);
        PENVIK_COMPARE_GOLDEN(f.render(), "eqgraph_" + modeName(mode));
    }
};

PENVIK_GUI_TEST_MAIN(TestEqGraph)
#include "tst_eqgraph.moc"
